/*
 * Finds records by position and answers an index outside the list with nullptr.
 */
#include "game/goals/AchievementDatabase.h"

namespace hf::game {

const Achievement* AchievementDatabase::At(int index) const {
    // The sign is tested first because the cast would turn -1 into a huge unsigned number.
    if (index < 0 || static_cast<std::size_t>(index) >= achievements.size()) return nullptr;
    return &achievements[static_cast<std::size_t>(index)];
}

}  // namespace hf::game
