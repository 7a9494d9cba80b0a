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
        if (t.parent() != nullptr) return Place(t);
        // Most boxes are walls and blocks at the top of the scene that never move: the shape
        // placed last time is kept while nothing it was placed from has changed.
        const Vec3 position = t.localPosition();
        const Quat rotation = t.localRotation();
        const Vec3 scale = t.localScale();
        if (!placed_ || position != placedPosition_ || rotation != placedRotation_ ||
            scale != placedScale_ || size != placedSize_ || center != placedCenter_) {
            placedShape_ = Place(t);
            placedPosition_ = position;
            placedRotation_ = rotation;
            placedScale_ = scale;
            placedSize_ = size;
            placedCenter_ = center;
            placed_ = true;
        }
        return placedShape_;
    }

private:
    physics::WorldShape Place(const Transform& t) const {
        return physics::WorldShape::Box(t.TransformPoint(center), t.rotation(),
                                        glm::abs(size * t.lossyScale()) * 0.5f);
    }

    mutable bool placed_ = false;
    mutable Vec3 placedPosition_{0.0f};
    mutable Quat placedRotation_ = IdentityRotation();
    mutable Vec3 placedScale_{1.0f};
    mutable Vec3 placedSize_{0.0f};
    mutable Vec3 placedCenter_{0.0f};
    mutable physics::WorldShape placedShape_;
};

}  // namespace hf
