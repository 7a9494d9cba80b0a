// A steady frame of a level in mid-fight allocates nothing: the game runs at a fixed budget per
// frame, and the heap is the easiest place to lose it. This file replaces the global operator
// new for the whole test binary (under the address sanitizer it hooks the sanitizer's allocator
// instead); it only counts while `gCounting` is set, so every other test pays one branch per
// allocation.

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
#include "tests/support/LogExpectations.h"

namespace {
bool gCounting = false;
long gAllocations = 0;
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer the binary keeps the sanitizer's own operator new, so its checks of
// mismatched new and delete stay on for every test (and for the libraries the tests load, which
// allocate with forms a replacement here would have to match one by one); the sanitizer's
// allocation hook counts instead, malloc included.
// The sanitizer runtime's own entry point (g++ ships no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));

namespace {
void CountAllocation(const volatile void*, std::size_t) {
    if (gCounting) ++gAllocations;
}
void IgnoreFree(const volatile void*) {}
const bool gHooksInstalled =
    __sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreFree) != 0;
}  // namespace
#else
namespace {
const bool gHooksInstalled = true;  // the operators below count

void* Allocate(std::size_t size) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* AllocateOrNull(std::size_t size) noexcept {
    if (gCounting) ++gAllocations;
    return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

// Every form that pairs with the deletes below is replaced, so nothing allocated through one of
// the library's own forms is ever handed to std::free.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#endif

namespace hf::app {
namespace {

/// The shipped game headless, with the steady bot at the finger.
struct ShippedGame {
    ShippedGame() {
        SingleInstances::ResetAll();
        Log::SetStderrEnabled(false);
        // Built without the build's ad-unit identifiers, so the adverts are off.
        test::AllowLogLine(LogLevel::Warning, "no valid ad-unit identifiers configured");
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
    ASSERT_TRUE(gHooksInstalled) << "no allocation counter in this build";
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
