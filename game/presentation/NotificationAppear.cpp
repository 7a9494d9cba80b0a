/*
 * Turns each change in the Animator's "Appear" count into a countdown during which the children
 * are active. Comparing counts rather than the trigger's state lets a repeated trigger restart the
 * time.
 */
#include "game/presentation/NotificationAppear.h"

#include "game/flow/AnimatorParams.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace hf::game {

// With a count of 3 and the trigger still set, 2 is remembered, so the first Update sees a
// difference and shows the banner.
void NotificationAppear::Start() {
    anim_ = gameObject().GetComponent<Animator>();
    if (anim_ == nullptr) {
        Log::Error("NotificationAppear: '", gameObject().name(),
                   "' has no Animator; it stays hidden");
    } else {
        // An "Appear" set before the first frame still shows.
        seenTriggers_ =
            anim_->triggerCount(anim::Appear) - (anim_->IsTriggerSet(anim::Appear) ? 1 : 0);
    }
    ShowChildren(false);
}

void NotificationAppear::Update() {
    if (anim_ != nullptr) {
        const int count = anim_->triggerCount(anim::Appear);
        if (count != seenTriggers_) {
            seenTriggers_ = count;
            anim_->ConsumeTrigger(anim::Appear);
            // A second notice while one is up starts the time over.
            if (!showing()) ShowChildren(true);
            left_ = showSeconds;
            // Leaves before the subtraction, so the frame that shows the banner costs it no time.
            return;
        }
    }
    if (!showing()) return;
    left_ -= time().deltaTime;
    if (!showing()) ShowChildren(false);
}

void NotificationAppear::ShowChildren(bool show) {
    for (Transform* child : transform().children()) child->gameObject().SetActive(show);
}

}  // namespace hf::game
