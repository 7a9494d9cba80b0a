#include "app/GameSession.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/ContentFiles.h"
#include "app/SoundsFile.h"
#include "game/flow/SceneKinds.h"
#include "game/presentation/GameAudio.h"
#include "game/scenes/SceneBuilder.h"
#include "game/services/Events.h"
#include "platform/core/Log.h"
#include "platform/services/BuildConfig.h"
#include "platform/store/KeyValueStore.h"

namespace hf::app {

namespace {

void InstallBuildValues(BuildValues values) {
    if (values == BuildValues::Unchanged) return;
    namespace fs = std::filesystem;
    const fs::path dir = (fs::path(HOLDFIRE_CONTENT_DIR) / ".." / "config").lexically_normal();
    const fs::path real = dir / "holdfire.conf";
    std::error_code ec;
    const fs::path path = values == BuildValues::ConfigFolder && fs::exists(real, ec)
                              ? real
                              : dir / "holdfire.conf.example";
    BuildConfig::Install(BuildConfig::Load(path.string(), game::Events::AttributionEventNames()));
}

}  // namespace

GameSession::GameSession(SceneList scenes, KeyValueStore& store, const GameSessionConfig& config)
    : clock_(config.startTime), random_(config.seed) {
    InstallBuildValues(config.buildValues);
    if (config.ads) network_ = std::make_unique<SimulatedAdNetwork>(*config.ads);
    if (!config.eventsPath.empty()) {
        outbox_ = std::make_unique<AnalyticsOutbox>(
            config.eventsPath, [this] { return clock_.UniversalSeconds(); }, config.sessionName);
    }

    Services services;
    services.store = &store;
    services.clock = config.deviceServices ? static_cast<WallClock*>(&deviceClock_) : &clock_;
    services.random = config.deviceServices ? static_cast<RandomSource*>(&deviceRandom_) : &random_;
    services.reachability = &reachability_;
    services.screenshot = config.screenshot;
    services.ads = network_.get();
    services.analytics = outbox_.get();
    services.attribution = outbox_.get();
    services.audio = &mixer_;
    services.FillDefaults();
    world_ = std::make_unique<World>(services);
    world_->SetSceneList(std::move(scenes));
    // Every scene of the list is built by the game's scene builder.
    world_->SetSceneBuilder([](World& w, const SceneInfo& scene) { game::BuildScene(w, scene); });
    if (!config.contentDir.empty()) {
        contentProblems_ = InstallContent(*world_, config.contentDir);
        contentProblems_ += InstallSounds(mixer_, config.contentDir);
    }
    game::GameAudio::Install(*world_);
    if (!config.audioOutPath.empty()) {
        wav_ = std::make_unique<WavWriter>(config.audioOutPath, mixer_.sampleRate());
        // A frame's worth and then some, so a long frame is still rendered without allocating.
        wavFrame_.resize(static_cast<std::size_t>(mixer_.sampleRate()) * 2);
    }

    if (network_) {
        // Between frames the network delivers its notices on the frame clock.
        const bool autoClose = config.autoCloseAdverts;
        world_->endOfFrame.Subscribe(network_.get(), [this, autoClose] {
            network_->Pump(clock_.UniversalSeconds());
            const SimulatedAdScreen screen = network_->screen();
            if (autoClose && screen.kind != SimulatedAdScreen::Kind::RewardedVideo &&
                screen.canClose) {
                network_->Close();
            }
        });
    }
}

GameSession::~GameSession() = default;

bool GameSession::LoadScene(int buildIndex) { return world_->LoadScene(buildIndex); }

bool GameSession::LoadScene(std::string_view name) { return world_->LoadScene(name); }

bool GameSession::StartAt(int buildIndex) {
    const SceneInfo* scene = world_->sceneList().ByIndex(buildIndex);
    if (scene != nullptr && scene->kind != game::scenekind::Loader) {
        for (const SceneInfo& s : world_->sceneList().scenes()) {
            if (s.kind != game::scenekind::Loader) continue;
            // Outside a frame both loads happen at once: the loader's objects wake, the ones
            // that outlive a scene load stay, and its opening timer goes with its scene.
            world_->LoadScene(s.buildIndex);
            break;
        }
    }
    return world_->LoadScene(buildIndex);
}

void GameSession::StepFrame() { StepFrame(kFrameSeconds); }

void GameSession::StepFrame(float wallSeconds) {
    world_->Step(wallSeconds);
    // Between frames: writes the storage refused earlier get their next try here.
    if (KeyValueStore* store = world_->services().store) store->RetryWrites();
    ++frames_;
    RenderAudio(wallSeconds);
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

void GameSession::StepPaused(float wallSeconds) {
    const bool was = mixer_.paused();
    mixer_.SetPaused(true);
    RenderAudio(wallSeconds);
    mixer_.SetPaused(was);
}

void GameSession::RenderAudio(float wallSeconds) {
    if (!wav_) return;
    if (std::isfinite(wallSeconds) && wallSeconds > 0.0f) audioSeconds_ += wallSeconds;
    // Whole sample frames on the frames' running total, so rounding never drifts.
    const auto target = static_cast<std::int64_t>(
        std::llround(audioSeconds_ * static_cast<double>(mixer_.sampleRate())));
    std::int64_t left = target - audioFrames_;
    const auto chunk = static_cast<std::int64_t>(wavFrame_.size() / 2);
    while (left > 0) {
        const std::int64_t n = std::min(left, chunk);
        mixer_.Mix(wavFrame_.data(), static_cast<std::size_t>(n));
        wav_->Write(wavFrame_.data(), static_cast<std::size_t>(n));
        left -= n;
        audioFrames_ += n;
    }
}

void GameSession::RunFrames(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) StepFrame();
}

void GameSession::RunGameSeconds(double gameSeconds, std::int64_t maxFrames) {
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
