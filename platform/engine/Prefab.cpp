/*
 * Builds a prefab's object and places it. Both Instantiate overloads go through one helper, and a
 * null position or rotation means that the prefab's own value stands.
 */
#include "platform/engine/Prefab.h"

#include "platform/core/Log.h"
#include "platform/engine/World.h"

namespace hf {

const std::string& Prefab::name() const {
    static const std::string kEmpty;
    return shared_ ? shared_->name : kEmpty;
}

namespace {

GameObject* BuildPlaced(World& world, const Prefab& prefab, const Vec3* position,
                        const Quat* rotation, Transform* parent) {
    if (!prefab) {
        Log::Error("Instantiate: empty prefab; nothing is built");
        return nullptr;
    }
    // Closes after the last placing step; if no outer scope is open, that is when the Awake hooks
    // run.
    World::BuildScope build(world);
    GameObject& root = prefab.Build(world);
    // Without a given pose, the root keeps in the world the pose its build function set.
    if (parent != nullptr) root.transform().SetParent(parent, true);
    if (position != nullptr) root.transform().SetPosition(*position);
    if (rotation != nullptr) root.transform().SetRotation(*rotation);
    return &root;
}

}  // namespace

GameObject* Instantiate(World& world, const Prefab& prefab, Vec3 position, Quat rotation,
                        Transform* parent) {
    return BuildPlaced(world, prefab, &position, &rotation, parent);
}

GameObject* Instantiate(World& world, const Prefab& prefab, Transform* parent) {
    return BuildPlaced(world, prefab, nullptr, nullptr, parent);
}

}  // namespace hf
