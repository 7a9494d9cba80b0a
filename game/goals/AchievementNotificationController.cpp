#include "game/goals/AchievementNotificationController.h"

#include "game/goals/AchievementManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace hf::game {

void AchievementNotificationController::Awake() {
    if (m_animator == nullptr) m_animator = gameObject().GetComponent<Animator>();
}

void AchievementNotificationController::OnEnable() {
    AchievementManager::achivementNotificationShowEvent.Subscribe(
        this, [this](const Achievement& a) { ShowNotification(a); });
    subscribed_ = true;
}

void AchievementNotificationController::OnDisable() {
    if (!subscribed_) return;
    AchievementManager::achivementNotificationShowEvent.Unsubscribe(this);
    subscribed_ = false;
}

void AchievementNotificationController::ShowNotification(const Achievement& achievement) {
    if (achievementTitleLabel != nullptr) achievementTitleLabel->text = achievement.title;
    if (m_animator != nullptr) m_animator->SetTrigger("Appear");
}

}  // namespace hf::game
