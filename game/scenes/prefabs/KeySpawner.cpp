// The "KeySpawner" part: the level's chest-key spawner and the point the key appears at.

#include "game/economy/InstantiateKey.h"
#include "game/scenes/ChestRoomPrefab.h"
#include "game/scenes/LevelBuild.h"
#include "game/scenes/PrefabRegistry.h"
#include "platform/engine/GameObject.h"

namespace hf::game {

namespace {

void BuildKeySpawner(World& world, LevelBuild& build) {
    GameObject& spawner = world.CreateObject("KeySpawner");
    GameObject& point = world.CreateObject("KeySpawnPoint", &spawner.transform());
    point.transform().SetPosition(build.keySpawn);
    auto& insKey = spawner.AddComponent<InstantiateKey>();
    insKey.spawnPoint = &point.transform();
    insKey.key = ChestKeyPrefab();
}

[[maybe_unused]] const bool registered =
    PrefabRegistry<LevelPartPrefab>::Register("KeySpawner", &BuildKeySpawner);

}  // namespace

}  // namespace hf::game
