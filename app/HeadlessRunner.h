#pragma once
// The headless front end: the game with no window. It owns the device services (a simulated
// clock, one seeded random source, reachability) and the world, installs the scene list and the
// scene builder, and steps whole frames of 1/60 wall second, advancing the simulated clock by
// the same amount so wall-clock features see time pass exactly as the frames do.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/engine/SceneList.h"
#include "platform/engine/World.h"
#include "platform/services/RandomSource.h"
#include "platform/services/Reachability.h"
#include "platform/services/WallClock.h"

namespace hf {
class KeyValueStore;
}

namespace hf::app {

struct HeadlessConfig {
    /// Seeds every random source of the run.
    std::uint64_t seed = 1;
    /// The local date and time the simulated clock starts at.
    LocalDateTime startTime{2026, 1, 5, 12, 0, 0, 1};
    /// A person plays: the game reads the device's own clock and the chest draws use the
    /// device's random bytes. Bots and tests keep the simulated clock and the seeded source.
    bool deviceServices = false;
};

class HeadlessRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    /// `store` must outlive the runner.
    HeadlessRunner(SceneList scenes, KeyValueStore& store, const HeadlessConfig& config);
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    /// Loads a scene now; false (with one log line from the world) when there is no such scene.
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view name);

    /// One frame of 1/60 wall second: the world steps, then the clock advances.
    void StepFrame();
    /// One frame that took `wallSeconds` (the windowed front end's measured frame time).
    void StepFrame(float wallSeconds);
    void RunFrames(std::int64_t frames);
    /// Whole frames until `gameSeconds` more of scaled game time have passed. A run whose game
    /// clock stands still (time scale 0) stops after `maxFrames` frames instead of spinning.
    void RunGameSeconds(double gameSeconds, std::int64_t maxFrames);

    World& world() { return *world_; }
    SimulatedClock& clock() { return clock_; }
    std::int64_t framesRun() const { return frames_; }
    /// Game seconds since the runner started.
    double gameSeconds() const { return world_->time().time; }

private:
    SimulatedClock clock_;
    SystemClock deviceClock_;
    SeededRandom random_;
    SystemRandom deviceRandom_;
    SettableReachability reachability_;
    std::unique_ptr<World> world_;
    std::int64_t frames_ = 0;
    static constexpr std::int64_t kClockTicksPerSecond = 1024;
    /// Wall seconds of every frame so far, and how far the clock has been moved (1/1024 s).
    double wallTotal_ = 0.0;
    std::int64_t clockTicks_ = 0;
};

}  // namespace hf::app
