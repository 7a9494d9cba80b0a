#pragma once
// The shop of a level scene wired to its character: the shop screen with its close button, the
// in-play shop button (tag "ShopButton") that opens it, the cap, glasses and weapon models on the
// figure's bones that show what is selected, and the weapon holder that puts the selected weapon
// in the character's hand.

#include "platform/engine/Material.h"

namespace hf {
class GameObject;
class World;
}  // namespace hf

namespace hf::game {

class PlayerController;
class ShopManager;

/// Builds inside the scene's build scope. `shopButton` may be null (the scene then has no way
/// into the shop); `bodyMaterial` is the figure's shared body material, which shows the shorts.
ShopManager& BuildCharacterShop(World& world, PlayerController& player, GameObject* shopButton,
                                const MaterialRef& bodyMaterial);

}  // namespace hf::game
