/*
 * Hands out prefab instances and takes them back for reuse. Take prefers a waiting object and
 * builds one when there is none. entries_ tracks each instance by object id, free_ holds the
 * waiting ones by prefab key, and templates_ counts the live instances behind each key, so the
 * three must stay in step.
 */
#include "platform/engine/ObjectPool.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace hf {

GameObject* ObjectPool::Take(const Prefab& prefab, Vec3 position, Quat rotation) {
    if (!prefab) {
        Log::Error("ObjectPool::Take: empty prefab; nothing is taken");
        return nullptr;
    }
    auto found = free_.find(prefab.key());
    if (found != free_.end() && !found->second.empty()) {
        GameObject* object = found->second.back();
        found->second.pop_back();
        entries_[object->id()].inPool = false;
        Transform& t = object->transform();
        // The pose goes in while the object is still inactive, because SetActive runs OnEnable,
        // which may read it.
        t.SetPosition(position);
        t.SetRotation(rotation);
        object->SetActive(true);
        return object;
    }
    GameObject* object = Instantiate(*world_, prefab, position, rotation);
    if (object != nullptr) {
        entries_[object->id()] = Entry{prefab.key(), false};
        // An existing template is kept, so its count climbs: the first instance makes it 1, the
        // second 2.
        ++templates_.try_emplace(prefab.key(), Template{prefab, 0}).first->second.liveInstances;
    }
    return object;
}

void ObjectPool::Return(GameObject& object) {
    if (object.destroyed()) return;
    auto found = entries_.find(object.id());
    if (found == entries_.end()) {
        Log::Warning("ObjectPool::Return: '", object.name(),
                     "' did not come from the pool; it is deactivated, not kept");
        object.SetActive(false);
        return;
    }
    // A second Return must stop here; listed twice, the object would be handed to two takers.
    if (found->second.inPool) return;
    found->second.inPool = true;
    // Back to the root, so the fate of whatever it was attached to no longer touches it.
    object.transform().SetParent(nullptr, true);
    free_[found->second.prefabKey].push_back(&object);
    object.SetActive(false);
}

bool ObjectPool::IsInPool(const GameObject& object) const {
    auto found = entries_.find(object.id());
    return found != entries_.end() && found->second.inPool && !object.destroyed();
}

std::size_t ObjectPool::AvailableCount(const Prefab& prefab) const {
    auto found = free_.find(prefab.key());
    return found == free_.end() ? 0u : found->second.size();
}

void ObjectPool::OnObjectDestroyed(GameObject& object) {
    auto found = entries_.find(object.id());
    if (found == entries_.end()) return;
    const void* key = found->second.prefabKey;
    if (found->second.inPool) {
        auto& list = free_[key];
        list.erase(std::remove(list.begin(), list.end(), &object), list.end());
    }
    entries_.erase(found);
    auto held = templates_.find(key);
    // Waiting instances count as live: with one in use and one waiting the count is 2, and the
    // prefab is forgotten only when both are destroyed.
    if (held != templates_.end() && --held->second.liveInstances == 0) {
        free_.erase(key);
        templates_.erase(held);
    }
}

}  // namespace hf
