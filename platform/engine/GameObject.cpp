/*
 * Attaches components to a scene object and works out whether the object is showing. Attach takes
 * ownership and registers the component in the world's lists. SetActive changes the object's own
 * flag, then RefreshShowing carries the effect down the subtree and has the world enable or
 * disable the components.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/World.h"

namespace hf {

std::uint32_t detail::NextComponentType() {
    static std::uint32_t next = 0;
    // Numbering starts at 1, since ComponentAs takes 0 as a class it cannot memoize.
    return ++next;
}

GameObject::GameObject(World& world, std::string name, std::uint64_t id)
    : world_(&world), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    if (c.wantsFrameHooks_) {
        if (c.frameHooks_ & Component::kFixedUpdateHook) world_->fixedUpdaters_.push_back(&c);
        if (c.frameHooks_ & Component::kUpdateHook) world_->updaters_.push_back(&c);
        if (c.frameHooks_ & Component::kLateUpdateHook) world_->lateUpdaters_.push_back(&c);
    }
    if (auto* camera = ComponentAs<Camera>(&c)) {
        // Objects are listed in creation order, and an object's components in adding order.
        auto& cameras = world_->cameras_;
        // The search needs the list sorted by object id. With cameras on objects 2, 5 and 9, a
        // second camera on 5 lands just before 9.
        const auto at = std::upper_bound(
            cameras.begin(), cameras.end(), id_,
            [](std::uint64_t id, const Camera* other) { return id < other->gameObject().id(); });
        cameras.insert(at, camera);
    }
    if (!inBuild_ && showing_) world_->AwakeAndEnable(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    RefreshShowing();
}

void GameObject::RefreshShowing() {
    const Transform* p = transform_.parent();
    // Reads the parent's stored flag, so a parent must be updated before its children are visited.
    const bool now = activeSelf_ && !destroyed_ && (p == nullptr || p->gameObject().showing_);
    if (now != showing_) {
        showing_ = now;
        if (!inBuild_) {
            // Index loops: a hook may add components to this very object.
            for (std::size_t i = 0; i < components_.size(); ++i) {
                Component& c = *components_[i];
                if (now) {
                    world_->AwakeAndEnable(c);
                } else {
                    world_->Disable(c);
                    world_->StopSequencesOf(c);
                }
            }
        }
    }
    // A hook may re-parent children; walk a copy.
    // The world's stack keeps the copies, so this allocates only while it grows.
    auto& stack = world_->showingStack_;
    const std::size_t base = stack.size();
    stack.insert(stack.end(), transform_.children().begin(), transform_.children().end());
    const std::size_t end = stack.size();
    // A nested call appends above `end` and cuts back to its own base, so this range survives; the
    // vector may reallocate meanwhile, hence indices. With three children at 0 to 2, a child's own
    // copies start at 3.
    for (std::size_t i = base; i < end; ++i) {
        Transform* child = stack[i];
        if (child->parent() == &transform_) child->gameObject().RefreshShowing();
    }
    stack.resize(base);
}

}  // namespace hf
