/*
 * Checks the stored key count, the active scene's name and a stored flag, and creates a chest key
 * only when all three allow it.
 */
#include "game/economy/InstantiateKey.h"

#include "game/flow/FlowLinks.h"
#include "game/flow/Keys.h"
#include "game/flow/StoredRange.h"
#include "platform/engine/World.h"

namespace hf::game {

GameObject* InstantiateKey::InstantiateNewKey() {
    KeyValueStore& store = StoreOf(world());
    if (StoredChestKeys(world()) == kMostChestKeys) return nullptr;
    if (world().activeScene().name.find('_') == std::string::npos) return nullptr;
    // KeyLoopController stores 0 here on collection, so a later call places no key until the flag
    // is 1 again.
    if (store.GetInt(keys::KeySceneControl) != 1) return nullptr;
    Transform* parent = spawnPoint != nullptr ? spawnPoint : &transform();
    if (key) return Instantiate(world(), key, parent->position(), parent->rotation(), parent);
    return &world().CreateObject("Key", parent);
}

}  // namespace hf::game
