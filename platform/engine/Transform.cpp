/*
 * Converts between local and world space by walking the parent chain, and maintains the links of
 * that chain. Points are converted by recursion, one level per parent, while rotation and scale
 * are gathered in a loop. The world setters apply the inverse of the parent's transform and store
 * a local value. SetParent relies on both directions: it reads the world pose through the old
 * chain and writes it back through the new one.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

namespace hf {

Vec3 Transform::PositionUnderParent() const { return parent_->TransformPoint(localPosition_); }

Quat Transform::rotation() const {
    Quat q = localRotation_;
    // Each parent multiplies from the left, so the object's own rotation is applied first and the
    // root's last.
    for (const Transform* p = parent_; p != nullptr; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // A plain product per axis: rotations between the levels are not taken into account.
    for (const Transform* p = parent_; p != nullptr; p = p->parent_) s *= p->localScale_;
    return s;
}

Mat4 Transform::localToWorld() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ == nullptr ? local : parent_->localToWorld() * local;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotation, then translation, matching localToWorld. With scale 2, no rotation and
    // position (5, 0, 0), the point (1, 0, 0) becomes (7, 0, 0).
    Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ == nullptr ? p : parent_->TransformPoint(p);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // The outer levels are undone first; then this level is undone in reverse order: translation,
    // rotation, scale.
    const Vec3 inParent = parent_ == nullptr ? world : parent_->InverseTransformPoint(world);
    const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to zero can't be inverted, so it yields 0 instead of an infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

void Transform::SetPositionUnderParent(Vec3 world) {
    localPosition_ = parent_->InverseTransformPoint(world);
}

void Transform::SetRotation(Quat world) {
    const Quat q = glm::normalize(world);
    // World is parent times local, so local is the inverse of the parent times world. Normalizing
    // again removes rounding left by the product.
    localRotation_ = parent_ == nullptr ? q : glm::normalize(glm::inverse(parent_->rotation()) * q);
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 dir = target - position();
    // A target at almost the same position gives no direction, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, worldUp));
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            // The first living child with the name is taken and there is no way back: if two
            // children are called "a", "a/b" is looked for under the first only.
            if (c->gameObject().name() == name && !c->gameObject().destroyed()) {
                next = c;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path ends up here at once and gives this object itself.
    return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::DetachFromParent() {
    if (parent_ == nullptr) return;
    auto& sib = parent_->children_;
    // Keeps the order of the remaining siblings, on which GetChild, Find and GetSiblingIndex
    // depend.
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf also counts the object itself, so this rules out being one's own parent. A cycle
    // would make the walks up the chain endless.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("SetParent: '", parent->gameObject().name(), "' is inside '", owner_->name(),
                   "'; the hierarchy is unchanged");
        return;
    }
    // Read before the links change, since these values come from the old chain.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    DetachFromParent();
    if (parent != nullptr) {
        parent_ = parent;
        parent->children_.push_back(this);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides the old world scale by the new parent's: 6 under a parent of scale 3 becomes 2.
        // Where the parent's scale is zero, the old world scale is taken as the local one.
        const Vec3 ps = parent_ == nullptr ? Vec3(1.0f) : parent_->lossyScale();
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                       safeDiv(worldScale.z, ps.z)};
    }
    owner_->RefreshShowing();
}

}  // namespace hf
