/*
 * Registers the collider with the world's PhysicsWorld on enable and withdraws it on disable,
 * where the lookup may find no such module and the removal is then skipped.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace hf {

void Collider::OnEnable() { world().Module<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
    if (auto* physics = world().FindModule<PhysicsWorld>()) physics->RemoveCollider(*this);
}

float Collider::MaxScale() const {
    const Vec3 s = glm::abs(transform().lossyScale());
    return std::max(s.x, std::max(s.y, s.z));
}

}  // namespace hf
