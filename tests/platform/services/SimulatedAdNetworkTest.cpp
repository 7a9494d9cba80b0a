// The simulated ad network: its timings, its modes and the order of its notices.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/SimulatedAdNetwork.h"

namespace hf {
namespace {

// One id serves every advert format here, so an interstitial and a rewarded video loaded together
// must be told apart by format.
const std::string kUnit = "0123456789abcdef0123456789abcdef";

// Writes each notice as a short line: "interstitial loaded", "rewarded reward Reward 1", ...
class NoticeLog final : public AdSdkListener {
public:
    std::vector<std::string> lines;
    // Hands over the lines and leaves the log empty, so each check sees only what arrived since
    // the previous one.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    void OnSdkInitializedEvent(const std::string&) override { lines.push_back("initialized"); }
    void OnConsentStatusChangedEvent(AdConsentStatus, AdConsentStatus newStatus, bool) override {
        // Only the new status is written; the old one and the flag are dropped, so no test here
        // checks them.
        lines.push_back(std::string("consent ") + ToString(newStatus));
    }
    void OnConsentDialogLoadedEvent() override { lines.push_back("consent loaded"); }
    void OnConsentDialogFailedEvent(const std::string& e) override {
        lines.push_back("consent failed " + e);
    }
    void OnConsentDialogShownEvent() override { lines.push_back("consent shown"); }
    void OnAdLoadedEvent(const std::string&, float h) override {
        // The height is cut to a whole number, so 50.0 reads "50" and not "50.000000".
        lines.push_back("banner loaded " + std::to_string(static_cast<int>(h)));
    }
    void OnAdFailedEvent(const std::string&, const std::string& e) override {
        lines.push_back("banner failed " + e);
    }
    void OnInterstitialLoadedEvent(const std::string&) override {
        lines.push_back("interstitial loaded");
    }
    void OnInterstitialFailedEvent(const std::string&, const std::string& e) override {
        lines.push_back("interstitial failed " + e);
    }
    void OnInterstitialShownEvent(const std::string&) override {
        lines.push_back("interstitial shown");
    }
    void OnInterstitialDismissedEvent(const std::string&) override {
        lines.push_back("interstitial dismissed");
    }
    void OnInterstitialExpiredEvent(const std::string&) override {
        lines.push_back("interstitial expired");
    }
    void OnRewardedVideoLoadedEvent(const std::string&) override {
        lines.push_back("rewarded loaded");
    }
    void OnRewardedVideoFailedEvent(const std::string&, const std::string& e) override {
        lines.push_back("rewarded failed " + e);
    }
    void OnRewardedVideoExpiredEvent(const std::string&) override {
        lines.push_back("rewarded expired");
    }
    void OnRewardedVideoShownEvent(const std::string&) override {
        lines.push_back("rewarded shown");
    }
    void OnRewardedVideoFailedToPlayEvent(const std::string&, const std::string& e) override {
        lines.push_back("rewarded failed to play " + e);
    }
    void OnRewardedVideoReceivedRewardEvent(const std::string&, const std::string& label,
                                            float amount) override {
        lines.push_back("rewarded reward " + label + " " +
                        std::to_string(static_cast<int>(amount)));
    }
    void OnRewardedVideoClosedEvent(const std::string&) override {
        lines.push_back("rewarded closed");
    }
};

using Lines = std::vector<std::string>;

// Tests ask the network for something, move time with Pump and compare the notices that arrive.
// Comparing whole lists also catches extra, repeated or misordered notices.
class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    // Assigning a new network drops the timers, adverts and listeners of the last one, so looping
    // tests can call this once per case. The listener is added before start-up, and the pump
    // delivers the start-up notice so that it can be thrown away. The time itself is not reset and
    // runs on from case to case.
    void Start(SimulatedAdSettings settings = {}) {
        network = SimulatedAdNetwork(settings);
        network.AddListener(&notices);
        network.LoadInterstitialAdapters({kUnit});
        Pump(0.0);
        notices.Take();  // initialized
    }
    // Takes a step in seconds but passes the network the resulting absolute time. A step of 0
    // delivers waiting notices without letting time pass, and a negative one sets the clock back.
    void Pump(double seconds) {
        now += seconds;
        network.Pump(now);
    }
    // Needs an empty log, since the one notice must match exactly. The assertion leaves only this
    // helper on failure, and the calling test carries on.
    void LoadRewarded() {
        network.RequestRewardedVideo(kUnit, {});
        Pump(1.0);
        ASSERT_EQ(notices.Take(), Lines{"rewarded loaded"});
    }

    double now = 1000.0;
    SimulatedAdNetwork network;
    NoticeLog notices;
};

TEST_F(SimulatedAdNetworkTest, LoadsTakeTheirTimeAndEndAsTheModeSays) {
    struct Case {
        SimulatedAdMode mode;
        const char* notice;
    };
    // NoReward loads just as Fill does; the two differ only when a rewarded video ends.
    const Case cases[] = {
        {SimulatedAdMode::Fill, "interstitial loaded"},
        {SimulatedAdMode::NoReward, "interstitial loaded"},
        {SimulatedAdMode::NoFill, "interstitial failed No fill"},
        {SimulatedAdMode::Fail, "interstitial failed Network error"},
    };
    for (const Case& c : cases) {
        SimulatedAdSettings settings;
        settings.mode = c.mode;
        Start(settings);
        network.RequestInterstitial(kUnit, "", "");
        // The repeat joins the request already under way. A second load would add a second line to
        // the list checked below.
        network.RequestInterstitial(kUnit, "", "");  // one outstanding request
        // Stops just short of the one-second load, then goes the last hundredth, which pins the
        // time from both sides.
        Pump(0.99);
        EXPECT_TRUE(notices.Take().empty()) << ToString(c.mode);
        Pump(0.01);
        EXPECT_EQ(notices.Take(), Lines{c.notice}) << ToString(c.mode);
        EXPECT_EQ(network.HasInterstitial(kUnit),
                  c.mode == SimulatedAdMode::Fill || c.mode == SimulatedAdMode::NoReward);
    }
}

TEST_F(SimulatedAdNetworkTest, RequestsBeforeStartUpFail) {
    // Start is skipped on purpose, so the network has not been started. The failure arrives on the
    // first pump without the usual second of loading.
    network.AddListener(&notices);
    network.RequestInterstitial(kUnit, "", "");
    network.Pump(now);
    EXPECT_EQ(notices.Take(), Lines{"interstitial failed Not initialized"});
}

TEST_F(SimulatedAdNetworkTest, RewardedVideoPlaysThenPaysThenCloses) {
    struct Case {
        const char* what;
        SimulatedAdMode mode;
        double closeAfter;  // < 0: never closed by the player
        // What arrives once the full length is over. It is empty for the early close, whose
        // closing notice has been taken by then.
        Lines afterEnd;
    };
    const Case cases[] = {
        {"played out",
         SimulatedAdMode::Fill,
         -1.0,
         {"rewarded reward Reward 1", "rewarded closed"}},
        {"no reward mode", SimulatedAdMode::NoReward, -1.0, {"rewarded closed"}},
        {"closed early", SimulatedAdMode::Fill, 3.0, {}},
    };
    for (const Case& c : cases) {
        SimulatedAdSettings settings;
        settings.mode = c.mode;
        Start(settings);
        LoadRewarded();
        network.ShowRewardedVideo(kUnit, "");
        EXPECT_TRUE(notices.lines.empty()) << "notices wait for the pump";
        // Showing uses up the loaded video at once, although its notice waits for the next pump.
        EXPECT_FALSE(network.HasRewardedVideo(kUnit));
        Pump(0.0);
        EXPECT_EQ(notices.Take(), Lines{"rewarded shown"}) << c.what;
        if (c.closeAfter >= 0.0) {
            Pump(c.closeAfter);
            // A rewarded video may be closed before its end, here after 3 of its 15 seconds. The
            // player then gets the closing notice and no reward.
            EXPECT_TRUE(network.Close());
            Pump(0.0);
            EXPECT_EQ(notices.Take(), Lines{"rewarded closed"}) << c.what;
        }
        // Brings each case to 14.9 seconds after the show: the early close has used 3, so 11.9
        // remain. The last 0.1 then passes the normal end, where a video closed early must stay
        // silent because its reward and closing were cancelled.
        Pump(14.9 - (c.closeAfter >= 0.0 ? c.closeAfter : 0.0));
        if (c.closeAfter < 0.0) {
            EXPECT_NEAR(network.screen().secondsLeft, 0.1, 1e-9);
            EXPECT_TRUE(notices.Take().empty()) << c.what;
        }
        Pump(0.1);
        EXPECT_EQ(notices.Take(), c.afterEnd) << c.what;
        EXPECT_EQ(network.screen().kind, SimulatedAdScreen::Kind::None) << c.what;
    }
}

TEST_F(SimulatedAdNetworkTest, RewardedVideoCanFailToPlay) {
    Start();
    // A show with nothing loaded is answered with a notice, so a caller waiting for an outcome
    // still gets one.
    network.ShowRewardedVideo(kUnit, "");  // nothing loaded
    Pump(0.0);
    EXPECT_EQ(notices.Take(), Lines{"rewarded failed to play No video ready"});
    LoadRewarded();
    network.FailNextRewardedShow();
    network.ShowRewardedVideo(kUnit, "");
    // This goes past the 15 seconds of a video, so the single line proves that a failed show is
    // followed by no shown, reward or closed notice.
    Pump(20.0);
    EXPECT_EQ(notices.Take(), Lines{"rewarded failed to play Playback error"});
}

TEST_F(SimulatedAdNetworkTest, InterstitialClosesOnlyAfterItsLength) {
    SimulatedAdSettings settings;
    settings.SetAdSeconds(2.0);
    Start(settings);
    network.RequestInterstitial(kUnit, "", "");
    Pump(1.0);
    notices.Take();
    network.ShowInterstitial(kUnit);
    // With a length of 2 seconds, 0.5 remain here. The refused Close below must leave the advert
    // running.
    Pump(1.5);
    EXPECT_EQ(notices.Take(), Lines{"interstitial shown"});
    EXPECT_FALSE(network.screen().canClose);
    EXPECT_NEAR(network.screen().secondsLeft, 0.5, 1e-9);
    EXPECT_FALSE(network.Close());
    Pump(0.5);
    // Reaching its length only allows closing: the interstitial stays up until Close is called,
    // and its notice follows on the next pump.
    EXPECT_TRUE(network.Close());
    Pump(0.0);
    EXPECT_EQ(notices.Take(), Lines{"interstitial dismissed"});
}

TEST_F(SimulatedAdNetworkTest, LoadedAdvertsExpire) {
    SimulatedAdSettings settings;
    settings.expirySeconds = 60.0;
    Start(settings);
    network.RequestInterstitial(kUnit, "", "");
    Pump(1.0);
    notices.Take();
    LoadRewarded();
    // Counted from the start, the interstitial loaded at 1 second and the video at 2. With 60
    // seconds of life they expire at 61 and 62, so this step reaches the first and the next one
    // the second.
    Pump(59.0);
    EXPECT_EQ(notices.Take(), Lines{"interstitial expired"});
    Pump(1.0);
    EXPECT_EQ(notices.Take(), Lines{"rewarded expired"});
    EXPECT_FALSE(network.HasInterstitial(kUnit));
    EXPECT_FALSE(network.HasRewardedVideo(kUnit));
}

TEST_F(SimulatedAdNetworkTest, LongGapRunsTimersInTheirOrder) {
    Start();
    LoadRewarded();
    network.ShowRewardedVideo(kUnit, "");
    network.RequestInterstitial(kUnit, "", "");
    // Within this single step the show is due at 0 seconds, the load at 1, and the reward and
    // closing at 15. Timers must run by due time and not by kind or order of request.
    Pump(100.0);
    EXPECT_EQ(notices.Take(), (Lines{"rewarded shown", "interstitial loaded",
                                     "rewarded reward Reward 1", "rewarded closed"}))
        << "one pump over a long gap delivers every notice in the order it happened";
}

TEST_F(SimulatedAdNetworkTest, ClockSetBackCostsNoTimeAndDoesNotFreeze) {
    Start();
    network.RequestInterstitial(kUnit, "", "");
    Pump(0.5);
    // The half second already waited is kept and the hour backwards counts as nothing. Time then
    // runs on from the earlier clock: 0.5 + 0.4 is still short, and the last 0.1 completes the
    // second. Waiting for the old time to return would stall the load for an hour.
    Pump(-3600.0);
    Pump(0.4);
    EXPECT_TRUE(notices.Take().empty());
    Pump(0.1);
    EXPECT_EQ(notices.Take(), Lines{"interstitial loaded"});
}

TEST_F(SimulatedAdNetworkTest, BannerLoadsAtItsEdgeAndGoes) {
    Start();
    network.CreateBanner(kUnit, AdBannerPlacement::TopCenter, AdBannerSize{320, 50});
    EXPECT_FALSE(network.banner().visible);
    Pump(1.0);
    EXPECT_EQ(notices.Take(), Lines{"banner loaded 50"});
    EXPECT_TRUE(network.banner().visible);
    EXPECT_EQ(network.banner().placement, AdBannerPlacement::TopCenter);
    // Removal takes effect at once, without a pump.
    network.DestroyBanner(kUnit);
    EXPECT_FALSE(network.banner().visible);
    network.CreateBanner(kUnit, AdBannerPlacement::BottomCenter, AdBannerSize{320, 50});
    network.DestroyBanner(kUnit);
    // Two seconds are more than the load needs, so silence means that destroying the banner
    // cancelled its pending load.
    Pump(2.0);
    EXPECT_TRUE(notices.Take().empty()) << "a banner destroyed while loading never appears";
}

TEST_F(SimulatedAdNetworkTest, ConsentDialogLoadsShowsAndTakesTheAnswer) {
    SimulatedAdSettings settings;
    settings.consentRequired = true;
    Start(settings);
    EXPECT_TRUE(network.ShouldShowConsentDialog());
    network.LoadConsentDialog();
    Pump(1.0);
    EXPECT_EQ(notices.Take(), Lines{"consent loaded"});
    network.ShowConsentDialog();
    Pump(0.0);
    EXPECT_EQ(notices.Take(), Lines{"consent shown"});
    EXPECT_EQ(network.screen().kind, SimulatedAdScreen::Kind::ConsentDialog);
    // Closing the dialog counts as agreeing. The status notice waits for the pump, and from then
    // on the dialog is no longer asked for.
    EXPECT_TRUE(network.Close());
    Pump(0.0);
    EXPECT_EQ(notices.Take(), Lines{"consent Consented"});
    EXPECT_FALSE(network.ShouldShowConsentDialog());
}

TEST_F(SimulatedAdNetworkTest, ListenerRemovedDuringDeliveryIsNotCalled) {
    struct Remover final : AdSdkListener {
        SimulatedAdNetwork* network = nullptr;
        AdSdkListener* other = nullptr;
        void OnInterstitialLoadedEvent(const std::string&) override {
            // Changes the listener list while the network is going through it.
            network->RemoveListener(other);
        }
    } remover;
    Start();
    // Start has already added the log, so it is taken off and added again behind the remover. In
    // the first place it would get the notice before being removed, and the test would prove
    // nothing.
    network.RemoveListener(&notices);
    remover.network = &network;
    remover.other = &notices;
    network.AddListener(&remover);
    network.AddListener(&notices);
    network.RequestInterstitial(kUnit, "", "");
    Pump(1.0);
    EXPECT_TRUE(notices.Take().empty());
}

TEST(SimulatedAdMode, ParsesTheFourModesOnly) {
    for (auto mode : {SimulatedAdMode::Fill, SimulatedAdMode::NoFill, SimulatedAdMode::Fail,
                      SimulatedAdMode::NoReward}) {
        EXPECT_EQ(ParseSimulatedAdMode(ToString(mode)), mode);
    }
    // Near misses in case, hyphen and trailing space are refused along with unknown words, so a
    // mode has to be spelled exactly as ToString writes it.
    for (const char* bad : {"", "Fill", "no-fill", "fill ", "rewarded"}) {
        EXPECT_FALSE(ParseSimulatedAdMode(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace hf
