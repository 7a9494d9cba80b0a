// The interface's draw list: one frame of the level's screen and of the open shop turned into
// the triangle batch, as the renderer does before its one interface draw (CPU only, no GL), and
// the same frame's texts alone (their layouts, no vertices). The world stands still while it is
// timed, so every frame shows the same texts: "kept" reuses their layouts as the renderer does,
// "relaid" forgets them before each frame and so fits and places every text again, the cost of
// a frame whose texts all changed.

#include <benchmark/benchmark.h>

#include <memory>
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
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/UiModule.h"

namespace {

using hf::app::GameSession;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

/// The shipped game headless with an idle finger, brought to the first level's start.
struct InterfaceScreen {
    InterfaceScreen() {
        hf::SingleInstances::ResetAll();
        hf::Log::SetStderrEnabled(false);
        auto scenes =
            hf::app::ReadSceneListFile(std::string(HOLDFIRE_CONTENT_DIR) + "/scenes.json").scenes;
        hf::app::GameSessionConfig config;
        config.seed = 1;
        config.contentDir = HOLDFIRE_CONTENT_DIR;
        config.ads.emplace();
        config.autoCloseAdverts = true;
        session = std::make_unique<GameSession>(std::move(scenes), store, config);
        hf::app::BotSettings idle;
        idle.kind = hf::app::BotKind::Idle;
        finger = std::make_unique<hf::app::SimBot>(idle, session->world(), session->ads());
        font.LoadFile(hf::FontAtlas::kDefaultFontPath);
        session->LoadScene(0);
        while (hf::game::GameManager::instance == nullptr ||
               session->world().activeScene().buildIndex != 1) {
            Frames(1);
        }
        // The day's reward comes up a little after the level opens; take it.
        Frames(45);
        for (int i = 0; i < 10 && finger->ClosePanel(); ++i) Frames(3);
        Frames(30);
    }
    ~InterfaceScreen() {
        finger.reset();
        session.reset();
        hf::SingleInstances::ResetAll();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            session->world().Module<hf::UiModule>().SetScreenSize(kWidth, kHeight);
            finger->BeforeFrame(static_cast<double>(session->framesRun()) / 60.0);
            session->StepFrame();
        }
    }
    bool OpenShop() {
        hf::GameObject* shop = session->world().FindWithTag(hf::game::tags::ShopButton);
        if (shop == nullptr || !finger->Tap(shop->name())) return false;
        Frames(150);
        // The outfits tab: a price under every item.
        if (!finger->Tap("TabOutfits")) return false;
        Frames(40);
        return true;
    }
    void Collect() { collector.Collect(session->world(), kWidth, kHeight, scene); }

    hf::MemoryStore store;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<hf::app::SimBot> finger;
    hf::FontAtlas font;
    hf::SpriteAtlas sprites;
    hf::SceneCollector collector;
    hf::RenderScene scene;
};

/// One interface frame into the batch.
void BatchFrame(hf::UiBatch& batch, const InterfaceScreen& screen) {
    batch.Clear();
    for (const hf::UiElement& e : screen.scene.ui) batch.Add(e, screen.font, &screen.sprites);
    benchmark::DoNotOptimize(batch.vertices().data());
}

enum class Texts { Kept, Relaid };
enum class Part { Batch, TextsOnly };

/// The frame's texts looked up as the batch does, without building their vertices.
void TextsFrame(hf::TextLayoutCache& cache, const InterfaceScreen& screen) {
    cache.BeginFrame();
    for (const hf::UiElement& e : screen.scene.ui) {
        if (e.kind == hf::UiElement::Kind::Text)
            benchmark::DoNotOptimize(cache.Next(e, screen.font));
    }
}

void Run(benchmark::State& state, bool shop, Texts texts, Part part = Part::Batch) {
    InterfaceScreen screen;
    if (shop && !screen.OpenShop()) {
        state.SkipWithError("the shop did not open");
        return;
    }
    screen.Collect();
    int count = 0;
    for (const hf::UiElement& e : screen.scene.ui) count += e.kind == hf::UiElement::Kind::Text;
    hf::UiBatch batch;
    auto frame = [&] {
        if (part == Part::Batch) {
            BatchFrame(batch, screen);
        } else {
            TextsFrame(batch.texts(), screen);
        }
    };
    frame();
    int fitted = 0;
    for (auto _ : state) {
        if (texts == Texts::Relaid) batch.texts().Invalidate();
        frame();
        fitted += batch.texts().work().fitted;
    }
    state.counters["texts"] = count;
    state.counters["fitted_per_frame"] =
        benchmark::Counter(fitted, benchmark::Counter::kAvgIterations);
}

void BM_InterfaceFrameLevel(benchmark::State& state, Texts texts) { Run(state, false, texts); }
BENCHMARK_CAPTURE(BM_InterfaceFrameLevel, kept, Texts::Kept)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_InterfaceFrameLevel, relaid, Texts::Relaid)->Unit(benchmark::kMicrosecond);

void BM_InterfaceFrameShop(benchmark::State& state, Texts texts) { Run(state, true, texts); }
BENCHMARK_CAPTURE(BM_InterfaceFrameShop, kept, Texts::Kept)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_InterfaceFrameShop, relaid, Texts::Relaid)->Unit(benchmark::kMicrosecond);

void BM_InterfaceTextsShop(benchmark::State& state, Texts texts) {
    Run(state, true, texts, Part::TextsOnly);
}
BENCHMARK_CAPTURE(BM_InterfaceTextsShop, kept, Texts::Kept)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_InterfaceTextsShop, relaid, Texts::Relaid)->Unit(benchmark::kMicrosecond);

}  // namespace
