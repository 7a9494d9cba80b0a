#pragma once
// Puts the selected weapon into the character's hand when the level starts, and swaps it when the
// shop selects another weapon, through the PlayerWeaponSelect on the same object.

#include "platform/engine/Component.h"

namespace hf::game {

class SelectedWeaponSpawner : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    /// Removes the model in hand and spawns the stored selection's; nothing without a holder.
    void Respawn();
};

}  // namespace hf::game
