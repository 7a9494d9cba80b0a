#pragma once
// The content folder: where it is, and the check of every file in it that `holdfire validate`
// runs. Each known file has one row in the table in ContentFiles.cpp; a new content file adds a
// row with its checker.

#include <optional>
#include <string>

#include "app/ContentProblem.h"
#include "platform/engine/SceneList.h"

namespace hf {
class World;
}

namespace hf::app {

/// The content folder to use: `requested` when given; else the compiled-in folder when it
/// exists; else `content/` in the parent of the executable's folder. May name a folder that
/// does not exist (the callers report it).
std::string ResolveContentDir(const std::string& requested);

/// Checks every known content file in `dir` (a missing one is a problem) and that every other
/// ".json" file there is at least well-formed. Problems come in file order.
ContentProblems ValidateContentDir(const std::string& dir);

/// The scene list of the content folder chosen by ResolveContentDir(requestedDir); nothing
/// when it is missing or broken, after printing every problem to stderr.
std::optional<SceneList> LoadSceneListOrReport(const std::string& requestedDir);

/// The scene named by `word` on the command line (a build index in decimal, or a scene name), or
/// nothing when the list has no such scene.
const SceneInfo* FindScene(const SceneList& scenes, const std::string& word);

/// Puts the game's content on `world` before its first scene loads: the progression numbers of
/// the scene list, the level files, the shop catalogue and the daily content of the folder `dir`.
/// Every front end calls this one function, so all of them play the same levels. Returns the
/// number of problems (each already logged; the game then plays on built-in stand-ins).
std::size_t InstallContent(World& world, const std::string& dir);

}  // namespace hf::app
