// The banner never covers a button: while the game plays its first levels (with the shop, the
// daily quest, rewarded claims and the chest room), every frame that shows the banner is checked
// at each supported screen size against every button then on screen.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/LevelRecorder.h"
#include "app/SceneListFile.h"
#include "app/SimBot.h"
#include "game/services/AdController.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SingleInstance.h"
#include "platform/render/AdOverlay.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"

#include "tests/support/ExampleConfig.h"

namespace hf::game {
namespace {

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

struct ScreenSize {
    int w, h;
    ScreenInsets safe;
};
// The last is a tall phone with a notch and a home bar: the banner sits inside its safe area.
const ScreenSize kSupportedSizes[] = {
    {360, 640, {}}, {540, 960, {}}, {1080, 2400, {}}, {1080, 2400, {0.0f, 90.0f, 0.0f, 60.0f}}};

class BannerPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        SingleInstances::ResetAll();
        AdController::ResetStatics();
        Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        SingleInstances::ResetAll();
        AdController::ResetStatics();
    }
};

/// What one played stretch showed with the banner.
struct BannerWatch {
    std::size_t levels = 0;
    int bannerFrames = 0;
    std::set<std::string> besideTheBanner;  // buttons on screen with the banner
    std::set<std::string> covered;          // "name at WxH"
};

/// A fresh game played by `bot` until `levels` levels have been left; each frame that shows the
/// banner checks every button on screen at every supported size.
BannerWatch Watch(app::BotSettings bot, std::size_t levels) {
    auto scenes = app::ReadSceneListFile(std::string(HOLDFIRE_CONTENT_DIR) + "/scenes.json");
    EXPECT_TRUE(scenes.ok());
    MemoryStore store;
    app::GameSessionConfig sessionConfig;
    sessionConfig.seed = bot.seed;
    sessionConfig.contentDir = HOLDFIRE_CONTENT_DIR;
    sessionConfig.ads.emplace();
    app::GameSession session(scenes.scenes, store, sessionConfig);
    SimulatedAdNetwork& network = *session.ads();
    app::SimBot player(bot, session.world(), &network);
    app::LevelRecorder recorder(session.world(), store, 600.0);
    World& world = session.world();
    UiModule& ui = world.Module<UiModule>();

    BannerWatch watch;
    std::vector<Button*> buttons;
    EXPECT_TRUE(session.LoadScene(0));
    for (int frame = 0; frame < 60 * 60 * 10 && recorder.records().size() < levels; ++frame) {
        player.BeforeFrame(static_cast<double>(session.framesRun()) / 60.0);
        session.StepFrame();
        recorder.AfterFrame();
        if (!network.banner().visible) continue;
        ++watch.bannerFrames;
        const int keptWidth = ui.screenWidth(), keptHeight = ui.screenHeight();
        world.FindObjectsOfType<Button>(buttons);
        for (const ScreenSize s : kSupportedSizes) {
            ui.SetScreenSize(s.w, s.h, s.safe);
            const UiRect banner = AdBannerRect(network.banner(), UiViewport::Fit(s.w, s.h, s.safe));
            for (const Button* button : buttons) {
                const RectTransform* rect = button->gameObject().GetComponent<RectTransform>();
                if (rect == nullptr) continue;
                const std::string& name = button->gameObject().name();
                watch.besideTheBanner.insert(name);
                if (Overlap(ui.ScreenRect(*rect), banner)) {
                    watch.covered.insert(name + " at " + std::to_string(s.w) + "x" +
                                         std::to_string(s.h) +
                                         (s.safe == ScreenInsets{} ? "" : " with insets"));
                }
            }
        }
        ui.SetScreenSize(keptWidth, keptHeight);
    }
    watch.levels = recorder.records().size();
    return watch;
}

TEST_F(BannerPlacement, NoButtonOnScreenIsEverUnderTheBanner) {
    test::ExampleConfigInstalled config;
    struct Case {
        const char* what;
        app::BotKind kind;
        std::size_t levels;
        const char* mustSee;  // a button that shares the screen with the banner in this run
    };
    // Six levels take in the win panel, the shop, the daily quest, the rewarded claim, the first
    // chest room and the first boss; a finger that never lets go meets the second chance and the
    // lose panel.
    const Case cases[] = {
        {"steady play", app::BotKind::Steady, 6, "win bottom"},
        {"always exposed", app::BotKind::Hold, 2, "NoThanks"},
    };
    for (const Case& c : cases) {
        SingleInstances::ResetAll();
        AdController::ResetStatics();
        app::BotSettings bot;
        bot.kind = c.kind;
        bot.seed = 3;
        bot.revive = true;
        bot.claim = true;
        bot.daily = true;
        bot.shop = app::ShopMode::Greedy;
        const BannerWatch watch = Watch(bot, c.levels);
        EXPECT_EQ(watch.levels, c.levels) << c.what;
        EXPECT_GT(watch.bannerFrames, 60 * 10) << c.what << ": the banner showed during play";
        EXPECT_EQ(watch.besideTheBanner.count(c.mustSee), 1u) << c.what;
        for (const std::string& covered : watch.covered) {
            ADD_FAILURE() << c.what << ": the banner covers " << covered;
        }
    }
}

}  // namespace
}  // namespace hf::game
