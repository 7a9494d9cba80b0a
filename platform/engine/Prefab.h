#pragma once
// Prefabs: templates of scene objects, written as code. A prefab is a function that builds one
// object (with its children and components) in a world and returns the root. Scene builders hold
// prefabs as plain values and behaviours keep them in fields ("the bullet template").
//
// Contract:
// - Instantiate runs the build inside a World::BuildScope and places the root before the scope
//   closes, so every object of the prefab exists, at its final position, before any Awake runs.
// - Copies of a Prefab share one identity (key()); the object pool keeps one free list per key.
// - An empty prefab builds nothing: Instantiate logs one error and returns nullptr.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/Math.h"

namespace hf {

class GameObject;
class Transform;
class World;

class Prefab {
public:
    using BuildFunction = std::function<GameObject&(World&)>;

    Prefab() = default;
    Prefab(std::string name, BuildFunction build)
        : shared_(std::make_shared<const Shared>(Shared{std::move(name), std::move(build)})) {}
    /// A nameless prefab straight from a lambda: `Prefab p = [](World& w) -> GameObject& {...};`
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Prefab> &&
                                                std::is_invocable_r_v<GameObject&, F&, World&>>>
    Prefab(F build)  // NOLINT(google-explicit-constructor)
        : Prefab(std::string(), BuildFunction(std::move(build))) {}

    explicit operator bool() const { return shared_ != nullptr && shared_->build != nullptr; }
    /// For log lines only; may be empty.
    const std::string& name() const;
    /// The same for every copy of this prefab; nullptr for an empty one.
    const void* key() const { return shared_.get(); }

    /// Runs the build function as it is (the caller owns any BuildScope). Prefer Instantiate.
    GameObject& Build(World& world) const { return shared_->build(world); }

private:
    struct Shared {
        std::string name;
        BuildFunction build;
    };
    std::shared_ptr<const Shared> shared_;
};

/// A new instance of `prefab` whose root has the given world position and rotation, at the scene
/// root or under `parent` (the world pose is kept). Its Awake and OnEnable run before this returns
/// unless an outer build is open (then they run when that build closes).
GameObject* Instantiate(World& world, const Prefab& prefab, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);
/// As above, with the pose the prefab gave its root.
GameObject* Instantiate(World& world, const Prefab& prefab, Transform* parent = nullptr);

}  // namespace hf
