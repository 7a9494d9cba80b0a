#pragma once
// The scene list file, "scenes.json": every scene the game can load, in build order. The format
// is described in content/README.md. Reading never throws; every problem found is returned.

#include <string>
#include <string_view>

#include "app/ContentProblem.h"
#include "platform/engine/SceneList.h"

namespace hf::app {

inline constexpr std::string_view kSceneListFileName = "scenes.json";

struct SceneListFileResult {
    /// The scenes in build order; meaningful only when `problems` is empty.
    SceneList scenes;
    ContentProblems problems;
    bool ok() const { return problems.empty(); }
};

/// Checks and reads the text of a scene list file: a well-formed object with a "scenes" array
/// whose entries have an integer "buildIndex", a non-empty unique "name" and a known "kind",
/// and whose build indexes run from 0 without gaps or repeats (in any order in the file).
SceneListFileResult ParseSceneList(std::string_view text);

/// Reads the file at `path`; an unreadable file is one problem on field "(file)".
SceneListFileResult ReadSceneListFile(const std::string& path);

}  // namespace hf::app
