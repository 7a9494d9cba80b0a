#pragma once
// The position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// World values are derived on demand from the parent chain, so there is nothing to keep in sync.

#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace hf {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local values (relative to the parent).
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    void SetLocalRotation(Quat q) { localRotation_ = glm::normalize(q); }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 localEulerAngles() const { return ToEulerDegrees(localRotation_); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(EulerDegrees(degrees)); }

    // World values.
    Vec3 position() const { return parent_ == nullptr ? localPosition_ : PositionUnderParent(); }
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 world) {
        if (parent_ == nullptr) {
            localPosition_ = world;
        } else {
            SetPositionUnderParent(world);
        }
    }
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return ToEulerDegrees(rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(EulerDegrees(degrees)); }
    Mat4 localToWorld() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }

    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
    /// Turns so that forward points at `target`.
    void LookAt(Vec3 target, Vec3 worldUp = kUp);
    void LookAt(const Transform& target, Vec3 worldUp = kUp) { LookAt(target.position(), worldUp); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Re-parents (nullptr: to the scene root). With `worldPositionStays` the object keeps its
    /// world position and rotation. Refuses (and logs) a parent inside this object's own subtree.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    /// nullptr when out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// Descendant by a slash-separated path of names such as "a/b/c"; inactive objects are found
    /// too. nullptr when any step is missing.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The world position of a child, and setting it (the roots' are inline above).
    Vec3 PositionUnderParent() const;
    void SetPositionUnderParent(Vec3 world);

    Vec3 localPosition_{0.0f};
    Quat localRotation_ = IdentityRotation();
    Vec3 localScale_{1.0f};
};

}  // namespace hf
