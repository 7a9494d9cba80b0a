#pragma once
// A rigid body: the object (and the colliders on it and below it) moved by velocity, forces and
// gravity on the physics step. The transform is the truth between steps: game code may set the
// position at any time and the next step integrates from there.

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace hf {

/// How AddForce changes the velocity on the next step (dt = the fixed step).
enum class ForceMode {
    Force,           ///< dv = F / mass * dt
    Acceleration,    ///< dv = F * dt
    Impulse,         ///< dv = F / mass
    VelocityChange,  ///< dv = F
};

/// Axis locks, combined with `|`. A frozen position axis keeps its coordinate and loses its
/// velocity along that world axis; a frozen rotation axis stops turning about it.
struct RigidbodyConstraints {
    static constexpr unsigned None = 0;
    static constexpr unsigned FreezePositionX = 1u << 1;
    static constexpr unsigned FreezePositionY = 1u << 2;
    static constexpr unsigned FreezePositionZ = 1u << 3;
    static constexpr unsigned FreezeRotationX = 1u << 4;
    static constexpr unsigned FreezeRotationY = 1u << 5;
    static constexpr unsigned FreezeRotationZ = 1u << 6;
    static constexpr unsigned FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr unsigned FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
    static constexpr unsigned FreezeAll = FreezePosition | FreezeRotation;
};

class PhysicsWorld;

class Rigidbody : public Component {
public:
    Rigidbody() { SetWantsFrameHooks(false); }

    /// World units per second.
    Vec3 velocity{0.0f};
    /// Radians per second about world axes. Contacts never make a body spin.
    Vec3 angularVelocity{0.0f};
    /// Kilograms; a value that is not positive is used as 1 (with one warning).
    float mass = 1.0f;
    bool useGravity = true;
    /// Moved only by its transform; forces, gravity and velocity do nothing, contacts still begin.
    bool isKinematic = false;
    unsigned constraints = RigidbodyConstraints::None;

    /// Queues a force for the next physics step only.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    Vec3 force_{0.0f};
    Vec3 acceleration_{0.0f};
    Vec3 impulse_{0.0f};
    Vec3 velocityChange_{0.0f};
    bool queued_ = false;     // any of the four above is set
    std::uint32_t slot_ = 0;  // index in the world's body list
    bool registered_ = false;
    bool warnedMass_ = false;
    bool warnedVelocity_ = false;
};

}  // namespace hf
