// `holdfire sim --shop greedy`: over a short run the bot's purchase and unlock lines match what the
// save holds, weapons are unlocked and worn only once the level allows them, the chest room opens
// when three keys are held, and leaving it moves the stored level on once.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/economy/CatalogueData.h"
#include "tests/app/RunHoldfire.h"
#include "tests/support/TempFolder.h"

namespace hf::test {
namespace {

using nlohmann::json;

const std::map<std::string, std::string> kOwnershipKey{{"dance", "DanceShopBuyId"},
                                                       {"short", "ShortShopBuyId"},
                                                       {"glasses", "GlassesShopBuyId"},
                                                       {"cap", "CapShopBuyId"}};

TEST(SimShopBotTest, GreedyRunBuysWhatTheSaveHoldsAndVisitsTheChestRoom) {
    struct Case {
        const char* seed;
        const char* claim;
        int chestsPerVisit;  // three keys, plus two refills of three when claiming
    };
    const game::CatalogueData catalogue;
    for (const Case& c : {Case{"4", "no", 3}, Case{"4", "yes", 9}, Case{"9", "no", 3}}) {
        SCOPED_TRACE(std::string("--seed ") + c.seed + " --claim " + c.claim);
        TempFolder folder;
        const std::string save = (folder.path() / "shop.db").string();
        ProcessResult r =
            RunHoldfire({"sim", "--levels", "14", "--bot", "steady", "--shop", "greedy", "--claim",
                         c.claim, "--seed", c.seed, "--json", "--save", save});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::map<std::string, std::string> stored = StoredKeys(save);
        auto storedInt = [&stored](const std::string& key) {
            auto it = stored.find(key);
            return it == stored.end() ? 0 : std::stoi(it->second);
        };

        int levelNow = 1;  // stored "level" as of the last level line
        int bought = 0;
        int visits = 0;
        int chestsThisLevel = 0;
        int lastWorn = 0;
        for (const std::string& line : Lines(r.out)) {
            const json j = json::parse(line, nullptr, false);
            ASSERT_TRUE(j.is_object()) << line;
            if (j.contains("shop")) {
                const json& s = j["shop"];
                const int item = s["item"].get<int>();
                if (s.contains("buy")) {
                    ++bought;
                    const std::string key =
                        kOwnershipKey.at(s["buy"].get<std::string>()) + std::to_string(item);
                    EXPECT_EQ(storedInt(key), 1) << line;
                    EXPECT_GE(s["coins_left"].get<int>(), 0) << line;
                } else if (s.contains("unlock")) {
                    EXPECT_GE(levelNow, catalogue.weaponLevel.at(static_cast<std::size_t>(item)))
                        << line;
                    EXPECT_EQ(storedInt("WeaponShopBuyId" + std::to_string(item)), 1) << line;
                } else {
                    ASSERT_TRUE(s.contains("wear")) << line;
                    EXPECT_EQ(storedInt("WeaponShopBuyId" + std::to_string(item)), 1) << line;
                    // Claiming, a boss award may hand a weapon over before its level.
                    if (std::string(c.claim) == "no") {
                        EXPECT_GE(levelNow,
                                  catalogue.weaponLevel.at(static_cast<std::size_t>(item)))
                            << line;
                    }
                    lastWorn = item;
                }
            } else if (j.contains("chest")) {
                // The room opens with three keys held: the first chest leaves two.
                if (chestsThisLevel == 0) {
                    EXPECT_EQ(j["chest"]["keys_left"].get<int>(), 2) << line;
                }
                ++chestsThisLevel;
            } else if (j.contains("scene")) {
                if (chestsThisLevel > 0) {
                    ++visits;
                    EXPECT_EQ(chestsThisLevel, c.chestsPerVisit) << line;
                    EXPECT_EQ(j["level_after"].get<int>(), j["level_before"].get<int>() + 1)
                        << "leaving the room moves on once: " << line;
                    EXPECT_EQ(j["keys"].get<int>(), 0) << line;
                }
                chestsThisLevel = 0;
                levelNow = j["level_after"].get<int>();
            }
        }
        EXPECT_GT(bought, 0) << r.out;
        EXPECT_GT(visits, 0) << r.out;
        EXPECT_GT(lastWorn, 0) << "a weapon past the first is worn: " << r.out;
        EXPECT_EQ(storedInt("SelectWeapon"), lastWorn);
        // Nothing was bought that has no line: every owned shop item past the first has one.
        int owned = 0;
        const std::map<std::string, std::size_t> items{{"dance", catalogue.danceCoin.size()},
                                                       {"short", catalogue.shortCoin.size()},
                                                       {"glasses", catalogue.glassesCoin.size()},
                                                       {"cap", catalogue.capCoin.size()}};
        for (const auto& [category, prefix] : kOwnershipKey) {
            for (std::size_t i = 1; i < items.at(category); ++i) {
                owned += storedInt(prefix + std::to_string(i));
            }
        }
        EXPECT_EQ(owned, bought);
    }
}

}  // namespace
}  // namespace hf::test
