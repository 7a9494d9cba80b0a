#include "game/scenes/SelectedWeaponSpawner.h"

#include <vector>

#include "game/economy/PlayerWeaponSelect.h"
#include "game/economy/ShopManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace hf::game {

void SelectedWeaponSpawner::OnEnable() {
    ShopManager::OnChangeWeapon(world()).Subscribe(this, [this] { Respawn(); });
}

void SelectedWeaponSpawner::OnDisable() { ShopManager::OnChangeWeapon(world()).Unsubscribe(this); }

// The character is in place once every object of the scene has woken, so the first frame is the
// earliest moment the holder may spawn into it.
void SelectedWeaponSpawner::Start() { Respawn(); }

void SelectedWeaponSpawner::Respawn() {
    auto* holder = gameObject().GetComponent<PlayerWeaponSelect>();
    if (holder == nullptr) {
        Log::Error("SelectedWeaponSpawner: '", gameObject().name(), "' has no PlayerWeaponSelect");
        return;
    }
    // Copy first: destroying changes the child list.
    const std::vector<Transform*> old = transform().children();
    for (Transform* child : old) world().Destroy(child->gameObject());
    holder->ShopWeapon();
}

}  // namespace hf::game
