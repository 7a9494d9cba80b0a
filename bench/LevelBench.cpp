// Whole levels: one frame of a normal level in mid-fight, and a whole normal level played by the
// steady bot from the loader to the next scene. The budget: at least 500 game seconds simulated
// per wall second (the "game_s_per_s" counter).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/LevelRecorder.h"
#include "app/SceneListFile.h"
#include "app/SimBot.h"
#include "game/flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/engine/SingleInstance.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/store/MemoryStore.h"

namespace {

using hf::app::GameSession;

/// The shipped game headless with the steady bot at the finger.
struct BenchGame {
    explicit BenchGame(std::uint64_t seed) {
        hf::SingleInstances::ResetAll();
        hf::Log::SetStderrEnabled(false);
        auto scenes =
            hf::app::ReadSceneListFile(std::string(HOLDFIRE_CONTENT_DIR) + "/scenes.json").scenes;
        hf::app::GameSessionConfig config;
        config.seed = seed;
        config.contentDir = HOLDFIRE_CONTENT_DIR;
        config.ads.emplace();
        runner = std::make_unique<GameSession>(std::move(scenes), store, config);
        hf::app::BotSettings settings;
        settings.seed = seed;
        bot = std::make_unique<hf::app::SimBot>(settings, runner->world(), runner->ads());
        recorder = std::make_unique<hf::app::LevelRecorder>(runner->world(), store, 600.0);
    }
    ~BenchGame() {
        recorder.reset();
        bot.reset();
        runner.reset();
        hf::SingleInstances::ResetAll();
    }
    void Frame() {
        bot->BeforeFrame(static_cast<double>(runner->framesRun()) / 60.0);
        runner->StepFrame();
        recorder->AfterFrame();
    }

    hf::MemoryStore store;
    std::unique_ptr<GameSession> runner;
    std::unique_ptr<hf::app::SimBot> bot;
    std::unique_ptr<hf::app::LevelRecorder> recorder;
};

void BM_LevelFrameMidFight(benchmark::State& state) {
    BenchGame game(1);
    game.runner->LoadScene(0);
    // Through the loader and into the first stage's shooting.
    while (hf::game::GameManager::instance == nullptr ||
           game.runner->world().activeScene().buildIndex != 1 || game.runner->gameSeconds() < 8.0) {
        game.Frame();
    }
    const double startGame = game.runner->gameSeconds();
    for (auto _ : state) game.Frame();
    state.counters["game_s_per_s"] =
        benchmark::Counter(game.runner->gameSeconds() - startGame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelFrameMidFight)->Unit(benchmark::kMicrosecond);

void BM_WholeNormalLevelSteadyBot(benchmark::State& state) {
    double gameSeconds = 0.0;
    for (auto _ : state) {
        BenchGame game(1);
        game.runner->LoadScene(0);
        while (game.recorder->records().empty() && game.runner->framesRun() < 60 * 600) {
            game.Frame();
        }
        gameSeconds += game.runner->gameSeconds();
        benchmark::DoNotOptimize(game.recorder->records().size());
    }
    state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeNormalLevelSteadyBot)->Unit(benchmark::kMillisecond);

}  // namespace
