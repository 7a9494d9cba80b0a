#pragma once
// The weapon holder on the character: spawns the selected weapon's model as its child and tells
// the game manager which bullet type that weapon fires. The scene calls ShopWeapon once the
// character is in place.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"

namespace hf::game {

class PlayerWeaponSelect : public Behaviour {
public:
    /// One weapon model per weapon id (the shop's character builder adds one per catalogue weapon).
    std::vector<Prefab> weapons;

    /// Stores "SelectWeapon" 0 when missing, spawns that weapon and sets the bullet type. A stored
    /// id without a model is taken as weapon 0 and logged.
    void ShopWeapon();
};

}  // namespace hf::game
