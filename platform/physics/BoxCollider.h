#pragma once
// A box collider: `size` (full edge lengths) around `center`, turned and scaled with the object.

#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace hf {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(physics::ShapeKind::Box) {}

    Vec3 size{1.0f};

    physics::WorldShape ShapeInWorld() const override {
        const Transform& t = transform();
        return physics::WorldShape::Box(t.TransformPoint(center), t.rotation(),
                                        glm::abs(size * t.lossyScale()) * 0.5f);
    }
};

}  // namespace hf
