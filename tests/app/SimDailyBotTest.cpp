// `holdfire sim --daily yes`: a run from Monday 23:58:45 into Tuesday claims the seven-day reward
// on both days, plays each day's quest once from its card, and leaves the daily keys as the rules
// say.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "tests/app/RunHoldfire.h"
#include "tests/support/TempFolder.h"

namespace hf::test {
namespace {

using nlohmann::json;

TEST(SimDailyBotTest, AcrossMidnightEachDaysQuestOnceAndBothRewards) {
    struct Case {
        const char* claim;
        int questPays;  // a won quest pays 200, tripled by the rewarded claim
    };
    for (const Case& c : {Case{"no", 200}, Case{"yes", 600}}) {
        SCOPED_TRACE(std::string("--claim ") + c.claim);
        TempFolder folder;
        const std::string save = (folder.path() / "daily.db").string();
        // Midnight falls inside a normal level that another normal level follows, with or
        // without the claims' videos, so the next day's reward and quest meet at one level start.
        ProcessResult r = RunHoldfire({"sim", "--levels", "12", "--bot", "steady", "--daily", "yes",
                                       "--claim", c.claim, "--start-time", "2026-12-21T23:58:45",
                                       "--seed", "6", "--json", "--save", save});
        ASSERT_EQ(r.exitCode, 0) << r.err;

        std::vector<json> levels;
        for (const std::string& line : Lines(r.out)) {
            json j = json::parse(line, nullptr, false);
            ASSERT_TRUE(j.is_object()) << line;
            // Level lines only: opened chests have lines of their own.
            if (j.contains("scene")) levels.push_back(std::move(j));
        }
        ASSERT_EQ(levels.size(), 12u) << r.out;

        std::vector<std::string> quests;
        int rewardCoins = 0;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const json& l = levels[i];
            const int paid = l["coins_after"].get<int>() - l["coins_before"].get<int>();
            if (l["kind"] == "daily") {
                quests.push_back(l["scene"].get<std::string>());
                EXPECT_EQ(l["result"], "win") << l.dump();
                EXPECT_EQ(paid, c.questPays) << l.dump();
                // A quest neither moves the stored level nor comes from a level it left lost.
                EXPECT_EQ(l["level_after"], l["level_before"]) << l.dump();
                ASSERT_GT(i, 0u);
                EXPECT_EQ(levels[i - 1]["result"], "left") << levels[i - 1].dump();
                // It returns to the level it was launched from.
                ASSERT_LT(i + 1, levels.size());
                EXPECT_EQ(levels[i + 1]["scene"], levels[i - 1]["scene"]);
            }
            if (l["result"] == "left") {
                // Left at its start, after the day's reward claim and before any shot.
                EXPECT_EQ(l["shots"], 0) << l.dump();
                rewardCoins += paid;
            }
        }
        EXPECT_EQ(quests, (std::vector<std::string>{"DailyQuest_Monday", "DailyQuest_Tuesday"}));
        // Day 1 and day 2 of content/daily.json.
        EXPECT_EQ(rewardCoins, 100 + 150);

        std::map<std::string, std::string> keys = StoredKeys(save);
        EXPECT_EQ(keys["Day"], "3");  // two claims: the next pays day 3
        EXPECT_EQ(keys["ClaimedDay"], "2");
        EXPECT_EQ(keys["Open"], "0");  // Tuesday's reward is claimed
        EXPECT_EQ(keys["DailyReward"], "\"12/22/2026\"");
        EXPECT_EQ(keys["DailyRewardCount"], "0");
        EXPECT_EQ(keys["DQ_Todo"], "3");       // Tuesday's quest was the last started
        EXPECT_EQ(keys["ChallangeDay"], "1");  // the tracker keeps the day it started on
    }
}

}  // namespace
}  // namespace hf::test
