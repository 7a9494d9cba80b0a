#pragma once
// The level files, "levels/<scene>.json": what each level scene holds beyond the shared prefabs.
// Reading never throws; every problem is returned as `levels/<file>: field: what is wrong`. A
// file with any problem is not used (the scene falls back to the built-in layout with one
// error line when it is built).

#include <string>
#include <string_view>
#include <vector>

#include "app/ContentProblem.h"
#include "game/scenes/LevelData.h"
#include "platform/engine/SceneList.h"

namespace hf {
class World;
}

namespace hf::app {

inline constexpr std::string_view kLevelFolderName = "levels";

struct LevelFileResult {
    game::LevelData level;
    ContentProblems problems;
    bool ok() const { return problems.empty(); }
};

/// Checks and reads the text of one level file. `fileName` is used in the problems; `scene`
/// is the scene the file must describe, with its kind from the scene list.
LevelFileResult ParseLevelFile(std::string_view text, const std::string& fileName,
                               const SceneInfo& scene);

struct LevelFolderResult {
    std::vector<game::LevelData> levels;
    ContentProblems problems;
};

/// Reads the level file of one level scene from `contentDir`/levels; a missing file is a
/// problem.
LevelFileResult ReadLevelFile(const std::string& contentDir, const SceneInfo& scene);

/// The files of `contentDir`/levels that are no level scene's of `scenes`, one problem each.
ContentProblems StrayLevelFiles(const std::string& contentDir, const SceneList& scenes);

/// Reads the level file of every level scene of `scenes` from `contentDir`/levels. A missing
/// file, or a file for no scene of the list, is a problem.
LevelFolderResult ReadLevelFolder(const std::string& contentDir, const SceneList& scenes);

/// Gives the world's LevelLibrary a loader that reads a scene's file when the scene is first
/// built, so a session reads only the levels it plays. A file's problems go to stderr (one line
/// each) when it is read; its scene then gets the built-in layout. The folder's stray files are
/// reported now. Returns the number of problems found now (the strays).
std::size_t InstallLevels(World& world, const std::string& contentDir);

}  // namespace hf::app
