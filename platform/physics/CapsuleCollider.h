#pragma once
// A capsule collider: a cylinder with round ends, `height` long end to end along the local axis
// `direction` (0 = X, 1 = Y, 2 = Z). The height scales with that axis, the radius with the
// larger of the other two; a height below twice the radius makes a sphere.

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace hf {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(physics::ShapeKind::Capsule) {}

    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    physics::WorldShape ShapeInWorld() const override {
        const Transform& t = transform();
        const int axis = std::clamp(direction, 0, 2);
        const Vec3 s = glm::abs(t.lossyScale());
        const float r = std::fabs(radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        const float half = std::max(0.0f, std::fabs(height) * s[axis] * 0.5f - r);
        Vec3 local{0.0f};
        local[axis] = 1.0f;
        const Vec3 c = t.TransformPoint(center);
        const Vec3 offset = t.rotation() * local * half;
        return physics::WorldShape::Capsule(c - offset, c + offset, r);
    }
};

}  // namespace hf
