#include "game/flow/Progression.h"

#include "game/flow/SceneKinds.h"

namespace hf::game {

const ProgressionData& DefaultProgression() {
    // Used by worlds without installed content (test fixtures on the shipped scene list); a test
    // holds it equal to content/scenes.json.
    static const ProgressionData data = [] {
        // Not numeric on purpose: entry 28 is "NewBossLevel30", entry 29 "NewBossLevel29".
        static constexpr int kOrder[] = {1, 16, 5,  17, 9,  18, 2,  19, 6,  20,
                                         7, 21, 4,  22, 8,  23, 10, 24, 11, 25,
                                         3, 12, 26, 13, 27, 14, 28, 15, 30, 29};
        ProgressionData d;
        d.levelCount = 120;
        d.bossLevels.reserve(std::size(kOrder));
        for (int n : kOrder) d.bossLevels.push_back(scenename::Boss(n));
        return d;
    }();
    return data;
}

}  // namespace hf::game
