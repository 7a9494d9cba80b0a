#pragma once
// The game session: the one place the game meets its outside services, whichever front end runs
// it. The desktop window, the browser page and the headless sim all make one of these and drive
// it frame by frame; the config says what differs between them (whose clock, which ad network,
// which build values), and nothing else in the program puts a service in the world.
//
// It owns the frame clock (a simulated clock that every frame moves by the frame's wall time),
// one seeded random source, reachability, the simulated ad network and the analytics outbox, and
// the world; it takes the store and the window's frame capture from the front end, and installs
// the scene list, the scene builder and the content folder's files. No front end of this build
// has haptics or a vibrator: the world keeps their null versions.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/Mixer.h"
#include "platform/audio/WavFile.h"
#include "platform/engine/SceneList.h"
#include "platform/engine/World.h"
#include "platform/services/AnalyticsOutbox.h"
#include "platform/services/RandomSource.h"
#include "platform/services/Reachability.h"
#include "platform/services/ScreenshotService.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/WallClock.h"

namespace hf {
class KeyValueStore;
}

namespace hf::app {

/// Where the build values (ad units, attribution keys) come from; they are process-wide.
enum class BuildValues {
    /// Left as installed (tests install their own).
    Unchanged,
    /// config/holdfire.conf beside the compiled-in content folder, else its example (made-up
    /// values, which the simulated network takes as well as real ones).
    ConfigFolder,
    /// The example only: a public page never carries the real build values.
    ExampleOnly,
};

struct GameSessionConfig {
    /// Seeds every random source of the run.
    std::uint64_t seed = 1;
    /// The local date and time the frame clock starts at.
    LocalDateTime startTime{2026, 1, 5, 12, 0, 0, 1};
    /// A person plays: the game reads the device's own clock and the chest draws use the
    /// device's random bytes. Bots and tests keep the frame clock and the seeded source. The ad
    /// network and the outbox keep the frame clock either way.
    bool deviceServices = false;
    /// The content folder whose level files, shop catalogue and daily content the game plays;
    /// empty installs none (the game plays its built-in stand-ins).
    std::string contentDir;
    BuildValues buildValues = BuildValues::Unchanged;
    /// The simulated ad network with these settings; none: the game has no ad network.
    std::optional<SimulatedAdSettings> ads;
    /// Closes an interstitial or the consent dialog as soon as it may, for runs where nobody is
    /// there to tap it (rewarded videos play to their end). A player or a bot closes its own.
    bool autoCloseAdverts = false;
    /// Appends the analytics and attribution events to this file; empty records none outside
    /// the process.
    std::string eventsPath;
    /// Names the session in the outbox lines ("sim1", "play").
    std::string sessionName = "session";
    /// The window's frame capture; none: captures are refused with a log line (headless).
    ScreenshotService* screenshot = nullptr;
    /// Renders the run's sound to this WAV file, one frame's samples after every frame (paused
    /// frames too, silent), in the frames' own time; empty renders none.
    std::string audioOutPath;
};

class GameSession {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    /// `store` must outlive the session.
    GameSession(SceneList scenes, KeyValueStore& store, const GameSessionConfig& config);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Loads a scene now; false (with one log line from the world) when there is no such scene.
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view name);
    /// Starts the game in a scene as a player would reach it: a scene other than the loader is
    /// opened after the loader scene has been built, so the single instances it creates (level
    /// manager, ad controller, daily-challenge manager ...) and the stored keys it registers are
    /// there, and the loader's own timed opening never runs.
    bool StartAt(int buildIndex);

    /// One frame of 1/60 wall second: the world steps, then the clock advances.
    void StepFrame();
    /// One frame that took `wallSeconds` (the windowed front end's measured frame time).
    void StepFrame(float wallSeconds);
    void RunFrames(std::int64_t frames);
    /// A frame of `wallSeconds` while the front end is paused: the world stands still and the
    /// sound is silent (the WAV render gets that much silence).
    void StepPaused(float wallSeconds = kFrameSeconds);
    /// Whole frames until `gameSeconds` more of scaled game time have passed. A run whose game
    /// clock stands still (time scale 0) stops after `maxFrames` frames instead of spinning.
    void RunGameSeconds(double gameSeconds, std::int64_t maxFrames);

    World& world() { return *world_; }
    /// The session's sound: built from the content folder's sounds.json, played by the game,
    /// heard through whatever pulls from it (a device, or the WAV render).
    Mixer& mixer() { return mixer_; }
    SimulatedClock& clock() { return clock_; }
    /// The simulated ad network, or null when the config asked for none.
    SimulatedAdNetwork* ads() { return network_.get(); }
    /// Problems found in the content folder's files at start (each already logged). A level
    /// file is read, and its problems logged, when its scene is first built.
    std::size_t contentProblems() const { return contentProblems_; }
    std::int64_t framesRun() const { return frames_; }
    /// Game seconds since the session started.
    double gameSeconds() const { return world_->time().time; }

private:
    void RenderAudio(float wallSeconds);

    SimulatedClock clock_;
    SystemClock deviceClock_;
    SeededRandom random_;
    SystemRandom deviceRandom_;
    SettableReachability reachability_;
    Mixer mixer_;
    std::unique_ptr<WavWriter> wav_;
    std::vector<std::int16_t> wavFrame_;
    /// Wall seconds rendered to the WAV so far, and the sample frames written.
    double audioSeconds_ = 0.0;
    std::int64_t audioFrames_ = 0;
    // The outside services outlive the world: its objects let go of them as it closes.
    std::unique_ptr<SimulatedAdNetwork> network_;
    std::unique_ptr<AnalyticsOutbox> outbox_;
    std::unique_ptr<World> world_;
    std::size_t contentProblems_ = 0;
    std::int64_t frames_ = 0;
    static constexpr std::int64_t kClockTicksPerSecond = 1024;
    /// Wall seconds of every frame so far, and how far the clock has been moved (1/1024 s).
    double wallTotal_ = 0.0;
    std::int64_t clockTicks_ = 0;
};

}  // namespace hf::app
