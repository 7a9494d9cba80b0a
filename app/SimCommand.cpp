// `holdfire sim`: the game headless. Loads a scene of the scene list, runs it for a number of
// frames or of game seconds at 60 frames per simulated wall second, and prints one summary line:
// the scene at the end, frames, game seconds and the wall time the run took. With a bot a finger
// plays; with --levels the run lasts until that many levels have been left, one line each
// (one JSON object a line with --json, then a summary object).

#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/CatalogueFile.h"
#include "app/Commands.h"
#include "app/ContentFiles.h"
#include "app/GameSession.h"
#include "app/LevelRecorder.h"
#include "app/LiveHeap.h"
#include "app/Options.h"
#include "app/SaveOption.h"
#include "app/SimBot.h"
#include "game/economy/ChestRoomManager.h"
#include "game/flow/Keys.h"
#include "game/presentation/GameAudio.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SaveLock.h"
#include "platform/store/SqliteStore.h"

namespace hf::app {

namespace {

/// Frames and seconds a run may ask for: a day of frames, so a typo cannot hang a script.
constexpr std::int64_t kMaxFrames = 60LL * 60 * 60 * 24;
/// A person's median reaction to a cue on a phone, finger lifted (the human bot's default).
constexpr int kHumanReactionMs = 280;

/// The sim always plays with the simulated ad network (filling, by default).
GameSessionConfig SimSessionDefaults() {
    // The ads settings are filled in here, before any option is read, because the handlers of
    // --ads and --ad-seconds write through config.ads without testing it first.
    GameSessionConfig config;
    config.ads.emplace();
    return config;
}

// What the command line asked for, written by the option handlers and checked as a whole once all
// of them have run. The optionals and the "given" flags tell an option left out from one given its
// default value, which the checks on combinations depend on.
struct SimSettings {
    std::string contentDir;
    std::string sceneWord = "0";
    // Unset means neither 0 nor the default: the check against --seconds needs to see whether it
    // was given, and the 600 is filled in at the loop that uses it.
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    // Empty means the run plays on a store held in memory.
    std::string savePath;
    GameSessionConfig config = SimSessionDefaults();
    bool quiet = false;
    std::optional<std::int64_t> levels;
    /// With --levels: frames a level may run before the run gives up on it.
    std::int64_t stallFrames = kMaxFrames;
    // stallFrames holds a usable number from the start, so this flag is what shows that
    // --stall-frames was typed without --levels.
    bool stallGiven = false;
    // Set by --bot alone; whether it holds a value decides if a finger plays at all. The choices
    // themselves gather in botOptions, so they can be typed before or after --bot.
    std::optional<BotSettings> bot;
    BotSettings botOptions;
    bool botOptionGiven = false;
    // Tells a typed --reaction 150 from the untouched default of 150, which the human bot replaces
    // with its own median.
    bool reactionGiven = false;
    /// A level nobody can finish (an idle bot, a panel with no way on) still ends.
    double maxLevelSeconds = 600.0;
    bool json = false;
    /// The stored level to play at, as if that many levels had been won.
    std::optional<std::int32_t> level;
    /// Each level line also gives the live heap (soak runs watching memory).
    bool heap = false;
    /// Stored sound and music switches set before the run (unset: as the save has them).
    std::optional<bool> soundOn;
    std::optional<bool> musicOn;
    /// Frames during which the run is paused as a window front end pauses (first frame, count).
    std::int64_t pauseAt = -1;
    std::int64_t pauseFrames = 0;
};

// Returns the problem text, or nothing on success, as the option handlers below do. On a bad word
// `out` keeps the value it had.
std::optional<std::string> ParseYesNo(std::string_view v, bool& out) {
    if (v == "yes") {
        out = true;
    } else if (v == "no") {
        out = false;
    } else {
        return "expected yes or no";
    }
    return std::nullopt;
}

// Builds the option table. The handlers keep a reference to `s` and write into it while the
// arguments are parsed, so `s` has to outlive the table and stay where it is in memory.
std::vector<OptionSpec> SimOptions(SimSettings& s) {
    // A yes/no choice of the bot's; giving one says the bot was configured.
    const auto botYesNo = [&s](bool BotSettings::*choice) {
        // `choice` is captured by value because it is a parameter of the outer lambda and is gone
        // by the time the handler runs; `s` refers to the caller's settings and can be held by
        // reference.
        return [&s, choice](std::string_view v) -> std::optional<std::string> {
            s.botOptionGiven = true;
            return ParseYesNo(v, s.botOptions.*choice);
        };
    };
    // A stored switch set before the run; left unset it stays as the save has it.
    const auto storedYesNo = [&s](std::optional<bool> SimSettings::*choice) {
        return [&s, choice](std::string_view v) -> std::optional<std::string> {
            // The word is read into a local first, so a bad one leaves the optional unset instead
            // of holding a made-up answer.
            bool on = true;
            if (auto problem = ParseYesNo(v, on)) return problem;
            s.*choice = on;
            return std::nullopt;
        };
    };
    return {
        ContentOption(s.contentDir),
        {"--scene", "NAME|INDEX", "the scene to start in (default: build index 0, the loader)",
         [&s](std::string_view v) -> std::optional<std::string> {
             if (v.empty()) return "expected a scene name or build index";
             // Kept as text, since a name or index can be resolved only against the scene list,
             // which is loaded after parsing.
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
             // The bound is the frame cap in seconds: 5184000 frames / 60 = 86400 s, one day.
             if (!n || *n < 0.0 || *n > static_cast<double>(kMaxFrames) / 60.0) {
                 return "expected a number of seconds from 0 to " + std::to_string(kMaxFrames / 60);
             }
             s.seconds = *n;
             return std::nullopt;
         }},
        {"--save", "PATH", "play on this save file (default: one held in memory, gone at exit)",
         [&s](std::string_view v) -> std::optional<std::string> {
             if (v.empty()) return "expected a file path";
             s.savePath = std::string(v);
             return std::nullopt;
         }},
        {"--seed", "N", "seed of every random source (default 1)",
         [&s](std::string_view v) -> std::optional<std::string> {
             auto n = ParseInteger(v);
             if (!n || *n < 0) return "expected a whole number from 0";
             // The sign was checked above, so the cast cannot wrap a negative number into a huge
             // seed.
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
        {"--ads", "MODE", "the simulated ad network: fill, nofill, fail or noreward (default fill)",
         [&s](std::string_view v) -> std::optional<std::string> {
             auto mode = ParseSimulatedAdMode(v);
             if (!mode) return "expected fill, nofill, fail or noreward";
             // Changes the mode alone, so advert lengths set by an earlier --ad-seconds stay.
             s.config.ads->mode = *mode;
             return std::nullopt;
         }},
        {"--ad-seconds", "S", "length of every advert in wall seconds (default 5 and 15)",
         [&s](std::string_view v) -> std::optional<std::string> {
             auto n = ParseNumber(v);
             if (!n || *n < 0.0 || *n > 3600.0) return "expected seconds from 0 to 3600";
             s.config.ads->SetAdSeconds(*n);
             return std::nullopt;
         }},
        {"--events", "PATH", "append the run's analytics and attribution events to PATH",
         [&s](std::string_view v) -> std::optional<std::string> {
             if (v.empty()) return "expected a file path";
             s.config.eventsPath = std::string(v);
             return std::nullopt;
         }},
        {"--levels", "N", "stop after N levels have been left (default: run by frames)",
         [&s](std::string_view v) -> std::optional<std::string> {
             auto n = ParseInteger(v);
             if (!n || *n < 1 || *n > 100000) return "expected a whole number from 1 to 100000";
             s.levels = *n;
             return std::nullopt;
         }},
        {"--stall-frames", "N",
         "with --levels, stop with an error when no level is left for N frames (default: a day)",
         [&s](std::string_view v) -> std::optional<std::string> {
             auto n = ParseInteger(v);
             if (!n || *n < 1 || *n > kMaxFrames) {
                 return "expected a whole number from 1 to " + std::to_string(kMaxFrames);
             }
             s.stallFrames = *n;
             s.stallGiven = true;
             return std::nullopt;
         }},
        {"--bot", "NAME", "a bot plays: steady, human, hold or idle (default: nobody touches)",
         [&s](std::string_view v) -> std::optional<std::string> {
             auto kind = ParseBotKind(v);
             if (!kind) return "expected steady, human, hold or idle";
             s.botOptions.kind = *kind;
             // This copy holds the bot options read so far; RunSimCommand replaces it with the
             // full set once parsing is over.
             s.bot = s.botOptions;
             return std::nullopt;
         }},
        {"--revive", "yes|no", "the bot buys the second chance with a video (default no)",
         botYesNo(&BotSettings::revive)},
        {"--claim", "yes|no", "the bot takes the rewarded claim or weapon award (default no)",
         botYesNo(&BotSettings::claim)},
        {"--daily", "yes|no",
         "the bot plays today's daily quest once a day from its card (default no)",
         botYesNo(&BotSettings::daily)},
        {"--shop", "none|greedy", "the bot's shopping at each level start (default none)",
         [&s](std::string_view v) -> std::optional<std::string> {
             s.botOptionGiven = true;
             if (v == "none") {
                 s.botOptions.shop = ShopMode::None;
             } else if (v == "greedy") {
                 s.botOptions.shop = ShopMode::Greedy;
             } else {
                 return "expected none or greedy";
             }
             return std::nullopt;
         }},
        {"--reaction", "MS",
         "the bot's reaction time in wall milliseconds, the human bot's median (default 150, "
         "human 280)",
         [&s](std::string_view v) -> std::optional<std::string> {
             auto n = ParseInteger(v);
             if (!n || *n < 0 || *n > 10000) return "expected milliseconds from 0 to 10000";
             s.botOptions.reactionMs = static_cast<int>(*n);
             s.botOptionGiven = true;
             s.reactionGiven = true;
             return std::nullopt;
         }},
        {"--max-level-seconds", "S",
         "a level still running after S game seconds ends as timeout (default 600)",
         [&s](std::string_view v) -> std::optional<std::string> {
             auto n = ParseNumber(v);
             if (!n || *n <= 0.0 || *n > 86400.0) return "expected seconds above 0, at most 86400";
             s.maxLevelSeconds = *n;
             return std::nullopt;
         }},
        {"--level", "N",
         "play at stored level N, as after N - 1 won levels (sets \"level\" in the save)",
         [&s](std::string_view v) -> std::optional<std::string> {
             auto n = ParseInteger(v);
             if (!n || *n < 1 || *n > 100000) return "expected a whole number from 1 to 100000";
             // The range check above keeps the value well inside 32 bits, so the narrowing loses
             // nothing.
             s.level = static_cast<std::int32_t>(*n);
             return std::nullopt;
         }},
        {"--json", "", "print each level left as one JSON object a line, then a summary object",
         [&s](std::string_view) -> std::optional<std::string> {
             s.json = true;
             return std::nullopt;
         }},
        {"--heap", "", "with --levels, end each level line with the live heap in bytes",
         [&s](std::string_view) -> std::optional<std::string> {
             s.heap = true;
             return std::nullopt;
         }},
        {"--audio-out", "PATH",
         "render the run's sound to PATH as a 16-bit stereo WAV, in game frames' time",
         [&s](std::string_view v) -> std::optional<std::string> {
             if (v.empty()) return "expected a file path";
             s.config.audioOutPath = std::string(v);
             return std::nullopt;
         }},
        {"--sound", "yes|no", "store the sound-effects switch before the run",
         storedYesNo(&SimSettings::soundOn)},
        {"--music", "yes|no", "store the music switch before the run",
         storedYesNo(&SimSettings::musicOn)},
        {"--pause", "FRAME:COUNT",
         "pause the run at loop frame FRAME for COUNT frames, as a window does (nothing steps)",
         [&s](std::string_view v) -> std::optional<std::string> {
             const std::size_t colon = v.find(':');
             // With no colon, substr(0, npos) is the whole text, so this still parses and the
             // missing count is what gets the option refused.
             auto at = ParseInteger(v.substr(0, colon));
             auto count =
                 colon == std::string_view::npos ? std::nullopt : ParseInteger(v.substr(colon + 1));
             if (!at || !count || *at < 0 || *count < 1 || *count > kMaxFrames) {
                 return "expected FRAME:COUNT, two whole numbers, COUNT from 1";
             }
             // "120:60" gives pauseAt 120 and pauseFrames 60, which holds loop frames 120 to 179.
             // A FRAME past the end of the run is accepted and has no effect.
             s.pauseAt = *at;
             s.pauseFrames = *count;
             return std::nullopt;
         }},
        {"--quiet", "", "do not print the development log",
         [&s](std::string_view) -> std::optional<std::string> {
             s.quiet = true;
             return std::nullopt;
         }},
    };
}

}  // namespace

int RunSimCommand(const Args& args) {
    SimSettings settings;
    // The table's handlers point into `settings`, which is why it is declared first and lives to
    // the end of the command.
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
    // Each of the two sets the length of the run, and so does --levels further down; the loops at
    // the end assume that at most one of the three was given.
    if (settings.frames && settings.seconds) {
        std::cerr << "holdfire sim: --frames and --seconds cannot be used together\n";
        return kExitUsage;
    }
    if (settings.bot) {
        // Bot options may come before or after --bot; the seed is the run's.
        const BotKind kind = settings.bot->kind;
        // With "--bot human --revive yes" the copy made at --bot still has revive false; taking
        // botOptions as it stands after parsing brings the yes in.
        settings.bot = settings.botOptions;
        settings.bot->kind = kind;
        settings.bot->seed = settings.config.seed;
        // For example, "--bot human" alone reacts at 280 ms, while "--bot human --reaction 150"
        // stays at 150.
        if (kind == BotKind::Human && !settings.reactionGiven) {
            settings.bot->reactionMs = kHumanReactionMs;
        }
    } else if (settings.botOptionGiven) {
        std::cerr << "holdfire sim: --revive, --claim, --daily and --reaction need --bot\n";
        return kExitUsage;
    }
    // The stall limit is read in the --levels loop alone, so elsewhere it would be silently
    // ignored.
    if (settings.stallGiven && !settings.levels) {
        std::cerr << "holdfire sim: --stall-frames needs --levels\n";
        return kExitUsage;
    }
    if (settings.levels && (settings.frames || settings.seconds)) {
        std::cerr << "holdfire sim: --levels cannot be used with --frames or --seconds\n";
        return kExitUsage;
    }
    // The JSON lines go to stdout; with --json the development log keeps only its error lines on
    // stderr, so a damaged save or level file still shows.
    if (settings.quiet) {
        // --quiet wins over --json: with both given, the error lines are turned off too.
        Log::SetStderrEnabled(false);
    } else if (settings.json) {
        Log::SetStderrLevel(LogLevel::Error);
    }

    std::optional<SceneList> scenes = LoadSceneListOrReport(settings.contentDir);
    if (!scenes) return kExitFailed;
    const SceneInfo* start = FindScene(*scenes, settings.sceneWord);
    if (start == nullptr) {
        std::cerr << "holdfire sim: bad value '" << settings.sceneWord
                  << "' for --scene: no such scene in the scene list (see holdfire scenes)\n";
        return kExitUsage;
    }
    // Copied out now because `start` points into the scene list, which is moved into the session
    // below; the pointer must not be used after that.
    const int startIndex = start->buildIndex;

    if (!settings.savePath.empty()) {
        // Checked before the lock is taken or the database opened, so a bad folder is reported as
        // a usage error with its own reason.
        if (auto problem = SaveFolderProblem(settings.savePath)) {
            std::cerr << "holdfire sim: cannot use --save " << settings.savePath << ": " << *problem
                      << '\n';
            return kExitUsage;
        }
    }
    const std::string& savePath = settings.savePath;

    // The wall time covers opening the save, building the session, the frames and the final save,
    // but not option parsing or reading the scene list.
    const auto wallStart = std::chrono::steady_clock::now();
    // These results outlive the block below: the session, store and lock are closed at its end,
    // and the closing lines are printed from these copies.
    double wallMs = 0.0;
    std::string summary;
    std::size_t levelsLeft = 0;
    std::string stopped;  // why the run ended before what was asked for
    int levelsWon = 0;
    {
        // Without --save the run's save is thrown away, so it never touches the disk.
        // Declared first, so the save is closed before another run may take it.
        std::optional<SaveLock> lock;
        // Declared after the lock and before the session. Destruction runs in reverse, so the
        // session goes while its store still exists, and the store closes while the lock is still
        // held.
        std::unique_ptr<KeyValueStore> store;
        if (savePath.empty()) {
            store = std::make_unique<MemoryStore>();
        } else {
            // The lock comes before the open, so a save that another process is playing on is
            // refused without its database being opened here.
            lock = SaveLock::Acquire(savePath);
            if (lock->state() == SaveLock::State::HeldElsewhere) {
                std::cerr << SaveInUseLine("sim", savePath, lock->holderPid()) << '\n';
                return kExitUsage;
            }
            std::unique_ptr<SqliteStore> file = SqliteStore::Open(savePath);
            // Tested before isPersistent, so a foreign file gets the message that names the real
            // problem.
            if (file->isForeign()) {
                std::cerr << ForeignSaveLine("sim", savePath) << '\n';
                return kExitUsage;
            }
            // A store that cannot keep data is refused when --save was given, since the caller
            // expects to find the progress in that file afterwards.
            if (!file->isPersistent()) {
                std::cerr << "holdfire sim: cannot open the save " << savePath
                          << "; the run would keep nothing\n";
                return kExitUsage;
            }
            store = std::move(file);
        }
        // Written before the session is built, so whatever the session reads from the store at
        // start already sees this level. With --save the change goes into the caller's file.
        if (settings.level) store->SetInt(game::keys::Level, *settings.level);
        settings.config.contentDir = ResolveContentDir(settings.contentDir);
        settings.config.buildValues = BuildValues::ConfigFolder;
        settings.config.sessionName = "sim" + std::to_string(settings.config.seed);
        // With no bot playing, an interstitial is closed as soon as it may be; a bot closes what
        // it sees itself.
        settings.config.autoCloseAdverts = !settings.bot.has_value();
        // The scene list is moved from here, so `scenes` is not to be read again. The session
        // works on the store by reference.
        GameSession session(std::move(*scenes), *store, settings.config);
        auto& audio = session.world().Module<game::GameAudio>();
        if (settings.soundOn) audio.SetSoundOn(*settings.soundOn);
        if (settings.musicOn) audio.SetMusicOn(*settings.musicOn);
        std::unique_ptr<SimBot> bot;
        if (settings.bot) {
            // Declared after the session, so the bot is destroyed first, as its destructor needs
            // the world to exist.
            bot = std::make_unique<SimBot>(*settings.bot, session.world(), session.ads());
        }
        // Purchases, unlocks and opened chests get lines of their own, apart from the level lines.
        auto printEvent = [&settings](const std::string& jsonLine) {
            if (settings.json) {
                std::cout << jsonLine << '\n';
            } else if (settings.levels) {
                // Takes the first key of the object as a label: in {"chest": ... the key starts at
                // index 2 and its closing quote is at 7, so substr(2, 5) gives "chest". Lines
                // passed here must therefore open with {" and the key. A run with neither --json
                // nor --levels prints no event lines.
                std::cout << jsonLine.substr(2, jsonLine.find('"', 2) - 2) << ": " << jsonLine
                          << '\n';
            }
        };
        if (bot) bot->SetReport(printEvent);
        // The address of printEvent serves as the subscriber's identity; the guard below must pass
        // the same address to unsubscribe.
        game::ChestRoomManager::OnChestOpened(session.world())
            .Subscribe(&printEvent, [&printEvent](const game::ChestOpening& o) {
                printEvent("{\"chest\": {\"index\": " + std::to_string(o.chestIndex) +
                           ", \"value\": " + std::to_string(o.value) +
                           ", \"coins\": " + std::to_string(o.coinsPaid) +
                           ", \"short\": " + std::to_string(o.shortGiven) +
                           ", \"keys_left\": " + std::to_string(o.keysLeft) + "}}");
            });
        // Ends the chest subscription on scope exit, an exception included. It is declared after
        // both the session and printEvent, so it runs while the world and the subscribed lambda
        // still exist.
        struct Unsubscribe {
            World& world;
            const void* owner;
            ~Unsubscribe() { game::ChestRoomManager::OnChestOpened(world).Unsubscribe(owner); }
        } unsubscribeChests{session.world(), &printEvent};
        LevelRecorder recorder(session.world(), *store, settings.maxLevelSeconds);
        auto printLevels = [&] {
            for (const LevelRecord& r : recorder.records()) {
                if (settings.json) {
                    std::cout << ToJsonLine(r) << '\n';
                } else if (settings.levels) {
                    std::cout << "level: " << r.scene << " (" << r.buildIndex << ") " << r.result
                              << ", level " << r.levelBefore << " -> " << r.levelAfter << ", coins "
                              << r.coinsBefore << " -> " << r.coinsAfter;
                    if (settings.heap) {
                        // The heap is read when the line is printed, just after the frame in which
                        // the level was left; a platform that gives no figure prints "unknown".
                        const std::optional<std::size_t> bytes = LiveHeapBytes();
                        std::cout << ", heap ";
                        if (bytes)
                            std::cout << *bytes;
                        else
                            std::cout << "unknown";
                    }
                    std::cout << '\n';
                }
            }
            // Dropping the records after each frame keeps a level from being printed twice and
            // keeps a long run from piling them up. This happens even when nothing is printed. The
            // totals used below, levelsLeft() and wins(), have to keep counting across this call.
            recorder.ForgetRecords();
        };
        // Counts every call of `frame`, paused ones included, and is what --pause refers to;
        // session.framesRun() is the session's own count.
        std::int64_t loopFrame = 0;
        auto frame = [&] {
            const std::int64_t at = loopFrame++;
            if (settings.pauseAt >= 0 && at >= settings.pauseAt &&
                at < settings.pauseAt + settings.pauseFrames) {
                // A paused frame skips the bot and the recorder as well, so no touch is made and
                // no level is recorded during it.
                session.StepPaused();
                return;
            }
            // The bot's clock is computed from frames run, not read from the machine, so its
            // reaction times do not depend on how fast the run goes: after 120 frames at 60 per
            // second it reads 2 s. The bot acts before the step so that its touch counts in this
            // frame.
            if (bot)
                bot->BeforeFrame(static_cast<double>(session.framesRun()) *
                                 static_cast<double>(GameSession::kFrameSeconds));
            session.StepFrame();
            // The recorder looks after the step, so a level left in this frame is counted and
            // printed before the loop tests its end condition.
            recorder.AfterFrame();
            printLevels();
        };
        // Called once the bot, the chest subscription and the recorder are all in place, so the
        // first scene is loaded with them already there.
        session.StartAt(startIndex);
        if (settings.levels) {
            // No cap on the whole run: only a level that is never left stops it, and that is an
            // error the caller sees.
            const auto wanted = static_cast<std::size_t>(*settings.levels);
            // Frame at which a level was last left, or the start of the run. With --stall-frames
            // 36000 and a level left at frame 5000, the run gives up at frame 41000 if no other
            // follows.
            std::int64_t lastLeftAt = session.framesRun();
            std::size_t left = 0;
            while (recorder.levelsLeft() < wanted) {
                frame();
                // Tests for a change instead of a step of one, and restarts the stall count with
                // each level left.
                if (recorder.levelsLeft() != left) {
                    left = recorder.levelsLeft();
                    lastLeftAt = session.framesRun();
                } else if (session.framesRun() - lastLeftAt >= settings.stallFrames) {
                    stopped = "no level was left in " + std::to_string(settings.stallFrames) +
                              " frames; stopping after " + std::to_string(left) + " of " +
                              std::to_string(wanted) + " levels";
                    break;
                }
            }
        } else if (settings.seconds) {
            // Counted from the game time the session shows after the start. The 1e-9 in the tests
            // absorbs rounding: summed frame times may land a hair below the target, and an exact
            // comparison would then run one frame too many.
            const double end = session.gameSeconds() + *settings.seconds;
            while (session.gameSeconds() < end - 1e-9 && session.framesRun() < kMaxFrames) frame();
            // The loop has two ways out; repeating the time test tells reaching the target from
            // running into the frame cap, which happens when game time advances too slowly or
            // stands still.
            if (session.gameSeconds() < end - 1e-9) {
                stopped = "the game clock reached only " + std::to_string(session.gameSeconds()) +
                          " s in " + std::to_string(kMaxFrames) + " frames; stopping";
            }
        } else {
            // Paused frames use up the count too: --frames 600 with --pause 120:60 steps the game
            // 540 times. With --frames 0 the scene is started and no frame runs.
            for (std::int64_t i = settings.frames.value_or(600); i > 0; --i) frame();
        }
        levelsLeft = recorder.levelsLeft();
        levelsWon = recorder.wins();
        // Saved explicitly before the clock is read, so the wall time includes writing the save.
        store->Save();
        wallMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
                .count();
        // A reference into the session's world; the text built from it below is a copy, which is
        // what survives the end of the block.
        const SceneInfo& end = session.world().activeScene();
        char numbers[160];
        std::snprintf(numbers, sizeof numbers, "%lld frames, %.3f game s, %.1f wall ms",
                      static_cast<long long>(session.framesRun()), session.gameSeconds(), wallMs);
        summary = "sim: scene " + std::to_string(end.buildIndex) + " \"" + end.name + "\" (" +
                  end.kind + "), " + numbers;
    }
    if (settings.json) {
        char wallText[32];
        // Milliseconds become seconds with three decimals: 1250.0 ms prints as 1.250.
        std::snprintf(wallText, sizeof wallText, "%.3f", wallMs / 1000.0);
        // The "summary" key lets a reader of the JSON lines tell this last object from the level
        // and event lines before it.
        std::cout << "{\"summary\": true, \"levels\": " << levelsLeft << ", \"won\": " << levelsWon
                  << ", \"wall_seconds\": " << wallText << "}\n";
    } else {
        std::cout << summary << '\n';
    }
    // An early stop is reported after the summary, so the caller still gets the figures for what
    // did run. The message goes to stderr, which leaves the JSON on stdout intact, and the exit
    // code marks the failure.
    if (!stopped.empty()) {
        std::cerr << "holdfire sim: " << stopped << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace hf::app
