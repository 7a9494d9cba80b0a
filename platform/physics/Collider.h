#pragma once
// The base of every collider: a shape on a scene object, solid or a trigger. A collider belongs to
// the nearest enabled Rigidbody on its object or a parent, and moves with it; without one it is
// static. It takes part in contacts only while enabled and its object is showing.

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/physics/CollisionGeometry.h"

namespace hf {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    /// Offset of the shape in the object's local space (scaled with the object).
    Vec3 center{0.0f};
    /// Triggers report OnTriggerEnter and are never pushed; changing it takes effect at once.
    bool isTrigger = false;

    /// The body this collider moves with, as of the last physics step; nullptr when static.
    Rigidbody* attachedRigidbody() const { return body_; }

    /// The shape placed in the world by the object's current transform (world scale applies).
    virtual physics::WorldShape ShapeInWorld() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(physics::ShapeKind kind) : shapeKind_(kind) { SetWantsFrameHooks(false); }
    /// The largest absolute component of the object's world scale.
    float MaxScale() const;

private:
    friend class PhysicsWorld;
    physics::ShapeKind shapeKind_;  // lets the step place spheres without a virtual call
    Rigidbody* body_ = nullptr;
    int bodyIndex_ = -1;  // body_'s place in the world's body list, -1 without one
    std::uint32_t serial_ =
        0;  // renewed on every enable: a re-enabled collider starts fresh contacts
    std::uint32_t slot_ = 0;
    bool registered_ = false;
    bool warnedBounds_ = false;
};

}  // namespace hf
