// Screenshots of a real level (the shipped LEVEL1) at known moments, drawn into a hidden window
// and checked with tolerances, never pixel by pixel: the start with the character and the first
// enemy on screen and the level labels drawn, and the pause over the level. Needs a display (run
// under xvfb-run); without one every case skips. The PNGs are left in the test temp folder for a
// look.
#if defined(HOLDFIRE_HAS_DESKTOP)

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "app/GameSession.h"
#include "app/SceneListFile.h"
#include "app/SimBot.h"
#include "game/flow/GameManager.h"
#include "game/opponents/Opponent.h"
#include "game/player/PlayerController.h"
#include "game/scenes/ItemPictures.h"
#include "game/services/AdController.h"
#include "game/services/Events.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/DesktopRunner.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/TouchInput.h"
#include "platform/render/PausedOverlay.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneCollector.h"
#include "platform/services/BuildConfig.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"

#include "tests/support/ExampleConfig.h"
#include "tests/support/OffscreenRenderTest.h"
#include "tests/support/Picture.h"

namespace hf::game {
namespace {

using Pixel = const std::uint8_t*;

using test::Picture;

bool Bright(Pixel p) { return p[0] > 190 && p[1] > 190 && p[2] > 190; }
/// The enemies' red shirts, lit or in shade.
bool EnemyRed(Pixel p) { return p[0] > 70 && p[0] > p[1] + 40 && p[0] > p[2] + 40; }
/// The character's blue shirt.
bool PlayerBlue(Pixel p) { return p[2] > 90 && p[2] > p[0] + 50 && p[2] > p[1] + 15; }

UiRect Around(Vec2 centre, float half) { return {centre - Vec2(half), centre + Vec2(half)}; }

/// The window pixel a world point is drawn at (y down), from the collected camera.
Vec2 Project(const RenderScene& scene, Vec3 point, bool* inFront) {
    const RenderCamera& cam = scene.camera;
    const UiViewport& v = scene.viewport;
    const Mat4 view =
        glm::lookAtLH(cam.position, cam.position + cam.rotation * kForward, cam.rotation * kUp);
    const Mat4 projection = glm::perspectiveLH_NO(glm::radians(cam.fieldOfView),
                                                  v.size.x / v.size.y, cam.nearClip, cam.farClip);
    const Vec4 clip = projection * view * Vec4(point, 1.0f);
    *inFront = clip.w > cam.nearClip;
    const Vec2 ndc{clip.x / clip.w, clip.y / clip.w};
    return v.offset + Vec2((ndc.x + 1.0f) * 0.5f * v.size.x, (1.0f - ndc.y) * 0.5f * v.size.y);
}

/// The shipped game on a memory store with the simulated ad network pumped between frames,
/// drawn into a hidden window of 540 x 960 pixels.
class LevelScreens : public test::OffscreenRenderTest {
protected:
    LevelScreens() : OffscreenRenderTest(kWidth, kHeight) {}

    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        OffscreenRenderTest::SetUp();
        if (NotReady()) return;

        // Each test starts the game afresh: no single instance or advert pacing carried over.
        SingleInstances::ResetAll();
        AdController::ResetStatics();
        // Ad units from the example configuration, so the simulated network fills them.
        exampleConfig_.emplace();
        auto scenes = app::ReadSceneListFile(std::string(HOLDFIRE_CONTENT_DIR) + "/scenes.json");
        ASSERT_TRUE(scenes.ok());
        app::GameSessionConfig config;
        config.seed = 1;
        config.contentDir = HOLDFIRE_CONTENT_DIR;
        config.ads.emplace();
        session_ = std::make_unique<app::GameSession>(scenes.scenes, store_, config);
        app::BotSettings bot;
        bot.seed = 1;
        bot_ = std::make_unique<app::SimBot>(bot, world(), &network());
        // From the loader, as a start of the game: it makes the level manager and the ad
        // controller, then opens the saved level (LEVEL1 on a fresh store).
        ASSERT_TRUE(session_->LoadScene(0));
        for (int i = 0; i < 60 * 5 && world().activeScene().name != "LEVEL1"; ++i)
            session_->StepFrame();
        ASSERT_EQ(world().activeScene().name, "LEVEL1");
    }

    void TearDown() override {
        bot_.reset();
        session_.reset();
        exampleConfig_.reset();
        SingleInstances::ResetAll();
        AdController::ResetStatics();
    }

    World& world() { return session_->world(); }
    SimulatedAdNetwork& network() { return *session_->ads(); }
    UiModule& ui() { return world().Module<UiModule>(); }
    TouchInput& touch() { return world().Module<TouchInput>(); }

    /// One frame as the desktop runs it: the window's events through the desktop input, then
    /// the step, at the window's size.
    void Frame(const WindowEvents& events = {}, Vec2 cursor = {}, bool held = false) {
        ui().SetScreenSize(window_->framebufferWidth(), window_->framebufferHeight());
        input_.Apply(events, cursor, held, touch());
        if (!input_.paused()) session_->StepFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// A click with the mouse at `at` through the desktop input: pressed in one frame, released
    /// in the next.
    void Click(Vec2 at) {
        WindowEvents down;
        down.pressed = true;
        Frame(down, at, true);
        WindowEvents up;
        up.released = true;
        Frame(up, at, false);
    }
    /// Lets the steady bot play until `done` holds; false when two game minutes pass first.
    template <class F>
    bool BotPlaysUntil(F done, int maxFrames = 60 * 120) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            ui().SetScreenSize(window_->framebufferWidth(), window_->framebufferHeight());
            bot_->BeforeFrame(static_cast<double>(session_->framesRun()) / 60.0);
            session_->StepFrame();
        }
        return done();
    }
    /// Closes the seven-day reward the first start of the day shows, as a player would.
    void TakeDailyReward() {
        Frames(5);
        for (int i = 0; i < 10; ++i) {
            ui().SetScreenSize(window_->framebufferWidth(), window_->framebufferHeight());
            if (!bot_->ClosePanel()) break;
            Frames(1);
            touch().Release();  // the bot's tap is lifted before the next frame
            Frames(2);
        }
        Frames(30);
    }
    Picture Shoot(const std::string& name, bool paused = false) {
        const int w = window_->framebufferWidth();
        const int h = window_->framebufferHeight();
        collector_.Collect(world(), w, h, scene_, 1.0f / 60.0f);
        if (paused) AddPausedOverlay(scene_, "Click to resume");
        renderer_.Render(scene_, w, h);
        Picture p{w, h, renderer_.ReadPixels(w, h)};
        WritePng(::testing::TempDir() + "level_" + name + ".png", p.width, p.height, p.rgba);
        return p;
    }

    UiRect RectOf(const std::string& name) {
        GameObject* o = world().Find(name);
        if (o == nullptr || o->GetComponent<RectTransform>() == nullptr) return {};
        return ui().ScreenRect(*o->GetComponent<RectTransform>());
    }

    /// How much of the neighbourhood of a world point is drawn in a colour, and whether the
    /// point is in the picture at all.
    template <class F>
    double ShareNear(const Picture& p, Vec3 point, float half, F test) {
        bool inFront = false;
        const Vec2 at = Project(scene_, point, &inFront);
        if (!inFront || at.x < 0 || at.y < 0 || at.x >= static_cast<float>(p.width) ||
            at.y >= static_cast<float>(p.height)) {
            return -1.0;
        }
        return p.Share(Around(at, half), test);
    }

    SceneCollector collector_;
    RenderScene scene_;
    MemoryStore store_;
    std::unique_ptr<app::GameSession> session_;
    std::unique_ptr<app::SimBot> bot_;
    DesktopInput input_;
    std::optional<test::ExampleConfigInstalled> exampleConfig_;
};

TEST_F(LevelScreens, StartShowsTheCharacterTheFirstEnemyAndTheLevelLabels) {
    TakeDailyReward();
    const Picture p = Shoot("start");

    GameObject* player = world().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_GT(
        ShareNear(p, player->transform().position() + Vec3(0.0f, 1.3f, 0.0f), 6.0f, PlayerBlue),
        0.3)
        << "the character's shirt is not where the character stands";
    GameObject* first = world().Find("Enemy0");
    ASSERT_NE(first, nullptr);
    // The shirt, a little above the hips; the enemy is far and small, so the window is too.
    EXPECT_GT(ShareNear(p, first->transform().position() + Vec3(0.0f, 1.3f, 0.0f), 2.0f, EnemyRed),
              0.3);

    // Each level label draws white strokes over the sky inside its rectangle.
    for (const char* name : {"levelCurrentText", "levelNextText"}) {
        GameObject* o = world().Find(name);
        ASSERT_NE(o, nullptr) << name;
        const UiRect r = RectOf(name);
        EXPECT_GT(p.Share(r, Bright), 0.003) << name << " draws nothing legible";
    }
    const Text& current = *world().Find("levelCurrentText")->GetComponent<Text>();
    const Text& next = *world().Find("levelNextText")->GetComponent<Text>();
    EXPECT_EQ(current.text, "1");
    EXPECT_EQ(next.text, "2");
}

TEST_F(LevelScreens, ThePauseDimsTheLevelAndTheRewardedVideoCoversIt) {
    TakeDailyReward();
    const Picture playing = Shoot("playing");

    const Picture paused = Shoot("paused", true);
    EXPECT_LT(paused.MeanBrightness(), playing.MeanBrightness() * 0.7);
    // "Paused" sits across the middle of the game area.
    const float s = ui().scale();
    const UiRect title{Vec2(0.0f, 760.0f * s), Vec2(1080.0f * s, 960.0f * s)};
    EXPECT_GT(paused.Share(title, Bright), 0.03);

    GameManager* gm = GameManager::instance;
    ASSERT_NE(gm, nullptr);
    for (int i = 0; i < 60 * 10 && network().screen().kind == SimulatedAdScreen::Kind::None; ++i) {
        if (i % 60 == 0) gm->RequestRewarded();  // the first video loads a few seconds in
        Frame();
    }
    ASSERT_EQ(network().screen().kind, SimulatedAdScreen::Kind::RewardedVideo);
    Frames(2);
    const Picture advert = Shoot("rewarded");
    // The overlay's near-black backdrop covers the game area above its card, and its title reads.
    const UiRect topBand{Vec2(0.0f), Vec2(static_cast<float>(advert.width), 400.0f * s)};
    EXPECT_GT(
        advert.Share(topBand, [](Pixel px) { return px[0] < 40 && px[1] < 40 && px[2] < 50; }),
        0.9);
    EXPECT_GT(advert.Share(UiRect{Vec2(0.0f, 640.0f * s), Vec2(1080.0f * s, 820.0f * s)}, Bright),
              0.02);
}

// The follow camera frames each enemy in turn: while its stage is played, the current enemy's
// red shirt shows where the enemy stands.
TEST_F(LevelScreens, EachEnemyIsFramedWhileItsStageIsPlayed) {
    TakeDailyReward();
    GameObject* player = world().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    const auto* controller = player->GetComponent<PlayerController>();
    bool seen[3] = {false, false, false};
    int frame = 0;
    const bool won = BotPlaysUntil([&] {
        GameManager* gm = GameManager::instance;
        if (gm == nullptr || gm->gameState != GameState::Play)
            return gm != nullptr && gm->gameState == GameState::Win;
        const Opponent* enemy = controller->enemyTransform.get();
        if (++frame % 10 != 0 || enemy == nullptr || gm->stage < 0 || gm->stage > 2 ||
            seen[gm->stage])
            return false;
        const Picture p = Shoot("stage" + std::to_string(gm->stage));
        seen[gm->stage] = ShareNear(p, enemy->transform().position() + Vec3(0.0f, 1.3f, 0.0f), 2.0f,
                                    EnemyRed) > 0.3;
        return false;
    });
    EXPECT_TRUE(won);
    for (int stage = 0; stage < 3; ++stage) EXPECT_TRUE(seen[stage]) << "enemy of stage " << stage;
}

/// The player's yellow bullets.
bool BulletYellow(Pixel p) { return p[0] > 150 && p[1] > 130 && p[2] < 110; }

TEST_F(LevelScreens, LeaningOutTheShotsAreDrawnInFlightAndHitTheFirstEnemy) {
    TakeDailyReward();
    GameObject* player = world().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    const Opponent* first = player->GetComponent<PlayerController>()->enemyTransform.get();
    ASSERT_NE(first, nullptr);
    const std::int32_t before = first->Health();
    int frame = 0;
    double mostBullet = 0.0;
    const bool hit = BotPlaysUntil(
        [&] {
            if (++frame % 6 == 0 && touch().held()) {
                const Picture p = Shoot("exposed");
                const UiRect all{Vec2(0.0f),
                                 Vec2(static_cast<float>(p.width), static_cast<float>(p.height))};
                mostBullet = std::max(mostBullet, p.Share(all, BulletYellow));
            }
            return first->Health() < before;
        },
        60 * 20);
    EXPECT_TRUE(hit) << "no shot reached the first enemy";
    // A bullet 0.2 across, some metres out, covers a few pixels of the 540 x 960 frame.
    EXPECT_GT(mostBullet, 0.00002) << "no bullet drawn in flight";
}

/// The interface's yellow buttons.
bool ButtonYellow(Pixel p) { return p[0] > 180 && p[1] > 110 && p[2] < 90 && p[0] > p[1]; }

TEST_F(LevelScreens, TheWinButtonIsWhereTheClickGoesAndTheLevelMovesOn) {
    TakeDailyReward();
    auto winButtonReady = [this] {
        GameObject* b = world().Find("win bottom");
        return GameManager::instance != nullptr &&
               GameManager::instance->gameState == GameState::Win && b != nullptr &&
               b->GetComponent<Button>()->IsInteractable();
    };
    ASSERT_TRUE(BotPlaysUntil(winButtonReady)) << "the steady bot did not win LEVEL1";
    touch().Release();  // the bot may still hold its last shot
    Frames(30);
    const Picture p = Shoot("win");
    const UiRect button = RectOf("win bottom");
    ASSERT_GT(button.size().x, 0.0f);
    // The drawn button fills its rectangle (its label aside), and just below it is no button.
    EXPECT_GT(p.Share(button, ButtonYellow), 0.5);
    const UiRect below{Vec2(button.min.x, button.max.y + 4.0f),
                       Vec2(button.max.x, button.max.y + 14.0f)};
    EXPECT_LT(p.Share(below, ButtonYellow), 0.2);

    const std::int32_t level = store_.GetInt("level");
    int clicks = 0;
    // The click leaves the level, so the button may be gone (or another scene's) afterwards.
    const Ref<Button> win = world().Find("win bottom")->GetComponent<Button>();
    win->onClick.Subscribe(this, [&clicks] { ++clicks; });
    Click(button.center());
    if (win) win->onClick.Unsubscribe(this);
    EXPECT_EQ(clicks, 1);
    bool moved = false;
    for (int i = 0; i < 60 * 20 && !moved; ++i) {
        // An interstitial may come first: it closes when it may, as a player would.
        if (network().screen().canClose) network().Close();
        Frame();
        moved = world().activeScene().name != "LEVEL1";
    }
    EXPECT_TRUE(moved) << "the level did not move on";
    EXPECT_EQ(store_.GetInt("level"), level + 1);
}

/// The shop's tile faces: worn green, and the dark slate of an item not yet within reach.
bool WornGreen(Pixel p) { return p[1] > 120 && p[1] > p[0] + 50 && p[1] > p[2] + 40; }
bool TooDearSlate(Pixel p) {
    return p[0] < 80 && p[1] < 80 && p[2] < 90 && p[2] >= p[0] && p[2] + 5 >= p[1];
}

TEST_F(LevelScreens, TheShopDrawsTheWornWeaponGreenAndALockedOneOutOfReachSlate) {
    TakeDailyReward();
    const UiRect shopButton = RectOf("ShopBtn");
    ASSERT_GT(shopButton.size().x, 0.0f);
    Click(shopButton.center());
    Frames(60);
    GameObject* shop = world().FindWithTag("ShopCanvas");
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->activeInHierarchy()) << "the shop button did not open the shop";
    const Picture p = Shoot("shop");
    // On a fresh save at the first level the first weapon is worn and the second needs a later
    // level. The faces are read in the tiles' lower corners, clear of the icon and caption.
    auto corner = [this](const std::string& name) {
        const UiRect r = RectOf(name);
        const Vec2 size = r.size();
        return UiRect{r.min + Vec2(size.x * 0.05f, size.y * 0.05f),
                      r.min + Vec2(size.x * 0.25f, size.y * 0.25f)};
    };
    const UiRect worn = corner("WeaponItem0");
    const UiRect dear = corner("WeaponItem1");
    ASSERT_GT(worn.size().x, 0.0f);
    ASSERT_GT(dear.size().x, 0.0f);
    EXPECT_GT(p.Share(worn, WornGreen), 0.6);
    EXPECT_LT(p.Share(dear, WornGreen), 0.05);
    EXPECT_GT(p.Share(dear, TooDearSlate), 0.6);

    // Each tile shows its own item's picture: where the item's cell is opaque, the screen shows
    // the cell's colours, and those of the next weapon's cell match far less.
    GameObject* tile = world().Find("WeaponItem1");
    ASSERT_NE(tile, nullptr);
    Transform* pictureAt = tile->transform().Find("Picture");
    ASSERT_NE(pictureAt, nullptr);
    const int cell = ItemPictures::CellOf(world(), ItemPicture::Weapon, 1);
    ASSERT_GE(cell, 0);
    EXPECT_EQ(pictureAt->gameObject().GetComponent<Image>()->picture, cell);
    const PictureAtlas& atlas = renderer_.pictures();
    ASSERT_TRUE(atlas.Has(cell + 1)) << "the pictures were not drawn";
    const UiRect box = ui().ScreenRect(*pictureAt->gameObject().GetComponent<RectTransform>());
    const float side = std::min(box.size().x, box.size().y);
    const Vec2 square = box.center() - Vec2(0.5f * side);
    auto matches = [&](int c) {
        int opaque = 0, same = 0;
        for (int j = 0; j < 32; ++j) {
            for (int i = 0; i < 32; ++i) {
                const int x = (i * PictureAtlas::kCell + PictureAtlas::kCell / 2) / 32;
                const int y = (j * PictureAtlas::kCell + PictureAtlas::kCell / 2) / 32;
                const std::uint8_t* texel = CellPixel(c, x, y);
                if (texel[3] < 250) continue;
                ++opaque;
                const Vec2 at = square + Vec2((static_cast<float>(i) + 0.5f) / 32.0f,
                                              (static_cast<float>(j) + 0.5f) / 32.0f) *
                                             side;
                const Pixel s = p.At(static_cast<int>(at.x), static_cast<int>(at.y));
                bool close = true;
                for (int k = 0; k < 3; ++k) close = close && std::abs(s[k] - texel[k]) < 40;
                same += close ? 1 : 0;
            }
        }
        return opaque > 0 ? static_cast<double>(same) / opaque : 0.0;
    };
    EXPECT_GT(matches(cell), 0.7);
    EXPECT_LT(matches(cell + 1), matches(cell) - 0.3);
}

}  // namespace
}  // namespace hf::game

#endif  // HOLDFIRE_HAS_DESKTOP
