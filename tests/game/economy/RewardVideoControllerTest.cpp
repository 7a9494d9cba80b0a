// The rewarded-button gate over the ad controller and the simulated network: disabled while no
// video is loaded, polled at 3 s and then every 4.5 s, enabled at the first poll after the load.

#include <gtest/gtest.h>

#include <memory>

#include "game/economy/RewardVideoController.h"
#include "game/services/AdController.h"
#include "platform/engine/GameObject.h"
#include "platform/services/BuildConfig.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "tests/support/GameWorldFixture.h"

namespace hf::game {
namespace {

class RewardVideoControllerTest : public test::GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        AdController::ResetStatics();
        BuildConfig config;
        config.bannerAdUnit = "3f2a00000000000000000000000000b1";
        config.interstitialAdUnit = "7c1e00000000000000000000000000a2";
        config.rewardedVideoAdUnit = "9d4b00000000000000000000000000c3";
        config.adsEnabled = true;
        BuildConfig::Install(config);
        // Loads fail until a test says otherwise, so no video is ready when a panel opens.
        SimulatedAdSettings settings;
        settings.mode = SimulatedAdMode::Fail;
        network = std::make_unique<SimulatedAdNetwork>(settings);
        world->services().ads = network.get();
    }
    void TearDown() override {
        GameWorldFixture::TearDown();  // the controller leaves the network before it goes
        network.reset();
        AdController::ResetStatics();
        BuildConfig::Install(BuildConfig{});
    }
    /// An ad controller whose start-up loads have run (and failed).
    AdController& StartAds() {
        {
            World::BuildScope scope(*world);
            world->CreateObject("AdController").AddComponent<AdController>();
        }
        Frames(2.0);
        return *AdController::instance;
    }
    /// Frames of 1/60 s, the network pumped between them as the front end does.
    void Frames(double gameSeconds) {
        const double end = world->time().time + gameSeconds;
        while (world->time().time < end - 1e-9) {
            world->Step(1.0f / 60.0f);
            network->Pump(kWallStart + world->time().unscaledTime);
        }
    }
    /// A panel's rewarded button with its gate; its first check runs on the next frame.
    Button& OpenButton() {
        GameObject& o = world->CreateObject("claimx3");
        auto& button = o.AddComponent<Button>();
        o.AddComponent<RewardVideoController>();
        return button;
    }
    /// From now on loads fill, each taking `seconds`.
    void LoadsFillAfter(double seconds) {
        SimulatedAdSettings settings = network->settings();
        settings.mode = SimulatedAdMode::Fill;
        settings.loadSeconds = seconds;
        network->SetSettings(settings);
    }

    static constexpr double kWallStart = 1767614400.0;
    std::unique_ptr<SimulatedAdNetwork> network;
};

TEST_F(RewardVideoControllerTest, VideoReadyAtTenSecondsEnablesTheButtonAtTheTwelveSecondPoll) {
    AdController& controller = StartAds();
    ASSERT_FALSE(controller.isRewardedReady);
    LoadsFillAfter(10.0);
    controller.RequestRewardedVideo();
    Button& button = OpenButton();
    const double opened = world->time().time;
    struct Check {
        double at;  // game seconds after the panel opened
        bool videoReady;
        bool interactable;
    };
    // Polls at 3, 7.5 and 12 s; the video loads at 10 s.
    const Check checks[] = {{0.1, false, false}, {2.9, false, false}, {3.1, false, false},
                            {7.6, false, false}, {10.1, true, false}, {11.9, true, false},
                            {12.1, true, true},  {20.0, true, true}};
    for (const Check& c : checks) {
        Frames(opened + c.at - world->time().time);
        EXPECT_EQ(controller.isRewardedReady, c.videoReady) << c.at << " s";
        EXPECT_EQ(button.interactable, c.interactable) << c.at << " s";
    }
    EXPECT_TRUE(button.gameObject().GetComponent<RewardVideoController>()->isRewarded);
}

TEST_F(RewardVideoControllerTest, OpeningWithAVideoReadyOrWithoutAnyController) {
    struct Case {
        const char* what;
        bool controller;
        bool readyAtOpen;
        bool interactable;
    };
    const Case cases[] = {
        {"video ready when the panel opens", true, true, true},
        {"no video", true, false, false},
        {"no ad controller at all", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.controller) {
            AdController& controller = StartAds();
            if (c.readyAtOpen) {
                LoadsFillAfter(1.0);
                controller.RequestRewardedVideo();
                Frames(1.5);
                ASSERT_TRUE(controller.isRewardedReady);
            }
        }
        Button& button = OpenButton();
        Frames(0.05);
        EXPECT_EQ(button.interactable, c.interactable);
        Frames(10.0);
        EXPECT_EQ(button.interactable, c.interactable) << "after polling";
    }
}

TEST_F(RewardVideoControllerTest, HiddenButtonChecksAgainWhenShown) {
    AdController& controller = StartAds();
    Button& button = OpenButton();
    Frames(1.0);
    button.gameObject().SetActive(false);  // the panel closes: its poll stops with it
    LoadsFillAfter(1.0);
    controller.RequestRewardedVideo();
    Frames(10.0);
    ASSERT_TRUE(controller.isRewardedReady);
    EXPECT_FALSE(button.interactable);
    button.gameObject().SetActive(true);
    EXPECT_TRUE(button.interactable) << "checked on showing, not a poll later";
}

}  // namespace
}  // namespace hf::game
