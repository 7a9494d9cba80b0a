#pragma once
// The kinds of scene in the scene list, as the scene data names them, and what they mean to the
// flow. "level" is a normal level, "boss" a boss level, "daily" a daily-quest level.

#include <optional>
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
