#pragma once
// The prefabs of the chest room and the keys: the key a level offers, the key bar's behaviour and
// the chest room panel. The scene builder calls these while it builds a level scene (inside its
// build, so every object exists before any wakes).

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"

namespace hf::game {

/// The key a level offers: a spinning key mesh on a trigger, with its KeyLoopController. Set it
/// as InstantiateKey::key.
Prefab ChestKeyPrefab();

/// Makes `keyBar` (the "Keys2" object, its children the three slots) the key bar: adds its
/// ChestKeyEffectControls and the "KeyOnTheCanvas" marker beside it that flying keys start from.
void BuildChestKeyBar(World& world, GameObject& keyBar);

/// The chest room panel, tagged "ChestPanel", under `panelsRoot` (a full-screen canvas): the
/// nine chest buttons "Chest0".."Chest8" with their values, the key images ("ChestKeyPanel"),
/// the best-reward picture, the refill button "ChestRewardBtn", the no-thanks button
/// "ChestNoThanks", and the coin counter tagged "ChestCoinText". Built showing; the player
/// controller hides it when the level starts.
GameObject& BuildChestRoom(World& world, Transform& panelsRoot);

}  // namespace hf::game
