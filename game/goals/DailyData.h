#pragma once
// The content of the daily goals, read by the front end from content/daily.json and installed on
// the world (world.Module<DailyLibrary>()): the seven challenge records, the seven daily-reward
// amounts and the seven daily-quest cards. A world without installed content uses a built-in
// fallback (DefaultDailyData) with placeholder texts, so bare test fixtures have every list.

#include <array>
#include <cstdint>
#include <string>

#include "game/goals/AchievementDatabase.h"
#include "platform/engine/World.h"

namespace hf::game {

/// One card of the daily-quest row (index = weekday, 0 Sunday).
struct DailyQuestCard {
    std::string title;  ///< the weekday's name on the card
    std::string scene;  ///< the quest scene its play button loads ("DailyQuest_Sunday", ...)
};

struct DailyData {
    /// The seven challenge descriptions, index = ChallangeDay number.
    AchievementDatabase challenges;
    /// Coins paid by the claim of reward day i + 1.
    std::array<std::int32_t, 7> rewardAmounts{};
    std::array<DailyQuestCard, 7> questCards{};
    /// The text of today's card while its quest is open.
    std::string rewardText = "AWARD 200 Coin";
};

/// The fallback used when no content was installed (not the shipped content).
const DailyData& DefaultDailyData();

class DailyLibrary : public WorldModule {
public:
    void Install(DailyData data) {
        data_ = std::move(data);
        installed_ = true;
    }
    const DailyData& data() const { return installed_ ? data_ : DefaultDailyData(); }

private:
    DailyData data_;
    bool installed_ = false;
};

}  // namespace hf::game
