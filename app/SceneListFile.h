#pragma once
// The scene list file, "scenes.json": every scene the game can load, in build order. The format
// is described in content/README.md. Reading never throws; every problem found is returned.

#include <string>
#include <string_view>

#include "app/ContentProblem.h"
#include "game/flow/Progression.h"
#include "platform/engine/SceneList.h"

namespace hf::app {

inline constexpr std::string_view kSceneListFileName = "scenes.json";

struct SceneListFileResult {
    /// The scenes in build order; meaningful only when `problems` is empty.
    SceneList scenes;
    /// The normal level count and the boss list; meaningful only when `problems` is empty.
    game::ProgressionData progression;
    ContentProblems problems;
    bool ok() const { return problems.empty(); }
};

/// Checks and reads the text of a scene list file: a well-formed object with a "scenes" array
/// whose entries have an integer "buildIndex", a non-empty unique "name" and a known "kind",
/// and whose build indexes run from 0 without gaps or repeats (in any order in the file); then
/// the order and names the flow relies on, and the "bossOrder" list (content/README.md).
SceneListFileResult ParseSceneList(std::string_view text);

/// Reads the file at `path`; an unreadable file is one problem on field "(file)".
SceneListFileResult ReadSceneListFile(const std::string& path);

/// Installs the progression numbers of the scene list in `contentDir` on `world`. Returns the
/// number of problems (each already printed; the world then keeps the built-in numbers).
std::size_t InstallProgression(World& world, const std::string& contentDir);

}  // namespace hf::app
