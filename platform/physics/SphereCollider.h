#pragma once
// A sphere collider: `radius` around `center`, scaled by the object's largest world scale.

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace hf {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(physics::ShapeKind::Sphere) {}

    float radius = 0.5f;

    physics::WorldShape ShapeInWorld() const override {
        return physics::WorldShape::Sphere(transform().TransformPoint(center),
                                           std::fabs(radius) * MaxScale());
    }
};

}  // namespace hf
