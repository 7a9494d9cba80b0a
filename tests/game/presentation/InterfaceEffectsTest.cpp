// The settings button animation, the idle button shake, the banner frame and the bottom image
// button, stepped frame by frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/presentation/BannerBackground.h"
#include "game/presentation/BannerFrame.h"
#include "game/presentation/ButtonShakeEffect.h"
#include "game/presentation/SettingsButtonController.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/TouchInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiModule.h"
#include "tests/support/GameWorldFixture.h"

namespace hf::game {
namespace {

// Steps four small interface components by hand and checks what they show, log or tell their
// Animator. Time moves only through World::Step, one kFrame at a time, so 60 steps make one game
// second. The settings, shake and image button tests build a bare World, while the banner frame
// test loads a level because it raises its event through GameManager::instance.
constexpr float kFrame = 1.0f / 60.0f;

TEST(SettingsButtonControllerTest, ThreeClicksLeaveBothParametersTrue) {
    World world;
    GameObject& o = world.CreateObject("Settings");
    auto& anim = o.AddComponent<Animator>();
    auto& settings = o.AddComponent<SettingsButtonController>();
    settings.anim = &anim;
    const std::vector<bool> expected = {true, false, true};
    for (bool open : expected) {
        settings.OnClickSettingsButton();
        EXPECT_EQ(settings.isOpen, open);
        EXPECT_EQ(anim.GetBool("isOpen"), open);
        EXPECT_EQ(anim.GetBool("isDown"), open);
    }
}

/// The "Start" parameter sampled once per game second, half a second into each.
std::string ShakeTrace(World& world, const Animator& anim, int seconds) {
    // Each character is read after 30 of its 60 steps, at 0.5 s, 1.5 s and so on, half a second
    // away from any change on a whole second. The world is not reset, so a later trace goes on
    // from where the last one ended.
    std::string out;
    for (int s = 0; s < seconds; ++s) {
        for (int f = 0; f < 30; ++f) world.Step(kFrame);
        out += anim.GetBool("Start") ? "S" : "-";
        for (int f = 0; f < 30; ++f) world.Step(kFrame);
    }
    return out;
}

TEST(ButtonShakeEffectTest, ShakesOneSecondInFourFromTheFirstEnablingAndStopsWhenHidden) {
    World world;
    GameObject& o = world.CreateObject("ShopBtn");
    o.AddComponent<Button>();
    auto& anim = o.AddComponent<Animator>();
    o.AddComponent<ButtonShakeEffect>();
    EXPECT_EQ(ShakeTrace(world, anim, 9), "-S---S---");
    o.SetActive(false);
    // Positions 1 and 5 shook, so 9 would be next, just where the hidden trace begins. Clearing
    // the parameter means an S there can only come from a new write.
    anim.SetBool("Start", false);
    EXPECT_EQ(ShakeTrace(world, anim, 4), "----");
    o.SetActive(true);
    EXPECT_EQ(ShakeTrace(world, anim, 4), "-S--") << "starts over when shown again";
}

TEST(ButtonShakeEffectTest, ANonInteractableButtonDoesNotShake) {
    World world;
    GameObject& o = world.CreateObject("ShopBtn");
    {
        World::BuildScope scope(world);
        // Set before the effect is added, so the effect never meets an interactable button.
        o.AddComponent<Button>().interactable = false;
        o.AddComponent<Animator>();
        o.AddComponent<ButtonShakeEffect>();
    }
    EXPECT_EQ(ShakeTrace(world, *o.GetComponent<Animator>(), 5), "-----");
}

class BannerFrameTest : public test::GameWorldFixture {};

TEST_F(BannerFrameTest, ShownExactlyWhileTheBannerIsReportedLoaded) {
    Load(1);
    world->Step(kFrame);
    GameManager* gm = GameManager::instance;
    ASSERT_NE(gm, nullptr);
    GameObject& frame = world->CreateObject("Frame");
    // Hidden first, so that only the raised event can account for the frame showing.
    frame.SetActive(false);
    auto& banner = world->CreateObject("BannerFrame").AddComponent<BannerFrame>();
    banner.bannerFrame = &frame.transform();
    world->Step(kFrame);
    gm->OnBannerShow.Raise(true);
    EXPECT_TRUE(frame.activeSelf());
    gm->OnBannerShow.Raise(false);  // a failure after the load
    EXPECT_FALSE(frame.activeSelf());
    banner.SetEnabled(false);
    gm->OnBannerShow.Raise(true);
    EXPECT_FALSE(frame.activeSelf()) << "unsubscribed when disabled";
}

TEST(BannerBackgroundTest, CoversRows1850To1900OfA1920ScreenAndLogsAClick) {
    World world;
    UiModule& ui = world.Module<UiModule>();
    ui.SetScreenSize(1080, 1920);
    auto& button = world.CreateObject("BannerBackground").AddComponent<BannerBackground>();
    // Must exist before the first step, which is where the line with the screen height is logged.
    LogCapture log;
    world.Step(kFrame);
    EXPECT_TRUE(log.Contains("1920"));
    const UiRect r = button.ButtonRect();
    EXPECT_FLOAT_EQ(r.min.y, 1850.0f);
    EXPECT_FLOAT_EQ(r.max.y, 1900.0f);
    EXPECT_FLOAT_EQ(r.max.x, 1080.0f);
    ASSERT_EQ(ui.overlay().commands().size(), 1u);

    // Press and release both come before the step, so one frame handles the whole tap. Screen y
    // grows downwards: 1800 is 50 pixels above the button's top edge, and 1875 is its middle.
    TouchInput& touch = world.Module<TouchInput>();
    touch.Press({500.0f, 1800.0f});  // above it
    touch.Release();
    world.Step(kFrame);
    EXPECT_FALSE(log.Contains("Clicked the button with an image"));
    touch.Press({500.0f, 1875.0f});
    touch.Release();
    world.Step(kFrame);
    EXPECT_TRUE(log.Contains("Clicked the button with an image"));
}

}  // namespace
}  // namespace hf::game
