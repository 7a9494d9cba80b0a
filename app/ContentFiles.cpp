/*
 * Finds the content folder, checks the files in it and installs their content on a world.
 * Validation runs the table of known checkers, then the level files, then a bare parse of the
 * remaining .json files, and joins all problems into one list. The scene list feeds both the daily
 * and the level checks: when it is broken, quest scenes are not looked up and the level files are
 * not checked at all.
 */
#include "app/ContentFiles.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/CatalogueFile.h"
#include "app/ContentJson.h"
#include "app/DailyFile.h"
#include "app/LevelFiles.h"
#include "app/Options.h"
#include "app/SceneListFile.h"
#include "app/SoundsFile.h"

namespace hf::app {

namespace fs = std::filesystem;

namespace {

/// A content file the game reads, with its checker (given the full path).
struct ContentFile {
    // Joined to the folder to form the path given to `check`, and compared by IsKnown to keep the
    // file out of the bare parse.
    std::string_view name;
    std::function<ContentProblems(const std::string& path)> check;
};

// Built on the first call and shared afterwards. Row order is the order in which
// ValidateContentDir reports these files.
const std::vector<ContentFile>& KnownFiles() {
    static const std::vector<ContentFile> files{
        {kSceneListFileName,
         [](const std::string& path) { return ReadSceneListFile(path).problems; }},
        {kCatalogueFileName,
         [](const std::string& path) { return ReadCatalogueFile(path).problems; }},
        {kDailyFileName,
         [](const std::string& path) {
             // The quest cards name scenes: checked against the folder's scene list when it is
             // good (a broken list is reported by its own row).
             SceneListFileResult list =
                 ReadSceneListFile((fs::path(path).parent_path() / kSceneListFileName).string());
             return ReadDailyFile(path, list.ok() ? &list.scenes : nullptr).problems;
         }},
        {kSoundsFileName, [](const std::string& path) { return ReadSoundsFile(path).problems; }},
    };
    return files;
}

bool IsKnown(std::string_view name) {
    const auto& files = KnownFiles();
    return std::any_of(files.begin(), files.end(),
                       [&](const ContentFile& f) { return f.name == name; });
}

/// A file nobody has a checker for yet must still parse, so a typo is caught before a loader
/// meets it.
ContentProblems CheckWellFormed(const fs::path& path) {
    ContentProblems problems;
    ReadContentJson(path.string(), path.filename().string(), problems, JsonTop::Any);
    return problems;
}

// Follows the Linux link to the running program. An empty result, when the link cannot be read,
// sends ResolveContentDir on to the relative "content".
std::string ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

}  // namespace

std::string ResolveContentDir(const std::string& requested) {
    if (!requested.empty()) return requested;
    std::error_code ec;
#ifdef HOLDFIRE_CONTENT_DIR
    if (fs::is_directory(HOLDFIRE_CONTENT_DIR, ec)) return HOLDFIRE_CONTENT_DIR;
#endif
    std::string exeDir = ExecutableDir();
    // Goes up one level from the program's folder: /opt/hf/bin/holdfire gives /opt/hf/content.
    if (!exeDir.empty()) return (fs::path(exeDir).parent_path() / "content").string();
    return "content";
}

ContentProblems ValidateContentDir(const std::string& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        return {{dir, "(folder)", "is not a readable folder"}};
    }
    ContentProblems problems;
    for (const ContentFile& file : KnownFiles()) {
        ContentProblems found = file.check((fs::path(dir) / file.name).string());
        problems.insert(problems.end(), found.begin(), found.end());
    }
    // The level files are checked against the scene list; without a good list they cannot be.
    SceneListFileResult sceneList =
        ReadSceneListFile((fs::path(dir) / kSceneListFileName).string());
    // Problems of a bad list are not added here, because its row in the table has already reported
    // them.
    if (sceneList.ok()) {
        ContentProblems found = ReadLevelFolder(dir, sceneList.scenes).problems;
        problems.insert(problems.end(), found.begin(), found.end());
    }
    std::vector<fs::path> others;
    // Passing `ec` makes a failed listing end the loop instead of throwing; it is reported once
    // below, and files found before the failure are still parsed. Subfolders are not entered.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() == ".json" && !IsKnown(p.filename().string())) others.push_back(p);
    }
    if (ec) problems.push_back({dir, "(folder)", "cannot be listed: " + ec.message()});
    // Directory order is unspecified, so sorting keeps the report the same from run to run.
    std::sort(others.begin(), others.end());
    for (const fs::path& p : others) {
        ContentProblems found = CheckWellFormed(p);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

std::optional<SceneList> LoadSceneListOrReport(const std::string& requestedDir) {
    const std::string dir = ResolveContentDir(requestedDir);
    SceneListFileResult result = ReadSceneListFile((fs::path(dir) / kSceneListFileName).string());
    if (result.ok()) return std::move(result.scenes);
    for (const ContentProblem& p : result.problems) std::cerr << p << '\n';
    return std::nullopt;
}

const SceneInfo* FindScene(const SceneList& scenes, const std::string& word) {
    // A word that parses as an integer is taken as an index and nothing else: out of range gives
    // nullptr without trying it as a name. The range check comes before the cast to int.
    if (auto index = ParseInteger(word)) {
        if (*index < 0 || *index >= scenes.size()) return nullptr;
        return scenes.ByIndex(static_cast<int>(*index));
    }
    return scenes.ByName(word);
}

// The operands of + may be evaluated in any order, so no installer may depend on another in this
// sum having run first. All four run even when one reports problems.
std::size_t InstallContent(World& world, const std::string& dir) {
    return InstallProgression(world, dir) + InstallLevels(world, dir) +
           InstallCatalogue(world, dir) + InstallDaily(world, dir);
}

}  // namespace hf::app
