/*
 * Subscribes the banner under its own address on enable and removes it by that same key on
 * disable, so each raise in between reaches ShowNotification.
 */
#include "game/goals/NotificationBanner.h"

#include "game/flow/AnimatorParams.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace hf::game {

void NotificationBanner::Awake() {
    if (m_animator == nullptr) m_animator = gameObject().GetComponent<Animator>();
}

void NotificationBanner::OnEnable() {
    // The callback captures this, so it must not stay in the event's list after the banner is
    // gone.
    showEvent_->Subscribe(this, [this](const Achievement& a) { ShowNotification(a); });
    subscribed_ = true;
}

void NotificationBanner::OnDisable() {
    if (!subscribed_) return;
    showEvent_->Unsubscribe(this);
    subscribed_ = false;
}

void NotificationBanner::ShowNotification(const Achievement& achievement) {
    if (achievementTitleLabel != nullptr) achievementTitleLabel->text = achievement.title;
    if (m_animator != nullptr) m_animator->SetTrigger(anim::Appear);
}

}  // namespace hf::game
