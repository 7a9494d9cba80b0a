#pragma once
// What the prefabs of a level scene share while the scene is assembled, and the shapes of their
// builders. Scene assembly fills the level's placement (where the character stands, how the
// camera frames it) and runs the scene's prefabs by name in a fixed order; each prefab reads what
// it needs here and leaves the parts later prefabs wire to (the side buttons, the coin counter,
// the character), so prefabs never include one another.

#include <array>
#include <cstdint>
#include <vector>

#include "game/flow/GameTypes.h"
#include "game/scenes/LevelData.h"
#include "platform/core/Math.h"
#include "platform/engine/Material.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"

namespace hf {
class GameObject;
class Transform;
}  // namespace hf

namespace hf::game {

class PlayerController;
struct LevelTheme;

struct LevelBuild {
    LevelState kind = LevelState::NormalLevel;

    // ---- the level's placement, set by scene assembly before any prefab runs ----------------
    /// Where the character stands at the start, and its heading (degrees about the vertical).
    Vec3 playerStart{0.0f};
    float playerYaw = 0.0f;
    /// The heading the camera rig frames the first stop from.
    float cameraYaw = 0.0f;
    CameraFactors camera;
    /// The scenery (sky, light, ground and covers); never null once the scene is assembled.
    const LevelTheme* theme = nullptr;
    Vec3 keySpawn{0.0f};
    /// The path the character walks (normal levels; empty in boss levels).
    std::vector<Ref<Transform>> pathPoints;
    std::int32_t wayTwo = 2;
    float pathDuration = 30.0f;
    std::vector<float> rotationsOnPoints;
    /// The boss's aim point, the player's exposed head (boss levels).
    Transform* bossAim = nullptr;

    // ---- parts left by the prefabs that build them ------------------------------------------
    /// The play interface's side buttons: shop, daily challenge, daily quest, daily reward.
    std::array<GameObject*, 4> sideButtons{};
    /// The win panel's coin counter.
    Transform* coinCounter = nullptr;
    PlayerController* player = nullptr;
    /// One enemy bullet for the whole level, so every gun's bullets share one pool.
    Prefab enemyBullet;
};

/// A whole scene built from nothing (the loader).
using ScenePrefab = void(World&);
/// A fixed part of every level scene (camera rig, play interface, panels, character, ...).
using LevelPartPrefab = void(World&, LevelBuild&);
/// One box of cover; `index` numbers the level's walls from 0.
using WallPrefab = void(World&, LevelBuild&, const WallData&, int index);
/// One enemy of a normal level or daily quest; level data names its kind.
using EnemyPrefab = void(World&, LevelBuild&, const EnemyData&);
/// The boss of a boss level, built after the character it fights; level data names its kind.
using BossPrefab = void(World&, LevelBuild&, const BossLevelData&);

}  // namespace hf::game
