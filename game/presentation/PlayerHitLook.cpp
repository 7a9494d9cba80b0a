#include "game/presentation/PlayerHitLook.h"

#include <algorithm>
#include <cmath>

#include "game/flow/AnimatorParams.h"
#include "game/flow/FlowLinks.h"
#include "game/flow/Keys.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"

namespace hf::game {

void PlayerHitLook::Start() {
    anim_ = gameObject().GetComponent<Animator>();
    camera_ = Camera::Main(world());
    if (anim_ != nullptr) hits_ = anim_->triggerCount(anim::Dead);
}

void PlayerHitLook::LateUpdate() {
    if (anim_ == nullptr || camera_ == nullptr) return;
    const int hits = anim_->triggerCount(anim::Dead);
    if (hits > hits_) {
        left_ = kFlashSeconds;
        // Read at each hit, so a change in the settings counts from the next one.
        reduced_ = keys::GetFlag(StoreOf(world()), keys::ReducedMotion);
    }
    hits_ = hits;
    if (left_ <= 0.0f) return;
    left_ = std::max(0.0f, left_ - std::max(time().deltaTime, 0.0f));
    const float since = kFlashSeconds - left_;
    camera_->edgeFlash = (reduced_ ? 0.5f : 1.0f) * left_ / kFlashSeconds;
    const float shake = reduced_ ? 0.0f : std::max(0.0f, 1.0f - since / kShakeSeconds);
    // Two unrelated rates, so the shake does not read as a swing.
    camera_->shake =
        kShakeReach * shake * Vec3(std::sin(since * 71.0f), std::sin(since * 53.0f + 1.3f), 0.0f);
}

}  // namespace hf::game
