/*
 * Announces, unlocks and locks achievement records, keeping the store flag under a record's id in
 * step with the flag on its list item. The drop-down handler chooses the entry that the
 * notification and the unlock without an argument then use. Records come from the assigned
 * database or, when there is none, from the world's daily challenges.
 */
#include "game/goals/AchievementManager.h"

#include "game/flow/FlowLinks.h"
#include "game/goals/AchievementDatabase.h"
#include "game/goals/AchievementItemController.h"
#include "game/goals/DailyData.h"
#include "platform/core/Log.h"

namespace hf::game {

namespace {

const AchievementDatabase& DatabaseOr(const AchievementDatabase* db, World& world) {
    return db != nullptr ? *db : world.Module<DailyLibrary>().data().challenges;
}

}  // namespace

void AchievementManager::ShowNotification() {
    const Achievement* a = DatabaseOr(database, world()).At(achievementToShow);
    if (a == nullptr) {
        Log::Warning("AchievementManager: no entry ", static_cast<int>(achievementToShow),
                     " to announce");
        return;
    }
    achivementNotificationShowEvent.Raise(*a);
}

void AchievementManager::HandleAchievementDropdownValueChanged(int value) {
    if (DatabaseOr(database, world()).At(value) == nullptr) {
        Log::Warning("AchievementManager: selection ", value, " has no entry; ignored");
        return;
    }
    achievementToShow = static_cast<AchievementID>(value);
}

void AchievementManager::UnlockAchievement() { UnlockAchievement(achievementToShow); }

// Needs both a record and a list item at the index; when either is absent, nothing is stored,
// raised or redrawn.
void AchievementManager::UnlockAchievement(AchievementID id) {
    const int index = static_cast<int>(id);
    const Achievement* entry = DatabaseOr(database, world()).At(id);
    AchievementItemController* item =
        (index >= 0 && static_cast<std::size_t>(index) < achievementItems.size())
            ? achievementItems[static_cast<std::size_t>(index)]
            : nullptr;
    if (entry == nullptr || item == nullptr) {
        Log::Warning("AchievementManager: no entry or list item ", index, " to unlock");
        return;
    }
    // The item's own flag decides what counts as a repeat, not the store, so a second unlock
    // raises no second banner.
    if (item->unlocked) return;
    // The banner names the entry being unlocked, whichever entry the drop-down has selected.
    achivementNotificationShowEvent.Raise(*entry);
    // An empty id gives no key to store under; the item still unlocks on screen.
    if (!entry->id.empty()) StoreOf(world()).SetInt(entry->id, 1);
    item->unlocked = true;
    item->RefreshView();
}

void AchievementManager::LockAllAchievements() {
    KeyValueStore& store = StoreOf(world());
    for (const Achievement& a : DatabaseOr(database, world()).achievements) {
        if (!a.id.empty()) store.DeleteKey(a.id);
    }
    // The items get their own loop because their list may be shorter than the database or hold
    // null entries.
    for (AchievementItemController* item : achievementItems) {
        if (item == nullptr) continue;
        item->unlocked = false;
        item->RefreshView();
    }
}

}  // namespace hf::game
