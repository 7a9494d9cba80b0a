#pragma once
// The object pool: reuses instances of a prefab instead of building and destroying them (bullets).
// Reach it through world.Module<ObjectPool>().
//
// Contract:
// - Take gives an instance of the prefab at a world position and rotation, at the scene root,
//   active. A new instance runs Awake then OnEnable; a reused one runs OnEnable again. Either way
//   the pose is set before the hooks run.
// - Return deactivates the object (OnDisable runs and its timed sequences stop) and keeps it for
//   the next Take of the same prefab. Returning an object that is already in the pool, or one
//   that is destroyed, changes nothing.
// - An object the pool never gave out is deactivated with one warning, but not kept.
// - Pooled objects are ordinary scene objects: a scene load or Destroy removes them, and the pool
//   forgets them. Once the last instance of a prefab is gone the pool forgets the prefab too, so a
//   long run holds only the templates of the objects alive now, not those of every scene so far.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"

namespace hf {

class ObjectPool : public WorldModule {
public:
    explicit ObjectPool(World& world) : world_(&world) {}

    /// nullptr (with one error line) for an empty prefab.
    GameObject* Take(const Prefab& prefab, Vec3 position, Quat rotation);
    void Return(GameObject& object);

    /// The object waits in the pool (returned and not yet taken again).
    bool IsInPool(const GameObject& object) const;
    /// Instances of `prefab` waiting in the pool.
    std::size_t AvailableCount(const Prefab& prefab) const;

    void OnObjectDestroyed(GameObject& object) override;

private:
    struct Entry {
        const void* prefabKey;
        bool inPool;
    };
    World* world_;
    /// Every live object the pool made, by object id.
    std::unordered_map<std::uint64_t, Entry> entries_;
    /// Waiting objects per prefab, most recently returned last (taken first).
    std::unordered_map<const void*, std::vector<GameObject*>> free_;
    struct Template {
        /// Keeps the prefab's identity alive while instances of it live, so its key is never
        /// handed to a new prefab while the free list still holds the old one's objects.
        Prefab prefab;
        std::size_t liveInstances = 0;
    };
    std::unordered_map<const void*, Template> templates_;
};

}  // namespace hf
