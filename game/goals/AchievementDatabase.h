#pragma once
// An ordered list of achievement records, read by index. The daily challenges use one with an
// entry per weekday: index i belongs to the weekday whose ChallangeDay number is i.

#include <cstddef>
#include <vector>

#include "game/flow/GameTypes.h"
#include "game/goals/Achievement.h"

namespace hf::game {

class AchievementDatabase {
public:
    std::vector<Achievement> achievements;

    std::size_t size() const { return achievements.size(); }
    /// The entry at `index`, or nullptr when there is none (short or empty data).
    const Achievement* At(int index) const;
    const Achievement* At(AchievementID id) const { return At(static_cast<int>(id)); }
};

}  // namespace hf::game
