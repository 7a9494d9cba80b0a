// A steady frame of a level in mid-fight allocates nothing: the game runs at a fixed budget per
// frame, and the heap is the easiest place to lose it. This file replaces the global operator
// new for the whole test binary; it only counts while `gCounting` is set, so every other test
// pays one branch per allocation.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "app/GameSession.h"
#include "app/SceneListFile.h"
#include "app/SimBot.h"
#include "game/flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/engine/SingleInstance.h"
#include "platform/store/MemoryStore.h"

namespace {
bool gCounting = false;
long gAllocations = 0;

void* Allocate(std::size_t size) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace hf::app {
namespace {

/// The shipped game headless, with the steady bot at the finger.
struct ShippedGame {
    ShippedGame() {
        SingleInstances::ResetAll();
        Log::SetStderrEnabled(false);
        auto scenes = ReadSceneListFile(std::string(HOLDFIRE_CONTENT_DIR) + "/scenes.json").scenes;
        GameSessionConfig config;
        config.seed = 1;
        config.contentDir = HOLDFIRE_CONTENT_DIR;
        config.ads.emplace();
        runner = std::make_unique<GameSession>(std::move(scenes), store, config);
        BotSettings settings;
        settings.seed = 1;
        bot = std::make_unique<SimBot>(settings, runner->world(), runner->ads());
    }
    ~ShippedGame() {
        bot.reset();
        runner.reset();
        SingleInstances::ResetAll();
        Log::SetStderrEnabled(true);
    }
    void Frame() {
        bot->BeforeFrame(static_cast<double>(runner->framesRun()) / 60.0);
        runner->StepFrame();
    }

    MemoryStore store;
    std::unique_ptr<GameSession> runner;
    std::unique_ptr<SimBot> bot;
};

TEST(FrameAllocation, MidFightFramesOfTheFirstLevelAllocateNothing) {
    ShippedGame game;
    game.runner->LoadScene(0);
    // Through the loader and into the first stage's shooting; the first frames of the fight
    // fill the pools and lists that it reuses from then on.
    while (game::GameManager::instance == nullptr ||
           game.runner->world().activeScene().buildIndex != 1 || game.runner->gameSeconds() < 9.0) {
        game.Frame();
        ASSERT_LT(game.runner->framesRun(), 60 * 60) << "the first level never began";
    }
    const int startScene = game.runner->world().activeScene().buildIndex;
    const double fightStart = game.runner->gameSeconds();

    gCounting = true;
    for (int frame = 0; frame < 240; ++frame) game.Frame();
    gCounting = false;

    ASSERT_EQ(game.runner->world().activeScene().buildIndex, startScene) << "the level ended early";
    EXPECT_GT(game.runner->gameSeconds(), fightStart + 3.5);
    EXPECT_EQ(gAllocations, 0) << "heap allocations during 240 mid-fight frames";
}

}  // namespace
}  // namespace hf::app
