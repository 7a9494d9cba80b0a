// The ad controller over the simulated network: pacing by the wall clock, the rewarded fan-out,
// notices in odd orders, and what reaches the log.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/services/AdController.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/World.h"
#include "platform/services/BuildConfig.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/WallClock.h"
#include "platform/store/MemoryStore.h"
#include "tests/support/LogExpectations.h"

namespace hf::game {
namespace {

// These tests run a real AdController in a small World against a SimulatedAdNetwork and move time
// by hand. SetUp installs the configuration, builds the network and world, creates the controller
// and takes one step, so that Start runs and the first loads are requested. From there a test
// moves the clock, which also pumps the network, and watches the controller's return values,
// flags, events and log lines. Pacing lives in static state that outlasts a controller, so it is
// reset around each set-up. A test that needs another configuration calls TearDown, changes the
// members and calls SetUp again.
constexpr const char* kBanner = "3f2a00000000000000000000000000b1";
constexpr const char* kInterstitial = "7c1e00000000000000000000000000a2";
constexpr const char* kRewarded = "9d4b00000000000000000000000000c3";

// Filled in by hand, not parsed, so adsEnabled has to be set along with the units. The
// interstitial interval is left at its default, which keeps the controller's own 25 s in force.
BuildConfig AdsConfig() {
    BuildConfig config;
    config.bannerAdUnit = kBanner;
    config.interstitialAdUnit = kInterstitial;
    config.rewardedVideoAdUnit = kRewarded;
    config.adsEnabled = true;
    return config;
}

class AdControllerTest : public ::testing::Test {
protected:
    // The configuration and the cleared statics must be in place before Create, because the
    // controller takes its interval and its starting time from them and from the clock.
    void SetUp() override {
        SingleInstances::ResetAll();
        AdController::ResetStatics();
        BuildConfig::Install(config);
        world.reset();  // a test may set up again: the old controller leaves the old network
        // The network gets `settings` here, so a later change to that member has no effect until
        // the next SetUp; a running network is changed through SetSettings instead.
        network_ = std::make_unique<SimulatedAdNetwork>(settings);
        Services services;
        services.ads = network_.get();
        services.clock = &clock;
        services.store = &store;
        world = std::make_unique<World>(services);
        ads = Create();
        world->Step(1.0f / 60.0f);  // Start: the adapters load and the network starts up
        Advance(0.0);               // initialised: the first loads are requested
    }
    // The world goes before the network, since its services hold a plain pointer to it. The clock,
    // store, `now`, `config` and `settings` are left as they are, so a following SetUp continues
    // at the same moment with whatever the test has changed.
    void TearDown() override {
        world.reset();
        network_.reset();
        SingleInstances::ResetAll();
        AdController::ResetStatics();
        BuildConfig::Install(BuildConfig{});
    }

    // The pointer leads into the current world and is stale once that world is reset; SetUp
    // replaces `ads` for this reason. The scope must be open while the object and its component
    // are made.
    AdController* Create() {
        World::BuildScope scope(*world);
        auto& controller = world->CreateObject("AdController").AddComponent<AdController>();
        return &controller;
    }
    /// Moves the wall clock and pumps the network, as the front end does between frames.
    void Advance(double seconds) { SetClock(now + seconds); }
    // Takes an absolute time, although the simulated clock only moves by a difference, which is
    // negative when the clock is set back. The network is null between TearDown and SetUp, where
    // tests also move the clock, hence the check before pumping.
    void SetClock(double wall) {
        now = wall;
        clock.Advance(now - clock.UniversalSeconds());
        if (network_) network_->Pump(now);
    }
    SimulatedAdNetwork& network() { return *network_; }
    /// Lets the pending loads finish.
    void LoadAll() { Advance(network().settings().loadSeconds); }
    /// Plays a rewarded video through to its end (reward and close).
    void WatchRewarded() {
        // ASSERT_TRUE returns from this helper only, not from the calling test, so the caller's
        // own checks still run after a refused show.
        ASSERT_TRUE(ads->ShowRewardedVideo());
        Advance(network().settings().rewardedSeconds);
    }

    /// The build configuration SetUp installs.
    BuildConfig config = AdsConfig();
    MemoryStore store;
    double now = 1767614400.0;  // 2026-01-05 12:00:00 UTC
    // Must name the same instant as `now`. The controller is created from this clock before the
    // first SetClock brings the two together, so a difference would shift the interval against
    // times worked out from `now`.
    SimulatedClock clock{LocalDateTime{2026, 1, 5, 12, 0, 0, 1}};
    SimulatedAdSettings settings;  // of the network SetUp makes
    std::unique_ptr<SimulatedAdNetwork> network_;
    std::unique_ptr<World> world;
    AdController* ads = nullptr;
};

// Each case gets a new controller created at the same moment, so the cases don't inherit one
// another's pacing. At 25.0 s the show is still refused and at 25.001 s it goes through.
TEST_F(AdControllerTest, FirstInterstitialWaitsForTheIntervalSinceCreation) {
    struct Case {
        double secondsAfterCreation;
        bool shown;
    };
    // The controller was created at `now` in SetUp; the interval is 25 s, strictly exceeded.
    const Case cases[] = {{1.0, false}, {24.9, false}, {25.0, false}, {25.001, true}};
    const double created = now;
    for (const Case& c : cases) {
        TearDown();
        // Back to the common start while no network exists, so that the new controller's interval
        // begins at `created`.
        SetClock(created);
        SetUp();
        LoadAll();
        ASSERT_TRUE(ads->InterstitialIsReady());
        // An absolute time, so the seconds spent in LoadAll are not added to those of the case.
        SetClock(created + c.secondsAfterCreation);
        EXPECT_EQ(ads->ShowInterstitialVideo(), c.shown) << c.secondsAfterCreation << " s";
        // A refused show keeps the loaded advert ready and asks for nothing new.
        if (!c.shown) {
            EXPECT_TRUE(ads->InterstitialIsReady());
        }
    }
}

// At 60 s the built-in 25 s would already allow a show, so the refusal there proves that the
// configured 120 s took its place. TearDown and SetUp don't move the clock between `created` and
// the new controller's creation.
TEST_F(AdControllerTest, ConfiguredIntervalReplacesTheBuiltInOne) {
    EXPECT_EQ(ads->interstitialTime, 25) << "no interval configured";
    TearDown();
    config.interstitialTime = 120;
    const double created = now;
    SetUp();
    LoadAll();
    EXPECT_EQ(ads->interstitialTime, 120);
    SetClock(created + 60.0);
    EXPECT_FALSE(ads->ShowInterstitialVideo());
    SetClock(created + 120.5);
    EXPECT_TRUE(ads->ShowInterstitialVideo());
}

TEST_F(AdControllerTest, IntervalRunsFromTheLastShownInterstitial) {
    LoadAll();
    Advance(30.0);
    ASSERT_TRUE(ads->ShowInterstitialVideo());
    // Noted before the advert plays, because its time on screen counts towards the interval: the
    // next show is due 25 s after this moment, not 25 s after the dismissal.
    const double shownAt = now;
    int closed = 0;
    ads->onInterstitialAdClosedEvent.Subscribe(this, [&] { ++closed; });
    Advance(network().settings().interstitialSeconds);
    // The interstitial is closed by hand, as a player would do it. The Advance(0.0) that follows
    // pumps the network without moving the clock, so the dismissal has arrived when `closed` is
    // read.
    ASSERT_TRUE(network().Close());
    Advance(0.0);
    EXPECT_EQ(closed, 1);
    LoadAll();  // the dismissal asked for the next one
    ASSERT_TRUE(ads->InterstitialIsReady());

    SetClock(shownAt + 25.0);
    EXPECT_FALSE(ads->ShowInterstitialVideo()) << "exactly the interval does not show";
    SetClock(shownAt + 25.01);
    EXPECT_TRUE(ads->ShowInterstitialVideo());
}

// The 30 s wait makes an interstitial due before the video starts. Without a restart it would
// still be due at closedAt + 25, so the refusal there shows that the video moved the start of the
// interval.
TEST_F(AdControllerTest, RewardedVideoRestartsTheInterval) {
    LoadAll();
    Advance(30.0);  // an interstitial would be due now
    WatchRewarded();
    const double closedAt = now;
    LoadAll();
    SetClock(closedAt + 25.0);
    EXPECT_FALSE(ads->ShowInterstitialVideo());
    SetClock(closedAt + 25.5);
    EXPECT_TRUE(ads->ShowInterstitialVideo());
}

TEST_F(AdControllerTest, EveryEndOfARewardedVideoRestartsTheInterval) {
    // Paid or not, a rewarded video has just filled the screen: no interstitial for 25 s after
    // it closes.
    struct Case {
        const char* what;
        SimulatedAdMode mode;
        bool closeEarly;
    };
    const Case cases[] = {
        {"watched to its reward", SimulatedAdMode::Fill, false},
        {"closed early", SimulatedAdMode::Fill, true},
        {"played out without a reward", SimulatedAdMode::NoReward, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        settings.mode = c.mode;
        SetUp();
        LoadAll();
        Advance(30.0);  // an interstitial would be due now
        ASSERT_TRUE(ads->ShowRewardedVideo());
        Advance(1.0);
        if (c.closeEarly) {
            ASSERT_TRUE(network().Close());
        }
        Advance(network().settings().rewardedSeconds);
        ASSERT_EQ(network().screen().kind, SimulatedAdScreen::Kind::None);
        // Read from the controller, not from `now`, because a video closed early ends sooner than
        // one that plays out.
        const double closedAt = AdController::lastTime();
        // With the show at T, `now` is T + 1 + rewardedSeconds, so the bound is T + 1, the moment
        // of the early close. The small tolerance lets a stamp of exactly T + 1 pass, while one
        // left from the show or from creation fails.
        EXPECT_GT(closedAt, now - network().settings().rewardedSeconds - 1e-6);
        LoadAll();
        SetClock(closedAt + 25.0);
        EXPECT_FALSE(ads->ShowInterstitialVideo());
        SetClock(closedAt + 25.5);
        EXPECT_TRUE(ads->ShowInterstitialVideo());
    }
}

TEST_F(AdControllerTest, AnExpiredAdvertIsReplacedWithoutBeingAskedFor) {
    // Interstitial: the expiry notice itself asks for a new one, so the next level change finds
    // one ready. Rewarded: readiness is asked of the network, so an expired video is never
    // offered as ready.
    LoadAll();
    ASSERT_TRUE(network().HasInterstitial(kInterstitial));
    ASSERT_TRUE(ads->RewardedIsReady());
    Advance(network().settings().expirySeconds);
    EXPECT_FALSE(network().HasRewardedVideo(kRewarded));
    EXPECT_FALSE(ads->RewardedIsReady()) << "an expired rewarded video counts as ready";
    LoadAll();
    EXPECT_TRUE(network().HasInterstitial(kInterstitial)) << "no new interstitial after expiry";
    // The video is still missing after a full load time, so the expiry alone did not replace it.
    // This refused show is what starts the load that the next LoadAll completes.
    EXPECT_FALSE(ads->ShowRewardedVideo());
    LoadAll();
    EXPECT_TRUE(ads->ShowRewardedVideo());
}

// A failed load is reported as false, just as destroying a banner is, so the failing case hears
// false twice and never true.
TEST_F(AdControllerTest, TheGameManagerHearsTheBannerShowAndHide) {
    struct Case {
        const char* what;
        SimulatedAdMode mode;
        std::vector<bool> heard;  // after the load, then after the banner is destroyed
    };
    const Case cases[] = {
        {"a banner that loads", SimulatedAdMode::Fill, {true, false}},
        {"a banner that fails", SimulatedAdMode::Fail, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        settings.mode = c.mode;
        SetUp();
        GameManager* gm = nullptr;
        {
            World::BuildScope scope(*world);
            gm = &world->CreateObject("GameManager").AddComponent<GameManager>();
        }
        std::vector<bool> heard;
        gm->OnBannerShow.Subscribe(this, [&heard](bool shown) { heard.push_back(shown); });
        ads->LoadBanner(BannerPosition::BOTTOM);
        LoadAll();
        ads->DestroyBanner();
        EXPECT_EQ(heard, c.heard);
        // `heard` belongs to this pass of the loop, while the manager lives on until the next
        // TearDown. Unsubscribing here keeps the callback from outliving the vector it writes to.
        gm->OnBannerShow.Unsubscribe(this);
    }
}

// After the step back the elapsed time is -3600 s, which is not over 25. The refusal at lastReset
// + 20 shows that the earlier time did not become a new start: counted from there, 3620 s would
// have passed.
TEST_F(AdControllerTest, ClockSetBackHoldsInterstitialsUntilItPassesTheLastReset) {
    LoadAll();
    const double lastReset = AdController::lastTime();
    SetClock(lastReset - 3600.0);
    EXPECT_FALSE(ads->ShowInterstitialVideo());
    SetClock(lastReset + 20.0);
    EXPECT_FALSE(ads->ShowInterstitialVideo());
    SetClock(lastReset + 25.5);
    EXPECT_TRUE(ads->ShowInterstitialVideo());
}

TEST_F(AdControllerTest, NoInterstitialLoadedReturnsFalseAndStartsALoad) {
    TearDown();
    settings.mode = SimulatedAdMode::NoFill;
    SetUp();
    LoadAll();  // the first load finds no fill
    ASSERT_FALSE(ads->_isInterstitialLoading);
    // Long past the interval, so the refusal below comes from the missing advert and not from
    // pacing.
    Advance(100.0);
    EXPECT_FALSE(ads->ShowInterstitialVideo());
    EXPECT_TRUE(ads->_isInterstitialLoading);
}

TEST_F(AdControllerTest, ExpiredInterstitialIsNotReportedAsShown) {
    LoadAll();
    Advance(network().settings().expirySeconds);  // expired: a new load is under way
    // This flag is the controller's own and still stands although the network's advert has
    // expired. A caller must therefore go by the result of ShowInterstitialVideo, not by
    // readiness, before it waits for a dismissal.
    ASSERT_TRUE(ads->InterstitialIsReady()) << "the expiry leaves the flag as it was";
    EXPECT_FALSE(ads->ShowInterstitialVideo())
        << "a caller would wait forever for the dismissal of an advert that never shows";
    LoadAll();
    EXPECT_TRUE(ads->ShowInterstitialVideo());
}

// Tiny subscribers standing in for the game manager, the player and the chest room: each acts
// only for its own pending reward.
struct PendingReward {
    RewardController value = RewardController::None;
};
struct FakeSubscriber {
    RewardController mine;
    int paid = 0;
    void Subscribe(AdController& ads, const PendingReward& pending) {
        // `pending` is captured by reference and read when the result arrives, so a test can
        // change it between videos. Both it and this subscriber must outlive the last result.
        // Subscribing under `this` keeps the three subscribers apart.
        ads.rewardedAdResultCallback.Subscribe(this, [this, &pending](RewardedAdResult r) {
            if (r == RewardedAdResult::Finished && pending.value == mine) ++paid;
        });
    }
};

// The controller sends the result to all three subscribers, and their own check of the pending
// value decides who is paid. The second video also shows that the earlier winner is not paid
// again.
TEST_F(AdControllerTest, RewardReachesOnlyTheSubscriberOfThePendingValue) {
    PendingReward pending;
    FakeSubscriber claim{RewardController::Claim};
    FakeSubscriber respawn{RewardController::Respawn};
    FakeSubscriber chest{RewardController::ChestRoom};
    for (auto* s : {&claim, &respawn, &chest}) s->Subscribe(*ads, pending);

    LoadAll();
    pending.value = RewardController::Respawn;
    WatchRewarded();
    EXPECT_EQ(respawn.paid, 1);
    EXPECT_EQ(claim.paid + chest.paid, 0);
    EXPECT_TRUE(ads->GiveReward());

    LoadAll();
    pending.value = RewardController::ChestRoom;
    WatchRewarded();
    EXPECT_EQ(chest.paid, 1);
    EXPECT_EQ(respawn.paid, 1);
    EXPECT_EQ(claim.paid, 0);
}

TEST_F(AdControllerTest, VideoClosedWithoutRewardPaysNothing) {
    struct Case {
        const char* what;
        SimulatedAdMode mode;
        bool closeEarly;
        bool failToPlay;
    };
    const Case cases[] = {
        {"closed early", SimulatedAdMode::Fill, true, false},
        {"played out without a reward", SimulatedAdMode::NoReward, false, false},
        {"failed to play", SimulatedAdMode::Fill, false, true},
    };
    for (const Case& c : cases) {
        // One controller serves all the cases here, so the mode is changed on the running network.
        // That works because no case pays, which leaves the reward flag false for the next one.
        SimulatedAdSettings changed = settings;
        changed.mode = c.mode;
        network().SetSettings(changed);
        LoadAll();
        int results = 0;
        ads->rewardedAdResultCallback.Subscribe(this, [&](RewardedAdResult) { ++results; });
        if (c.failToPlay) network().FailNextRewardedShow();
        // True even for the video that then fails to play: the result says that the show was
        // accepted, not that a reward will follow.
        ASSERT_TRUE(ads->ShowRewardedVideo()) << c.what;
        Advance(1.0);
        if (c.closeEarly) {
            EXPECT_TRUE(network().Close()) << c.what;
        }
        Advance(network().settings().rewardedSeconds);
        EXPECT_EQ(results, 0) << c.what;
        EXPECT_FALSE(ads->GiveReward()) << c.what;
        // `results` ends with this pass, so its callback has to go first.
        ads->rewardedAdResultCallback.Unsubscribe(this);
    }
}

// The notices are called directly on the controller, which allows orders the simulated network
// would not produce. The rule checked is that each accepted show can be paid once, whatever the
// order of shown, reward and closed.
TEST_F(AdControllerTest, NoticesInOddOrdersPayOncePerVideo) {
    LoadAll();
    int paid = 0;
    ads->rewardedAdResultCallback.Subscribe(this, [&](RewardedAdResult) { ++paid; });

    LogCapture log;
    // A reward with no video shown pays nothing.
    ads->OnRewardedVideoReceivedRewardEvent(kRewarded, "Reward", 1.0f);
    EXPECT_EQ(paid, 0);

    ASSERT_TRUE(ads->ShowRewardedVideo());
    // Reward before shown, then the same reward again, then shown and closed.
    ads->OnRewardedVideoReceivedRewardEvent(kRewarded, "Reward", 1.0f);
    ads->OnRewardedVideoReceivedRewardEvent(kRewarded, "Reward", 1.0f);
    ads->OnRewardedVideoShownEvent(kRewarded);
    ads->OnRewardedVideoClosedEvent(kRewarded);
    ads->OnRewardedVideoReceivedRewardEvent(kRewarded, "Reward", 1.0f);
    EXPECT_EQ(paid, 1);
    // The three are the reward before any show, the repeat straight after the paid one, and the
    // one after the close.
    EXPECT_EQ(log.Count("; ignored"), 3) << "each refused reward is reported";

    // The next video pays again, even when its reward arrives after it closed.
    LoadAll();
    ASSERT_TRUE(ads->ShowRewardedVideo());
    // Closing first must leave the video still owed its reward; a close that settled it would keep
    // `paid` at 1.
    ads->OnRewardedVideoClosedEvent(kRewarded);
    ads->OnRewardedVideoReceivedRewardEvent(kRewarded, "Reward", 1.0f);
    EXPECT_EQ(paid, 2);
}

TEST_F(AdControllerTest, RewardWithNoSubscriberSetsTheFlagAndResetsPacing) {
    test::ExpectLogLine(LogLevel::Warning, "reward without an unpaid rewarded video; ignored");
    LoadAll();
    ASSERT_TRUE(ads->ShowRewardedVideo());
    // The video's own reward is paid in this single pump, with the clock already at `now`, which
    // is why the time of the last reset can be compared exactly below. The direct notice that
    // follows is therefore a repeat, and causes the expected warning.
    Advance(40.0);
    ads->OnRewardedVideoReceivedRewardEvent(kRewarded, "Reward", 1.0f);
    EXPECT_TRUE(ads->GiveReward());
    EXPECT_DOUBLE_EQ(AdController::lastTime(), now);
    ads->RemoveReward();
    EXPECT_FALSE(ads->GiveReward());
}

TEST_F(AdControllerTest, InterstitialDismissalResumesOnceAndStrangeUnitsAreIgnored) {
    test::ExpectLogLine(LogLevel::Warning,
                        "interstitial dismissed while none was showing; ignored");
    test::ExpectLogLine(LogLevel::Warning, "interstitial dismissed for another ad unit");
    int closed = 0;
    ads->onInterstitialAdClosedEvent.Subscribe(this, [&] { ++closed; });
    ads->OnInterstitialDismissedEvent(kInterstitial);  // nothing was showing
    EXPECT_EQ(closed, 0);

    LoadAll();
    Advance(30.0);
    ASSERT_TRUE(ads->ShowInterstitialVideo());
    // Must leave the showing state alone. If it ended that state, the real dismissal after it
    // would be refused and `closed` would stay at 0.
    ads->OnInterstitialDismissedEvent("ffff0000000000000000000000000000");  // not our unit
    ads->OnInterstitialDismissedEvent(kInterstitial);
    ads->OnInterstitialDismissedEvent(kInterstitial);
    EXPECT_EQ(closed, 1) << "a second dismissal would advance the level twice";
}

TEST_F(AdControllerTest, BannerSitsAtTheRequestedEdge) {
    struct Case {
        BannerPosition position;
        AdBannerPlacement placement;
    };
    for (const Case& c : {Case{BannerPosition::TOP, AdBannerPlacement::TopCenter},
                          Case{BannerPosition::BOTTOM, AdBannerPlacement::BottomCenter}}) {
        ads->LoadBanner(c.position);
        LoadAll();
        EXPECT_TRUE(network().banner().visible);
        EXPECT_EQ(network().banner().placement, c.placement);
        EXPECT_EQ(network().banner().size.width, 320);
        EXPECT_EQ(network().banner().size.height, 50);
        // Destroyed before the next pass, so the second edge is checked on a newly requested
        // banner.
        ads->DestroyBanner();
        EXPECT_FALSE(network().banner().visible);
    }
}

TEST_F(AdControllerTest, SecondControllerKeepsTheFirstAsInstanceAndLoadsNoAdapters) {
    AdController* second = Create();
    // Gives the second controller its chance to start. `second` is compared only by address
    // afterwards and never dereferenced, so the test does not depend on the duplicate surviving
    // this step.
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(AdController::instance, ads);
    EXPECT_NE(second, ads);
    EXPECT_TRUE(AdController::startLock());
}

// With consent required, initialising the network does not lead to the first loads. They wait for
// the dialog's answer, given here by Close and delivered by the zero-second pump, so a further
// LoadAll is needed before anything is ready.
TEST_F(AdControllerTest, ConsentDialogIsShownAndItsAnswerStartsLoading) {
    TearDown();
    settings.consentRequired = true;
    SetUp();
    LoadAll();  // the dialog loads and is shown
    EXPECT_EQ(network().screen().kind, SimulatedAdScreen::Kind::ConsentDialog);
    EXPECT_FALSE(ads->_isInterstitialLoading);
    ASSERT_TRUE(network().Close());
    Advance(0.0);
    LoadAll();
    EXPECT_TRUE(ads->InterstitialIsReady());
    EXPECT_TRUE(ads->RewardedIsReady());
}

TEST_F(AdControllerTest, LogNeverCarriesAFullAdUnitId) {
    LogCapture log;
    // Set up again with the capture open, so that the lines logged during start-up are searched
    // too.
    TearDown();
    SetUp();
    ads->LoadBanner(BannerPosition::BOTTOM);
    LoadAll();
    Advance(30.0);
    ASSERT_TRUE(ads->ShowInterstitialVideo());
    Advance(network().settings().interstitialSeconds);
    network().Close();
    Advance(0.0);
    LoadAll();
    WatchRewarded();
    // Called directly with an identifier that is not configured, since a foreign one must be
    // shortened in the log as well.
    ads->OnInterstitialLoadedEvent("0123456789abcdef0123456789abcdef");
    // These two lines prove that identifiers were logged in their short form, the first four
    // characters and dots. Without them the search below would also pass on an empty log.
    EXPECT_TRUE(log.Contains("OnRewardedVideoReceivedRewardEvent for ad unit id 9d4b..."));
    EXPECT_TRUE(log.Contains("OnInterstitialDismissedEvent: 7c1e..."));
    for (const LogLine& line : log.lines()) {
        for (const char* unit :
             {kBanner, kInterstitial, kRewarded, "0123456789abcdef0123456789abcdef"}) {
            EXPECT_EQ(line.text.find(unit), std::string::npos) << line.text;
        }
    }
}

TEST(AdControllerOff, MissingIdentifiersTurnAdvertsOffAndThePlayGoesOn) {
    test::ExpectLogLine(LogLevel::Warning,
                        "no valid ad-unit identifiers configured; adverts are off");
    SingleInstances::ResetAll();
    AdController::ResetStatics();
    BuildConfig::Install(BuildConfig{});
    // Declared before the world and so destroyed after it, the same order that the fixture's
    // TearDown keeps by hand.
    SimulatedAdNetwork network;
    Services services;
    services.ads = &network;
    World world(services);
    auto& ads = world.CreateObject("AdController").AddComponent<AdController>();
    world.Step(1.0f / 60.0f);
    // Two pumps 100 s apart give the network time to initialise, had the controller asked for it.
    network.Pump(100.0);
    network.Pump(200.0);
    EXPECT_FALSE(network.initialized()) << "no adapters were loaded";
    EXPECT_FALSE(ads.ShowInterstitialVideo());
    EXPECT_FALSE(ads.ShowRewardedVideo());
    ads.LoadBanner(BannerPosition::BOTTOM);
    ads.DestroyBanner();
    EXPECT_FALSE(network.banner().visible);
    SingleInstances::ResetAll();
    AdController::ResetStatics();
}

}  // namespace
}  // namespace hf::game
