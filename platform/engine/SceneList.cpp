/*
 * Stores scenes in the order they were added, so lookup by index is a bounds check and an access,
 * while lookup by name is a linear search.
 */
#include "platform/engine/SceneList.h"

namespace hf {

const SceneInfo& SceneList::Add(std::string name, std::string kind) {
    scenes_.push_back({static_cast<int>(scenes_.size()), std::move(name), std::move(kind)});
    return scenes_.back();
}

const SceneInfo* SceneList::ByIndex(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= size()) return nullptr;
    return &scenes_[static_cast<std::size_t>(buildIndex)];
}

const SceneInfo* SceneList::ByName(std::string_view name) const {
    for (const auto& s : scenes_) {
        // Of two scenes with the same name, the first one added is found.
        if (s.name == name) return &s;
    }
    return nullptr;
}

}  // namespace hf
