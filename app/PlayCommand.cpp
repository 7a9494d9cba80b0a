// `holdfire play`: the game in a window (mouse button = finger). Without a display it explains
// what to run instead and exits with the usage status.

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "app/Commands.h"
#include "app/ContentFiles.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "app/SaveOption.h"
#include "app/SimBot.h"
#include "game/flow/DebugLevelIndex.h"
#include "platform/store/SaveLock.h"
#include "platform/store/SavePath.h"
#include "platform/store/SqliteStore.h"

#if defined(HOLDFIRE_HAS_DESKTOP)
#include "platform/desktop/DesktopRunner.h"
#if defined(HOLDFIRE_HAS_OPENAL)
#include "platform/audio/OpenAlOutput.h"
#endif
#include "platform/desktop/DesktopScreenshot.h"
#endif

namespace hf::app {

namespace {

// Taken while the program's statics start, so the start-up figure covers nearly all of it.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

/// Frames a run may ask for: a day of them, so a typo cannot hang a script.
constexpr std::int64_t kMaxFrames = 60LL * 60 * 60 * 24;

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

struct PlaySettings {
    std::string contentDir;
    std::string sceneWord = "0";
    std::string savePath;
    int width = 540;
    int height = 960;
    std::int64_t frames = 0;
    std::string screenshotPath;
    bool stats = false;
    /// Development labels (the scene's name) show over the interface.
    bool development = false;
    /// A bot plays in place of the mouse (automated runs and screenshots).
    std::optional<BotKind> bot;
};

std::vector<OptionSpec> PlayOptions(PlaySettings& s) {
    return {
        ContentOption(s.contentDir),
        {"--save", "PATH", "play on this save file (default: the player's save)",
         [&s](std::string_view v) -> std::optional<std::string> {
             if (v.empty()) return "expected a file path";
             s.savePath = std::string(v);
             return std::nullopt;
         }},
        {"--scene", "NAME|INDEX", "the scene to start in (default: build index 0, the loader)",
         [&s](std::string_view v) -> std::optional<std::string> {
             if (v.empty()) return "expected a scene name or build index";
             s.sceneWord = std::string(v);
             return std::nullopt;
         }},
        {"--size", "WxH", "window size in pixels (default 540x960)",
         [&s](std::string_view v) -> std::optional<std::string> {
             const auto x = v.find('x');
             if (x == std::string_view::npos) return "expected WIDTHxHEIGHT, such as 540x960";
             auto w = ParseInteger(v.substr(0, x));
             auto h = ParseInteger(v.substr(x + 1));
             if (!w || !h || *w < 90 || *h < 160 || *w > 8192 || *h > 8192) {
                 return "expected WIDTHxHEIGHT from 90x160 to 8192x8192";
             }
             s.width = static_cast<int>(*w);
             s.height = static_cast<int>(*h);
             return std::nullopt;
         }},
        {"--frames", "N", "quit after N frames (default: when the window closes)",
         [&s](std::string_view v) -> std::optional<std::string> {
             auto n = ParseInteger(v);
             if (!n || *n < 1 || *n > kMaxFrames) {
                 return "expected a whole number from 1 to " + std::to_string(kMaxFrames);
             }
             s.frames = *n;
             return std::nullopt;
         }},
        {"--screenshot", "PATH", "save the last frame as a PNG file",
         [&s](std::string_view v) -> std::optional<std::string> {
             if (v.empty()) return "expected a file path";
             s.screenshotPath = std::string(v);
             return std::nullopt;
         }},
        {"--bot", "NAME", "a bot plays: steady, hold or idle (default: the mouse plays)",
         [&s](std::string_view v) -> std::optional<std::string> {
             auto kind = ParseBotKind(v);
             if (!kind) return "expected steady, hold or idle";
             s.bot = kind;
             return std::nullopt;
         }},
        {"--stats", "", "print start-up and per-frame timings at exit",
         [&s](std::string_view) -> std::optional<std::string> {
             s.stats = true;
             return std::nullopt;
         }},
        {"--dev", "", "show the development labels (the scene's name)",
         [&s](std::string_view) -> std::optional<std::string> {
             s.development = true;
             return std::nullopt;
         }},
    };
}

}  // namespace

int RunPlayCommand(const Args& args) {
    PlaySettings settings;
    const std::vector<OptionSpec> table = PlayOptions(settings);
    switch (ParseOptions("play", args, table, std::cerr)) {
        case ParseOutcome::Help:
            PrintUsage("play",
                       "Play the game in a window (mouse button = finger; Esc pauses; S saves "
                       "Screenshot.png).",
                       table, std::cout);
            return kExitOk;
        case ParseOutcome::Error: return kExitUsage;
        case ParseOutcome::Run: break;
    }
    if (!HasDisplay()) {
        std::cerr << "holdfire play: needs a display (neither DISPLAY nor WAYLAND_DISPLAY is set);"
                     " run `holdfire sim` for a headless session\n";
        return kExitUsage;
    }
#if defined(HOLDFIRE_HAS_DESKTOP)
    std::optional<SceneList> scenes = LoadSceneListOrReport(settings.contentDir);
    if (!scenes) return kExitFailed;
    const SceneInfo* start = FindScene(*scenes, settings.sceneWord);
    if (start == nullptr) {
        std::cerr << "holdfire play: bad value '" << settings.sceneWord
                  << "' for --scene: no such scene in the scene list (see holdfire scenes)\n";
        return kExitUsage;
    }
    const int startIndex = start->buildIndex;
    const std::string savePath = settings.savePath.empty() ? DefaultSavePath() : settings.savePath;
    if (!settings.savePath.empty()) {
        if (auto problem = SaveFolderProblem(savePath)) {
            std::cerr << "holdfire play: cannot use --save " << savePath << ": " << *problem
                      << '\n';
            return kExitUsage;
        }
    }

    // Before the window opens: a second game on the same save only says so and stops.
    const SaveLock lock = SaveLock::Acquire(savePath);
    if (lock.state() == SaveLock::State::HeldElsewhere) {
        std::cerr << SaveInUseLine("play", savePath, lock.holderPid())
                  << " (the game is already running on it; close it or choose another file with"
                     " --save)\n";
        return kExitUsage;
    }
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(savePath);
    if (store->isForeign()) {
        std::cerr << ForeignSaveLine("play", savePath) << " (choose another file with --save)\n";
        return kExitUsage;
    }
    DesktopScreenshot screenshots;
    GameSessionConfig config;
    config.deviceServices = true;  // a person plays on today's date
    config.contentDir = ResolveContentDir(settings.contentDir);
    config.buildValues = BuildValues::ConfigFolder;
    config.ads.emplace();
    config.autoCloseAdverts = false;  // the player clicks the close button
    config.sessionName = "play";
    config.screenshot = &screenshots;
    GameSession session(std::move(*scenes), *store, config);
    session.StartAt(startIndex);

    DesktopRunOptions options;
    options.window.width = settings.width;
    options.window.height = settings.height;
    options.frames = settings.frames;
    options.screenshotPath = settings.screenshotPath;
    options.stats = settings.stats;
    game::DebugLevelIndex::developmentRun = settings.development;
    options.launchTime = kProcessStart;
    options.screenshots = &screenshots;
    // The bot looks and acts between frames, as in sim, on the wall time the window has run.
    std::unique_ptr<SimBot> bot;
    if (settings.bot) {
        BotSettings botSettings;
        botSettings.kind = *settings.bot;
        bot = std::make_unique<SimBot>(botSettings, session.world(), session.ads());
    }
    double playedSeconds = 0.0;
    options.stepFrame = [&session, &bot, &playedSeconds](float wallSeconds) {
        playedSeconds += static_cast<double>(wallSeconds);
        if (bot) bot->BeforeFrame(playedSeconds);
        session.StepFrame(wallSeconds);
    };
#if defined(HOLDFIRE_HAS_OPENAL)
    // Paused (Esc, or the window lost its focus) the mixer writes silence and holds its place.
    OpenAlOutput sound(session.mixer());
    options.afterStep = [&session, &sound](bool paused) {
        session.mixer().SetPaused(paused);
        sound.Pump();
    };
#endif
    const int status = RunDesktop(session.world(), options);
    bot.reset();    // it lets go of the world's scene notice while the world exists
    store->Save();  // the loop saves too; a failed window start must not skip it
    if (status != 0) {
        std::cerr << "holdfire play: no window could be opened on this display;"
                     " run `holdfire sim` for a headless session\n";
        return kExitUsage;
    }
    return kExitOk;
#else
    std::cerr << "holdfire play: this build has no window (HOLDFIRE_DESKTOP is OFF);"
                 " run `holdfire sim` for a headless session\n";
    return kExitUsage;
#endif
}

}  // namespace hf::app
