#pragma once
// The projectile prefabs the guns fire: the enemies' and the boss's bullet, the character's bullet
// of each weapon and its grenade. These are object templates the guns instantiate in play, held
// in the guns' fields, not parts of scene assembly.

#include "platform/engine/Prefab.h"

namespace hf::game {

struct LevelBuild;

/// The bullet enemies and bosses fire: a solid sphere that stops on walls and heads.
Prefab EnemyBulletPrefab();
/// The level's one enemy bullet, made on first use: every gun of a level shares it, so their
/// bullets share one pool.
const Prefab& LevelEnemyBullet(LevelBuild& build);
/// The character's bullet for `weapon` (0 is the default gun, the others carry effects).
Prefab PlayerBulletPrefab(int weapon);
Prefab GrenadePrefab();

}  // namespace hf::game
