#pragma once
// Builds the objects of one scene of the scene list. The game session installs this as the
// world's scene builder for every front end; it runs inside a build, so every object exists before
// any wakes.
//
// Scene assembly knows no prefab: it runs the builders registered under the names below (and the
// enemy and boss kinds the level data names) from PrefabRegistry.h, in a fixed order.

#include <array>
#include <string_view>

#include "platform/engine/SceneList.h"
#include "platform/engine/World.h"

namespace hf::game {

/// The loader scene, a ScenePrefab.
inline constexpr std::string_view kLoaderPrefab = "Loader";
/// The fixed parts every level scene starts with, LevelPartPrefabs, in build order. The order is
/// part of the game: objects wake and step in creation order, and each part wires to what the
/// earlier ones left (the side buttons, the coin counter).
inline constexpr std::array<std::string_view, 6> kLevelPartPrefabs{
    "Camera", "PlayInterface", "Panels", "LevelServices", "DailyPanels", "KeySpawner"};
/// One per box of cover, a WallPrefab, built after the fixed parts.
inline constexpr std::string_view kWallPrefab = "Wall";
/// The character with its shop, a LevelPartPrefab, built after the enemies and before the boss.
inline constexpr std::string_view kPlayerPrefab = "Player";

void BuildScene(World& world, const SceneInfo& scene);

}  // namespace hf::game
