// `holdfire sim`: the game headless. Loads a scene of the scene list, runs it for a number of
// frames or of game seconds at 60 frames per simulated wall second, and prints one summary line:
// the scene at the end, frames, game seconds and the wall time the run took.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/Commands.h"
#include "app/ContentFiles.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "platform/engine/Log.h"
#include "platform/store/SqliteStore.h"

namespace hf::app {

namespace {

namespace fs = std::filesystem;

/// Frames and seconds a run may ask for: a day of frames, so a typo cannot hang a script.
constexpr std::int64_t kMaxFrames = 60LL * 60 * 60 * 24;

struct SimSettings {
    std::string contentDir;
    std::string sceneWord = "0";
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::string savePath;
    HeadlessConfig config;
    bool quiet = false;
};

/// A private temporary folder for a throwaway save, removed with everything in it at exit.
class TempSaveFolder {
public:
    TempSaveFolder() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "holdfire-sim-XXXXXX").string();
        if (ec) pattern = "/tmp/holdfire-sim-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempSaveFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TempSaveFolder(const TempSaveFolder&) = delete;
    TempSaveFolder& operator=(const TempSaveFolder&) = delete;
    /// Empty when no folder could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::vector<OptionSpec> SimOptions(SimSettings& s) {
    return {
        ContentOption(s.contentDir),
        {"--scene", "NAME|INDEX", "the scene to start in (default: build index 0, the loader)",
         [&s](std::string_view v) -> std::optional<std::string> {
             if (v.empty()) return "expected a scene name or build index";
             s.sceneWord = std::string(v);
             return std::nullopt;
         }},
        {"--frames", "N", "run N frames of 1/60 s (default 600)",
         [&s](std::string_view v) -> std::optional<std::string> {
             auto n = ParseInteger(v);
             if (!n || *n < 0 || *n > kMaxFrames) {
                 return "expected a whole number from 0 to " + std::to_string(kMaxFrames);
             }
             s.frames = *n;
             return std::nullopt;
         }},
        {"--seconds", "S", "run until S seconds of game time have passed",
         [&s](std::string_view v) -> std::optional<std::string> {
             auto n = ParseNumber(v);
             if (!n || *n < 0.0 || *n > static_cast<double>(kMaxFrames) / 60.0) {
                 return "expected a number of seconds from 0 to " +
                        std::to_string(kMaxFrames / 60);
             }
             s.seconds = *n;
             return std::nullopt;
         }},
        {"--save", "PATH", "play on this save file (default: a temporary one, deleted at exit)",
         [&s](std::string_view v) -> std::optional<std::string> {
             if (v.empty()) return "expected a file path";
             s.savePath = std::string(v);
             return std::nullopt;
         }},
        {"--seed", "N", "seed of every random source (default 1)",
         [&s](std::string_view v) -> std::optional<std::string> {
             auto n = ParseInteger(v);
             if (!n || *n < 0) return "expected a whole number from 0";
             s.config.seed = static_cast<std::uint64_t>(*n);
             return std::nullopt;
         }},
        {"--start-time", "ISO", "local time the clock starts at, YYYY-MM-DDTHH:MM:SS",
         [&s](std::string_view v) -> std::optional<std::string> {
             auto t = SimulatedClock::ParseIso(v);
             if (!t) return "expected a real local time as YYYY-MM-DDTHH:MM:SS";
             s.config.startTime = *t;
             return std::nullopt;
         }},
        {"--quiet", "", "do not print the development log",
         [&s](std::string_view) -> std::optional<std::string> {
             s.quiet = true;
             return std::nullopt;
         }},
    };
}

/// The build index named by `word` (a decimal index or a scene name), or nothing.
const SceneInfo* FindScene(const SceneList& scenes, const std::string& word) {
    if (auto index = ParseInteger(word)) {
        if (*index < 0 || *index >= scenes.size()) return nullptr;
        return scenes.ByIndex(static_cast<int>(*index));
    }
    return scenes.ByName(word);
}

}  // namespace

int RunSimCommand(const Args& args) {
    SimSettings settings;
    const std::vector<OptionSpec> table = SimOptions(settings);
    switch (ParseOptions("sim", args, table, std::cerr)) {
        case ParseOutcome::Help:
            PrintUsage("sim",
                       "Run the game headless and print one summary line: scene at the end, "
                       "frames, game seconds, wall ms.",
                       table, std::cout);
            return kExitOk;
        case ParseOutcome::Error: return kExitUsage;
        case ParseOutcome::Run: break;
    }
    if (settings.frames && settings.seconds) {
        std::cerr << "holdfire sim: --frames and --seconds cannot be used together\n";
        return kExitUsage;
    }
    if (settings.quiet) Log::SetStderrEnabled(false);

    std::optional<SceneList> scenes = LoadSceneListOrReport(settings.contentDir);
    if (!scenes) return kExitFailed;
    const SceneInfo* start = FindScene(*scenes, settings.sceneWord);
    if (start == nullptr) {
        std::cerr << "holdfire sim: bad value '" << settings.sceneWord
                  << "' for --scene: no such scene in the scene list (see holdfire scenes)\n";
        return kExitUsage;
    }
    const int startIndex = start->buildIndex;

    TempSaveFolder temp;
    std::string savePath = settings.savePath;
    if (savePath.empty()) {
        if (temp.path().empty()) {
            std::cerr << "holdfire sim: cannot make a temporary folder for the save\n";
            return kExitFailed;
        }
        savePath = (fs::path(temp.path()) / "holdfire.db").string();
    }

    const auto wallStart = std::chrono::steady_clock::now();
    double wallMs = 0.0;
    std::string summary;
    {
        std::unique_ptr<SqliteStore> store = SqliteStore::Open(savePath);
        HeadlessRunner runner(std::move(*scenes), *store, settings.config);
        runner.LoadScene(startIndex);
        if (settings.seconds) {
            runner.RunGameSeconds(*settings.seconds, kMaxFrames);
        } else {
            runner.RunFrames(settings.frames.value_or(600));
        }
        store->Save();
        wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                           wallStart)
                     .count();
        const SceneInfo& end = runner.world().activeScene();
        char numbers[160];
        std::snprintf(numbers, sizeof numbers, "%lld frames, %.3f game s, %.1f wall ms",
                      static_cast<long long>(runner.framesRun()), runner.gameSeconds(), wallMs);
        summary = "sim: scene " + std::to_string(end.buildIndex) + " \"" + end.name + "\" (" +
                  end.kind + "), " + numbers;
    }
    std::cout << summary << '\n';
    return kExitOk;
}

}  // namespace hf::app
