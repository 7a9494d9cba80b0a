#pragma once
// The kinds of scene in the scene list, as the scene data names them, and what they mean to the
// flow. "level" is a normal level, "boss" a boss level, "daily" a daily-quest level.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/flow/GameTypes.h"
#include "platform/engine/SceneList.h"

namespace hf::game::scenekind {

inline constexpr std::string_view Loader = "loader";
inline constexpr std::string_view Level = "level";
inline constexpr std::string_view Boss = "boss";
inline constexpr std::string_view Daily = "daily";

/// The level kind of a scene kind; nothing for scenes that are not levels (the loader).
inline std::optional<LevelState> ToLevelState(std::string_view kind) {
    if (kind == Level) return LevelState::NormalLevel;
    if (kind == Boss) return LevelState::BossLevel;
    if (kind == Daily) return LevelState::DailyQuest;
    return std::nullopt;
}

/// Whether `buildIndex` names a normal or boss level: the only scenes a saved level may name.
inline bool IsSavedLevelTarget(const SceneList& list, int buildIndex) {
    const SceneInfo* s = list.ByIndex(buildIndex);
    return s != nullptr && (s->kind == Level || s->kind == Boss);
}

}  // namespace hf::game::scenekind

// The scene names the flow forms from numbers. The scene list must follow them (holdfire validate
// checks it): the flow loads these names without looking for another scene.
namespace hf::game::scenename {

/// Normal levels per random run, and between two boss levels of the first play-through.
inline constexpr int LevelsPerBoss = 4;

/// "LEVEL" + r: the first level of random run r, at build index 4r - 3.
inline std::string RunStart(int r) { return "LEVEL" + std::to_string(r); }
/// "Level_" + b: every other normal level, named after its build index.
inline std::string NormalLevel(int buildIndex) { return "Level_" + std::to_string(buildIndex); }
/// "NewBossLevel" + n: the boss level that ends random run n, and the boss list's entries.
inline std::string Boss(int n) { return "NewBossLevel" + std::to_string(n); }

inline constexpr std::array<std::string_view, 7> kWeekdays{
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
/// "DailyQuest_" + the weekday's name (0 Sunday): the quest scene of that weekday.
inline std::string DailyQuest(int weekday) {
    return "DailyQuest_" + std::string(kWeekdays[static_cast<std::size_t>(weekday)]);
}

}  // namespace hf::game::scenename
