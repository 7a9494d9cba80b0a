#include "game/goals/DailyData.h"

namespace hf::game {

const DailyData& DefaultDailyData() {
    // The same content as content/daily.json, for worlds that installed none.
    static const DailyData data = [] {
        DailyData d;
        d.challenges.achievements = {
            {"DC_Sunday", "Play 3 levels without dying",
             "Win three levels in a row without dying in them."},
            {"DC_Monday", "Kill 3 bosses", "Defeat three bosses today."},
            {"DC_Tuesday", "Kill 3 enemies", "Take down three enemies today."},
            {"DC_Wednesday", "Use the shield 3 times",
             "Fill the gauge and raise the umbrella "
             "shield three times."},
            {"DC_Thursday", "Fire 250 shots", "Fire 250 shots today."},
            {"DC_Friday", "Buy from the shop", "Buy any item in the shop."},
            {"DC_Saturday", "Play 3 levels without armour damage",
             "Win three levels in a row without your vest taking a hit."},
        };
        d.rewardAmounts = {100, 150, 200, 250, 300, 400, 500};
        static constexpr const char* kDays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
        for (std::size_t i = 0; i < 7; ++i) {
            d.questCards[i].title = kDays[i];
            d.questCards[i].scene = std::string("DailyQuest_") + kDays[i];
        }
        return d;
    }();
    return data;
}

}  // namespace hf::game
