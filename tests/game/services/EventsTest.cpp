// The game's event helpers: milestone levels, tokens handed to the tracker, progression scores.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/Events.h"
#include "platform/engine/World.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "platform/services/BuildConfig.h"

namespace hf::game {
namespace {

// Each test gets a fresh World whose Services point at two recorders, so whatever the event
// helpers send can be read back from analytics or attribution.
class EventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildConfig config;
        config.attributionEnabled = true;
        int n = 0;
        for (const auto& name : Events::AttributionEventNames()) {
            // Tokens are numbered from 1 in the order AttributionEventNames lists the names, so
            // the third name gets tk0003. A change in that order changes the tokens the tests
            // below expect.
            char token[16];
            std::snprintf(token, sizeof token, "tk%04d", ++n);
            config.attributionTokens[name] = token;
        }
        // Install replaces the shared configuration that the static helpers go by, so it has to
        // happen before a test calls them.
        BuildConfig::Install(config);
        Services services;
        services.analytics = &analytics;
        services.attribution = &attribution;
        world = std::make_unique<World>(services);
    }
    // The configuration outlives the fixture, so a default one is put back to keep these tokens
    // out of later tests.
    void TearDown() override { BuildConfig::Install(BuildConfig{}); }

    RecordingAnalytics analytics;
    RecordingAttribution attribution;
    // Declared last and so destroyed first, while the recorders its services point to still exist.
    std::unique_ptr<World> world;
};

TEST_F(EventsTest, OnlyMilestoneLevelsSendTheirOwnEvent) {
    struct Case {
        int level;
        const char* event;  // nullptr: none
    };
    const Case cases[] = {{3, "evtLevelMilestone3"},
                          {11, "evtLevelMilestone11"},
                          {201, "evtLevelMilestone201"},
                          {12, nullptr},
                          {0, nullptr},
                          {-11, nullptr},
                          {202, nullptr}};
    for (const Case& c : cases) {
        // Without this, Names() would also hold the events of earlier cases.
        attribution.events.clear();
        EXPECT_EQ(Events::LevelMilestone(*world, c.level), c.event != nullptr) << c.level;
        if (c.event == nullptr) {
            EXPECT_TRUE(attribution.events.empty()) << c.level;
        } else {
            EXPECT_EQ(attribution.Names(), std::vector<std::string>{c.event}) << c.level;
        }
    }
}

TEST_F(EventsTest, TrackerReceivesTheConfiguredTokenAndNothingWhenAttributionIsOff) {
    Events::RewardedWatched(*world);
    Events::SecondChance(*world);
    // An ASSERT, because the next two lines index the list and must not run on a shorter one.
    ASSERT_EQ(attribution.events.size(), 2u);
    EXPECT_EQ(attribution.events[0], (RecordingAttribution::Event{"evtRewardedWatched", "tk0003"}));
    EXPECT_EQ(attribution.events[1], (RecordingAttribution::Event{"evtSecondChance", "tk0005"}));

    // With a default configuration in place the third helper call adds nothing, so the count stays
    // at 2.
    BuildConfig::Install(BuildConfig{});
    Events::ClaimTripleCoins(*world);
    EXPECT_EQ(attribution.events.size(), 2u);
}

TEST_F(EventsTest, ProgressionCarriesStatusNameAndLevel) {
    Events::LevelStart(*world, 7);
    Events::LevelFail(*world, 7);
    Events::LevelComplete(*world, 8);
    const std::vector<RecordingAnalytics::Event> expected = {
        {ProgressionStatus::Start, "LevelStart", 7},
        {ProgressionStatus::Fail, "LevelFail", 7},
        {ProgressionStatus::Complete, "LevelComplete", 8},
    };
    // Comparing whole vectors also checks the order of the calls and that nothing extra was
    // recorded.
    EXPECT_EQ(analytics.events, expected);
}

}  // namespace
}  // namespace hf::game
