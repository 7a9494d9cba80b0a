#include "app/HeadlessRunner.h"

#include <cmath>

#include "game/scenes/SceneBuilder.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"

namespace hf::app {

namespace {

/// The one seam between the headless front end and the game's scenes: every scene of the list
/// is built by the game's scene builder. When scene content files arrive, this is where they
/// are handed to it.
void InstallSceneBuilder(World& world) {
    world.SetSceneBuilder([](World& w, const SceneInfo& scene) { game::BuildScene(w, scene); });
}

}  // namespace

HeadlessRunner::HeadlessRunner(SceneList scenes, KeyValueStore& store, const HeadlessConfig& config)
    : clock_(config.startTime), random_(config.seed) {
    Services services;
    services.store = &store;
    services.clock = config.deviceServices ? static_cast<WallClock*>(&deviceClock_) : &clock_;
    services.random = config.deviceServices ? static_cast<RandomSource*>(&deviceRandom_) : &random_;
    services.reachability = &reachability_;
    services.FillDefaults();
    world_ = std::make_unique<World>(services);
    world_->SetSceneList(std::move(scenes));
    InstallSceneBuilder(*world_);
}

HeadlessRunner::~HeadlessRunner() = default;

bool HeadlessRunner::LoadScene(int buildIndex) { return world_->LoadScene(buildIndex); }

bool HeadlessRunner::LoadScene(std::string_view name) { return world_->LoadScene(name); }

void HeadlessRunner::StepFrame() { StepFrame(kFrameSeconds); }

void HeadlessRunner::StepFrame(float wallSeconds) {
    world_->Step(wallSeconds);
    ++frames_;
    // The clock holds seconds since 1970 in a double, where adding 1/60 over and over rounds a
    // little each time: 60 frames can come out a hair short of a second, and the date then lags
    // a second behind. Moving it in whole 1/1024 s ticks, which that double holds exactly,
    // keeps it on the frames' own total (at most half a tick off).
    if (std::isfinite(wallSeconds) && wallSeconds > 0.0f) wallTotal_ += wallSeconds;
    const auto target = std::llround(wallTotal_ * static_cast<double>(kClockTicksPerSecond));
    clock_.Advance(static_cast<double>(target - clockTicks_) /
                   static_cast<double>(kClockTicksPerSecond));
    clockTicks_ = target;
}

void HeadlessRunner::RunFrames(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) StepFrame();
}

void HeadlessRunner::RunGameSeconds(double gameSeconds, std::int64_t maxFrames) {
    const double end = world_->time().time + gameSeconds;
    for (std::int64_t i = 0; i < maxFrames; ++i) {
        // A hair of slack so float frame times summing to the target count as reaching it.
        if (world_->time().time >= end - 1e-9) return;
        StepFrame();
    }
    if (world_->time().time < end - 1e-9) {
        Log::Warning("sim: game clock reached only ", world_->time().time, " s of ", end,
                     " s after ", maxFrames, " frames (time scale ", world_->time().timeScale,
                     "); stopping");
    }
}

}  // namespace hf::app
