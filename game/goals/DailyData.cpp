#include "game/goals/DailyData.h"

#include "game/flow/SceneKinds.h"

namespace hf::game {

const DailyData& DefaultDailyData() {
    // FALLBACK ONLY. The shipped texts and amounts live in content/daily.json; this set exists
    // so a world without installed content (a bare test fixture, or a game whose file failed its
    // checks) still has seven entries of every list. Its texts are placeholders on purpose, so
    // a missing file shows on screen instead of passing for the real content.
    static const DailyData data = [] {
        DailyData d;
        for (std::size_t i = 0; i < 7; ++i) {
            const std::string day(scenename::kWeekdays[i]);
            d.challenges.achievements.push_back({"DC_" + day, day + " challenge", ""});
            d.rewardAmounts[i] = 100;
            d.questCards[i].title = day;
            d.questCards[i].scene = scenename::DailyQuest(static_cast<int>(i));
        }
        return d;
    }();
    return data;
}

}  // namespace hf::game
