// A steady frame of a level in mid-fight, or of the open shop, allocates nothing, from the
// world's step to the interface's triangle batch: the game runs at a fixed budget per frame, and
// the heap is the easiest place to lose it. This file replaces the global operator
// new for the whole test binary (under the address sanitizer it hooks the sanitizer's allocator
// instead); it only counts while `gCounting` is set, so every other test pays one branch per
// allocation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "app/GameSession.h"
#include "app/SceneListFile.h"
#include "app/SimBot.h"
#include "game/flow/GameManager.h"
#include "game/flow/Tags.h"
#include "platform/core/Log.h"
#include "platform/engine/SingleInstance.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/SceneCollector.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/UiBatch.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/UiModule.h"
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

constexpr int kWidth = 540;
constexpr int kHeight = 960;

/// The shipped game headless with a bot at the finger. Each frame is also drawn as far as the
/// renderer goes on the CPU: collected from the world and turned into the interface's batch.
struct ShippedGame {
    explicit ShippedGame(BotKind kind) {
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
        settings.kind = kind;
        bot = std::make_unique<SimBot>(settings, runner->world(), runner->ads());
        font.LoadFile(FontAtlas::kDefaultFontPath);
    }
    ~ShippedGame() {
        bot.reset();
        runner.reset();
        SingleInstances::ResetAll();
        Log::SetStderrEnabled(true);
    }
    void Frame() {
        runner->world().Module<UiModule>().SetScreenSize(kWidth, kHeight);
        bot->BeforeFrame(static_cast<double>(runner->framesRun()) / 60.0);
        runner->StepFrame();
        collector.Collect(runner->world(), kWidth, kHeight, scene, 1.0f / 60.0f);
        batch.Clear();
        for (const UiElement& e : scene.ui) batch.Add(e, font, &sprites);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Frames until the first level runs.
    void IntoTheFirstLevel() {
        runner->LoadScene(0);
        while (game::GameManager::instance == nullptr ||
               runner->world().activeScene().buildIndex != 1) {
            Frame();
            ASSERT_LT(runner->framesRun(), 60 * 60) << "the first level never began";
        }
    }
    /// The longest text of the last frame, in bytes: past the string's own small buffer, a text
    /// copied into a fresh string each frame would allocate.
    std::size_t LongestText() const {
        std::size_t longest = 0;
        for (const UiElement& e : scene.ui) {
            if (e.kind == UiElement::Kind::Text) longest = std::max(longest, e.text.size());
        }
        return longest;
    }
    /// Heap allocations during `n` frames.
    long AllocationsIn(int n) {
        gAllocations = 0;
        gCounting = true;
        Frames(n);
        gCounting = false;
        return gAllocations;
    }

    MemoryStore store;
    std::unique_ptr<GameSession> runner;
    std::unique_ptr<SimBot> bot;
    FontAtlas font;
    SpriteAtlas sprites;
    SceneCollector collector;
    RenderScene scene;
    UiBatch batch;
};

/// Longer than any text the standard library keeps without a heap buffer.
constexpr std::size_t kLongText = 16;

TEST(FrameAllocation, MidFightFramesOfTheFirstLevelAllocateNothing) {
    ASSERT_TRUE(gHooksInstalled) << "no allocation counter in this build";
    ShippedGame game(BotKind::Steady);
    game.IntoTheFirstLevel();
    // Into the first stage's shooting; the first frames of the fight fill the pools and lists
    // that it reuses from then on.
    while (game.runner->gameSeconds() < 9.0) game.Frame();
    const int startScene = game.runner->world().activeScene().buildIndex;
    const double fightStart = game.runner->gameSeconds();
    ASSERT_GE(game.LongestText(), kLongText) << "no long text on the level's screen";

    const long allocations = game.AllocationsIn(240);

    ASSERT_EQ(game.runner->world().activeScene().buildIndex, startScene) << "the level ended early";
    EXPECT_GT(game.runner->gameSeconds(), fightStart + 3.5);
    EXPECT_GT(game.batch.vertices().size(), 0u);
    EXPECT_EQ(allocations, 0) << "heap allocations during 240 mid-fight frames";
}

TEST(FrameAllocation, FramesOfTheOpenShopAllocateNothing) {
    ASSERT_TRUE(gHooksInstalled) << "no allocation counter in this build";
    ShippedGame game(BotKind::Idle);
    game.IntoTheFirstLevel();
    // The day's reward comes up a little after the level opens; take it.
    game.Frames(45);
    for (int i = 0; i < 10 && game.bot->ClosePanel(); ++i) game.Frames(3);
    game.Frames(30);
    const GameObject* shop = game.runner->world().FindWithTag(game::tags::ShopButton);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(game.bot->Tap(shop->name()));
    // The shop opens and settles: its tweens end, every row is laid out once and the level
    // behind it fills its pools.
    game.Frames(150);
    // The outfits tab: a picture and a price under every item.
    ASSERT_TRUE(game.bot->Tap("TabOutfits"));
    game.Frames(160);

    EXPECT_EQ(game.AllocationsIn(120), 0) << "heap allocations during 120 frames of the shop";
}

}  // namespace
}  // namespace hf::app
