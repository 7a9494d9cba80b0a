/*
 * Compares the opponent's health and life with the previous frame's and turns the differences into
 * fading visuals. Flash, flinch, hit stop and punch-in each have a timer that runs down to zero,
 * so a new event only refills its own. Without an Opponent on the object nothing is drawn.
 */
#include "game/presentation/OpponentLook.h"

#include <algorithm>
#include <cmath>

#include "game/flow/AnimatorParams.h"
#include "game/flow/FlowLinks.h"
#include "game/flow/Keys.h"
#include "game/opponents/Opponent.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderable.h"

namespace hf::game {

void OpponentLook::Start() {
    opponent_ = gameObject().GetComponent<Opponent>();
    anim_ = gameObject().GetComponent<Animator>();
    body_ = gameObject().GetComponent<MeshRenderer>();
    // Starting from the real health lets a hit that lands before the first LateUpdate count.
    if (opponent_ != nullptr) lastHealth_ = opponent_->Health();
    camera_ = Camera::Main(world());
}

bool OpponentLook::LastStanding() const {
    for (const Opponent* other : world().FindObjectsOfType<Opponent>()) {
        if (other != opponent_ && other->Alive()) return false;
    }
    return true;
}

void OpponentLook::LateUpdate() {
    if (opponent_ == nullptr) return;
    const float dt = std::max(time().deltaTime, 0.0f);
    clock_ += dt;
    const int health = opponent_->Health();
    // Only a drop counts; a rise just moves the baseline, and several hits within one frame make
    // one flash.
    if (health < lastHealth_) {
        flash_ = 1.0f;
        flinch_ = 1.0f;
    }
    lastHealth_ = health;
    // Fades in the same frame it is set: with dt = 0.03 a new flash is first drawn at 0.8, a tint
    // of 2.28.
    flash_ = std::max(0.0f, flash_ - dt / kFlashSeconds);
    flinch_ = std::max(0.0f, flinch_ - dt / kFlinchSeconds);
    if (body_ != nullptr) body_->tint = Vec4(Vec3(1.0f + 1.6f * flash_), 1.0f);
    const bool alive = opponent_->Alive();
    if (anim_ != nullptr) anim_->flinch = alive ? flinch_ : 0.0f;
    // `wasAlive_` limits this to the frame of the death.
    if (wasAlive_ && !alive && LastStanding()) {
        hitStop_ = kHitStopSeconds;
        if (!keys::GetFlag(StoreOf(world()), keys::ReducedMotion)) punch_ = kPunchSeconds;
    }
    wasAlive_ = alive;
    deadFor_ = alive ? 0.0f : deadFor_ + dt;
    if (Transform* label = healthLabel.get();
        label != nullptr && label->gameObject().activeSelf() && deadFor_ >= kLabelSeconds) {
        label->gameObject().SetActive(false);
    }
    if (hitStop_ > 0.0f) {
        hitStop_ = std::max(0.0f, hitStop_ - dt);
        // Speed is written only while the stop runs, and the frame that reaches zero puts it back
        // to 1.
        if (anim_ != nullptr) anim_->speed = hitStop_ > 0.0f ? 0.0f : 1.0f;
    }
    if (punch_ > 0.0f && camera_ != nullptr) {
        punch_ = std::max(0.0f, punch_ - dt);
        const float k = punch_ / kPunchSeconds;
        // Squaring eases the zoom out: halfway, k = 0.5 leaves 1.0375, and the last step lands on
        // exactly 1.
        camera_->zoom = 1.0f + (kPunchZoom - 1.0f) * k * k;
    }
    if (Transform* t = marker.get()) {
        GameObject* m = &t->gameObject();
        const bool tell = alive && anim_ != nullptr && anim_->GetBool(anim::Attack);
        if (m->activeSelf() != tell) m->SetActive(tell);
        // A quick pulse draws the eye to it.
        if (tell) t->SetLocalScale(Vec3(0.9f + 0.15f * std::sin(clock_ * 14.0f)));
    }
}

}  // namespace hf::game
