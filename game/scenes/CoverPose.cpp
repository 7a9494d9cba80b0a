/*
 * Each late frame reads three pose flags from the Animator found in Start and writes the matching
 * position to the head; with either one missing, it leaves the head alone.
 */
#include "game/scenes/CoverPose.h"

#include "game/flow/AnimatorParams.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"

namespace hf::game {

void CoverPose::Start() { anim_ = gameObject().GetComponent<Animator>(); }

void CoverPose::LateUpdate() {
    Transform* h = head.get();
    if (h == nullptr || anim_ == nullptr) return;
    h->SetLocalPosition(HeadFor(anim_->GetBool(anim::Right), anim_->GetBool(anim::Left),
                                anim_->GetBool(anim::LeanShoot)));
}

Vec3 CoverPose::HeadFor(bool right, bool left, bool leanShoot) {
    // Right beats left, and both beat LeanShoot.
    if (right) return kLeanRight;
    if (left) return kLeanLeft;
    if (leanShoot) return kLeanUp;
    return kCover;
}

}  // namespace hf::game
