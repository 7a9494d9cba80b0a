#include "game/goals/DailyChallangeNotificationController.h"

#include "game/goals/DailyChallangeManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace hf::game {

void DailyChallangeNotificationController::Awake() {
    if (m_animator == nullptr) m_animator = gameObject().GetComponent<Animator>();
}

void DailyChallangeNotificationController::OnEnable() {
    DailyChallangeManager::achivementNotificationShowEvent.Subscribe(
        this, [this](const Achievement& a) { ShowNotification(a); });
    subscribed_ = true;
}

void DailyChallangeNotificationController::OnDisable() {
    if (!subscribed_) return;
    DailyChallangeManager::achivementNotificationShowEvent.Unsubscribe(this);
    subscribed_ = false;
}

void DailyChallangeNotificationController::ShowNotification(const Achievement& achievement) {
    if (achievementTitleLabel != nullptr) achievementTitleLabel->text = achievement.title;
    if (m_animator != nullptr) m_animator->SetTrigger("Appear");
}

}  // namespace hf::game
