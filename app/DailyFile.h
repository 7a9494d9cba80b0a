#pragma once
// content/daily.json: the seven challenge records, the seven daily-reward amounts, the text of
// today's quest card and the seven quest cards with the scene each launches, read into the
// game's plain DailyData.

#include <cstddef>
#include <string>
#include <string_view>

#include "app/ContentProblem.h"
#include "game/goals/DailyData.h"
#include "platform/engine/SceneList.h"

namespace hf {
class World;
}

namespace hf::app {

inline constexpr std::string_view kDailyFileName = "daily.json";

/// The highest amount one reward day may pay: far below what could overflow the coin balance.
inline constexpr std::int32_t kMaxDailyReward = 1000000;

struct DailyFileResult {
    /// Meaningful only when ok(): a file with any problem is not used.
    game::DailyData daily;
    ContentProblems problems;
    bool ok() const { return problems.empty(); }
};

/// Checks and reads the text of the file. With `scenes`, every quest card's scene must be a
/// "daily" scene of that list.
DailyFileResult ParseDailyFile(std::string_view text, const SceneList* scenes);

/// Reads the file at `path`; a missing or unreadable file is a problem. Nothing throws.
DailyFileResult ReadDailyFile(const std::string& path, const SceneList* scenes);

/// Reads `contentDir`/daily.json against the world's scene list and installs it on the world's
/// DailyLibrary. Problems go to stderr (one line each) and leave the built-in fallback in use.
/// Returns the number of problems.
std::size_t InstallDaily(World& world, const std::string& contentDir);

}  // namespace hf::app
