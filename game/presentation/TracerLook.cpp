#include "game/presentation/TracerLook.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace hf::game {

void TracerLook::Awake() {
    if (Transform* parent = transform().parent())
        body_ = parent->gameObject().GetComponent<Rigidbody>();
}

void TracerLook::LateUpdate() {
    if (body_ == nullptr) return;
    const Vec3 v = body_->velocity;
    if (glm::dot(v, v) > 0.01f) transform().SetRotation(LookRotation(v));
}

}  // namespace hf::game
