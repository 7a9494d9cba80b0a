#pragma once
// The generic achievement module: unlocks an entry (stored flag under its id, list item
// refreshed, banner raised once), or locks every entry again. Its operations are bound to
// interface controls; nothing else in the game calls it.

#include <vector>

#include "game/flow/GameTypes.h"
#include "game/goals/Achievement.h"
#include "platform/engine/Callbacks.h"
#include "platform/engine/Component.h"

namespace hf::game {

class AchievementDatabase;
class AchievementItemController;

class AchievementManager : public Behaviour {
public:
    const AchievementDatabase* database = nullptr;
    AchievementID achievementToShow = AchievementID::Day1;
    /// Indexed like the database.
    std::vector<AchievementItemController*> achievementItems;
    // "achivement" spelling kept: the banners bind to this name.
    static inline Callbacks<const Achievement&> achivementNotificationShowEvent;

    void ShowNotification();
    /// The selection of a drop-down list; values outside the database are ignored.
    void HandleAchievementDropdownValueChanged(int value);
    void UnlockAchievement();
    void UnlockAchievement(AchievementID id);
    void LockAllAchievements();
};

}  // namespace hf::game
