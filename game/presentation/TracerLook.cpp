#include "game/presentation/TracerLook.h"

#include <algorithm>

#include "game/presentation/ShotEffects.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace hf::game {

void TracerLook::Awake() {
    if (Transform* parent = transform().parent())
        body_ = parent->gameObject().GetComponent<Rigidbody>();
}

void TracerLook::OnEnable() {
    flashed_ = false;
    flew_ = false;
}

void TracerLook::OnDisable() {
    // Only a bullet that flew ends in a spark (not one put back unused).
    if (!flew_) return;
    if (auto* effects = world().FindModule<ShotEffects>()) {
        const Vec3 v = body_ != nullptr ? body_->velocity : Vec3(0.0f);
        effects->Play(ShotEffects::Kind::Spark, transform().position(), -v);
    }
    flew_ = false;
}

void TracerLook::LateUpdate() {
    if (body_ == nullptr) return;
    const Vec3 v = body_->velocity;
    if (glm::dot(v, v) <= 0.01f) return;
    transform().SetRotation(LookRotation(v));
    flew_ = true;
    // The first frame it flies, it left the muzzle one frame's flight back.
    if (!flashed_) {
        flashed_ = true;
        if (auto* effects = world().FindModule<ShotEffects>()) {
            const float dt = std::max(time().deltaTime, 0.0f);
            effects->Play(ShotEffects::Kind::MuzzleFlash, transform().position() - v * dt, v);
        }
    }
}

}  // namespace hf::game
