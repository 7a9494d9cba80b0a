/*
 * Copies the item's record and unlocked flag into the widgets that are set; a null widget is
 * skipped.
 */
#include "game/goals/AchievementItemController.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hf::game {

void AchievementItemController::RefreshView() {
    if (titleLabel != nullptr) titleLabel->text = unlocked ? "Mission Complate" : achievement.title;
    if (descriptionLabel != nullptr) descriptionLabel->text = achievement.description;
    // The two icons get opposite states, so when both are set exactly one of them is active.
    if (unlockedIcon != nullptr) unlockedIcon->gameObject().SetActive(unlocked);
    if (lockedIcon != nullptr) lockedIcon->gameObject().SetActive(!unlocked);
}

}  // namespace hf::game
