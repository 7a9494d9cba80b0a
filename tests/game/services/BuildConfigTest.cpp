// The build configuration: well-formed files turn adverts and attribution on; every bad value
// turns its group off with one error line that never repeats the value.

#include <gtest/gtest.h>

#include <string>

#include "game/services/Events.h"
#include "platform/core/Log.h"
#include "platform/services/BuildConfig.h"

namespace hf::game {
namespace {

// Configuration text is put together from a good ad-unit part and a good token part, then parsed
// with the game's own list of attribution event names. Tests append a line or leave a part out,
// and check that adverts and attribution switch off independently of each other. A LogCapture
// opened before each parse counts the error lines of that parse alone, and its text is searched
// for values that must not be repeated.
const std::string kBanner = "3f2a00000000000000000000000000b1";
const std::string kInterstitial = "7c1e00000000000000000000000000a2";
const std::string kRewarded = "9d4b00000000000000000000000000c3";

// The spacing differs from line to line: none around one equals sign, leading blanks, a tab,
// trailing blanks and a carriage return. Comparing the parsed units exactly then proves that the
// parser trims them.
std::string AdLines() {
    return "bannerAdUnit = " + kBanner + "\ninterstitialAdUnit=" + kInterstitial +
           "\n  rewardedVideoAdUnit\t=  " + kRewarded + "  \r\n";
}

// Tokens are numbered in the order of the event names, from tk0001 on. Four digits after the two
// letters give six characters, a length the parser accepts, whereas the seven of abc1234 are too
// many.
std::string TokenLines() {
    std::string text;
    int n = 0;
    for (const auto& name : Events::AttributionEventNames()) {
        char token[16];
        std::snprintf(token, sizeof token, "tk%04d", ++n);
        text += name + " = " + token + "\n";
    }
    return text;
}

/// The value part of a `name = value` line (the whole line when it has no '='), trimmed.
std::string ValueOf(const std::string& line) {
    const auto eq = line.find('=');
    std::string value = eq == std::string::npos ? line : line.substr(eq + 1);
    // Only leading blanks are removed. When nothing follows the equals sign, find_first_not_of
    // returns npos and the erase leaves an empty string, which the caller has to allow for.
    value.erase(0, value.find_first_not_of(' '));
    return value;
}

BuildConfig Parse(const std::string& text) {
    return BuildConfig::Parse(text, "holdfire.conf", Events::AttributionEventNames());
}

TEST(BuildConfig, WellFormedFileTurnsBothGroupsOn) {
    LogCapture log;
    const BuildConfig config = Parse("# comment\n\n" + AdLines() + TokenLines());
    EXPECT_TRUE(config.adsEnabled);
    EXPECT_EQ(config.bannerAdUnit, kBanner);
    EXPECT_EQ(config.interstitialAdUnit, kInterstitial);
    EXPECT_EQ(config.rewardedVideoAdUnit, kRewarded);
    EXPECT_TRUE(config.attributionEnabled);
    ASSERT_NE(config.Token("evtLevelMilestone201"), nullptr);
    // Depends on this name being the 17th in the event list; adding, removing or moving a name
    // ahead of it changes the number.
    EXPECT_EQ(*config.Token("evtLevelMilestone201"), "tk0017");
    EXPECT_EQ(config.Token("evtUnknown"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(BuildConfig, BadValuesTurnTheirGroupOffWithOneErrorLine) {
    struct Case {
        const char* what;
        std::string line;  // appended to a good file (later lines repeat a name)
        bool adsOn;
        bool attributionOn;
    };
    // The ad-unit lines repeat a name that the good part has already set, so a malformed one is
    // wrong in two ways and must still log a single error. The last line belongs to neither group:
    // it is reported, but both stay on.
    const Case cases[] = {
        {"ad unit too short", "bannerAdUnit = 3f2a0000000000000000000000000b1", false, true},
        {"ad unit upper case", "bannerAdUnit = 3F2A00000000000000000000000000B1", false, true},
        {"ad unit not hex", "rewardedVideoAdUnit = 9d4b00000000000000000000000000zz", false, true},
        {"ad unit empty", "interstitialAdUnit =", false, true},
        {"ad unit set twice", "bannerAdUnit = " + kBanner, false, true},
        {"token too long", "evtSecondChance = abc1234", true, false},
        {"token upper case", "evtSecondChance = ABC123", true, false},
        {"token with a symbol", "evtRewardedWatched = abc-12", true, false},
        {"token set twice", "evtLevelMilestone3 = abc123", true, false},
        {"line without a value", "d00d00000000000000000000000000ee", true, true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const std::string secret = ValueOf(c.line);
        const BuildConfig config = Parse(AdLines() + TokenLines() + c.line + "\n");
        EXPECT_EQ(config.adsEnabled, c.adsOn) << c.what;
        EXPECT_EQ(config.attributionEnabled, c.attributionOn) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.what;
        if (!c.adsOn) {
            // Holds even when the bad line is the interstitial or rewarded unit, because one bad
            // value clears the whole group. The token check below likewise asks for an event that
            // the bad lines don't touch.
            EXPECT_TRUE(config.bannerAdUnit.empty()) << c.what;
        }
        if (!c.attributionOn) {
            EXPECT_EQ(config.Token("evtDailyQuestStart"), nullptr) << c.what;
        }
        for (const LogLine& l : log.lines()) {
            // An empty string is found at position 0 of any text, so searching for it would fail
            // on every log line.
            if (!secret.empty()) {
                EXPECT_EQ(l.text.find(secret), std::string::npos) << c.what << ": " << l.text;
            }
        }
    }
}

TEST(BuildConfig, MissingValuesAndFiles) {
    struct Case {
        const char* what;
        std::string text;
        bool adsOn;
        bool attributionOn;
        int errors;
    };
    // A missing group costs one error, so the empty file logs two. An unknown event name is no
    // error and leaves both groups on.
    const Case cases[] = {
        {"no tokens", AdLines(), true, false, 1},
        {"no ad units", TokenLines(), false, true, 1},
        {"empty file", "", false, false, 2},
        {"unknown name only warns", AdLines() + TokenLines() + "evtSomethingElse = abc123\n", true,
         true, 0},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const BuildConfig config = Parse(c.text);
        EXPECT_EQ(config.adsEnabled, c.adsOn) << c.what;
        EXPECT_EQ(config.attributionEnabled, c.attributionOn) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors) << c.what;
    }

    LogCapture log;
    // A file that can't be read logs one error in total, unlike the empty file, which logs one for
    // each group.
    const BuildConfig none =
        BuildConfig::Load("/nonexistent/holdfire.conf", Events::AttributionEventNames());
    EXPECT_FALSE(none.adsEnabled);
    EXPECT_FALSE(none.attributionEnabled);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(BuildConfig, PacingIntervalIsWholeSecondsOrTheBuiltInOneStays) {
    struct Case {
        const char* line;  // appended to a good file
        int seconds;       // -1: the file sets none
        int errors;
    };
    // Both ends of the range 0 to 3600 are accepted. The whole value must be a plain number, so
    // 90s and 1e3 are refused and not read as 90 or 1. The last value is too large for a 32-bit
    // int and must be refused, not wrapped. After a refusal the field stays at -1.
    const Case cases[] = {
        {"", -1, 0},
        {"interstitialTime = 120", 120, 0},
        {"interstitialTime=0", 0, 0},
        {"interstitialTime = 3600", 3600, 0},
        {"interstitialTime = 3601", -1, 1},
        {"interstitialTime = -5", -1, 1},
        {"interstitialTime = 90s", -1, 1},
        {"interstitialTime = 1e3", -1, 1},
        {"interstitialTime =", -1, 1},
        {"interstitialTime = 99999999999", -1, 1},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const BuildConfig config = Parse(AdLines() + TokenLines() + c.line + "\n");
        EXPECT_EQ(config.interstitialTime, c.seconds) << c.line;
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors) << c.line;
        EXPECT_TRUE(config.adsEnabled) << c.line << ": a bad interval never turns adverts off";
    }
}

TEST(BuildConfig, ShippedExampleIsWellFormed) {
    LogCapture log;
    const BuildConfig config =
        BuildConfig::Load(std::string(HOLDFIRE_CONTENT_DIR) + "/../config/holdfire.conf.example",
                          Events::AttributionEventNames());
    EXPECT_TRUE(config.adsEnabled);
    EXPECT_TRUE(config.attributionEnabled);
    // Tied to the value in the example file, so the two have to change together.
    EXPECT_EQ(config.interstitialTime, 120);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace hf::game
