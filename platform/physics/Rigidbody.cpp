/*
 * Sums queued forces by mode, so repeated calls between steps add up, and ties membership in the
 * physics world to the component being enabled.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace hf {

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    queued_ = true;
    switch (mode) {
        case ForceMode::Force: force_ += force; break;
        case ForceMode::Acceleration: acceleration_ += force; break;
        case ForceMode::Impulse: impulse_ += force; break;
        case ForceMode::VelocityChange: velocityChange_ += force; break;
    }
}

void Rigidbody::OnEnable() { world().Module<PhysicsWorld>().AddBody(*this); }

// The lookup can yield null, and then there is no list to leave.
void Rigidbody::OnDisable() {
    if (auto* physics = world().FindModule<PhysicsWorld>()) physics->RemoveBody(*this);
}

}  // namespace hf
