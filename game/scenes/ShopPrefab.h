#pragma once
// The shop screen of a level scene: a canvas tagged "ShopCanvas" carrying the ShopManager, with the
// seven tabs, item grids (frames, lock overlays, badges), price labels, buy buttons, the coin
// balance, the colour swatches, the random-unlock buttons and the confetti, every button wired to
// its shop operation. The character links (cap, glasses and weapon models, body material, dance
// animator) are the caller's: pass what the character has; missing ones stay empty.

#include <cstddef>
#include <vector>

#include "game/economy/CatalogueData.h"
#include "platform/engine/Material.h"
#include "platform/engine/Renderable.h"
#include "platform/engine/World.h"

namespace hf {
class Animator;
}

namespace hf::game {

class ShopManager;

struct ShopCharacterLinks {
    std::vector<Ref<Transform>> capObjects;
    std::vector<Ref<Transform>> glassesObjects;
    std::vector<Ref<Transform>> weaponObjects;
    MaterialRef bodyMaterial;
    Ref<Animator> danceAnimator;
};

/// A tint per item index, so neighbouring items differ at a glance (models and pictures).
Vec4 ShopItemTint(std::size_t i);
/// Each weapon's own model, in hand and in its picture: the first the pistol.
MeshKind WeaponMesh(std::size_t id);

/// Builds the shop screen (inside the caller's build scope) and returns its manager.
ShopManager& BuildShopCanvas(World& world, const CatalogueData& catalogue,
                             const ShopCharacterLinks& character);

}  // namespace hf::game
