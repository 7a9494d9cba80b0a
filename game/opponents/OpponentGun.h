#pragma once
// The gun every opponent fires: a fixed rate on the game clock and pooled bullets sent straight
// at an aim point. Each opponent keeps its own fields (muzzle, bullet template, speed `constant`,
// `timeBetweenShots`, `timestamp`) and passes them in.

#include "platform/core/Math.h"
#include "platform/engine/GameTime.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"

namespace hf::game {

/// True when the game clock has reached `timestamp`; `timestamp` then moves on to now + `interval`.
bool OpponentShotDue(const GameTime& time, double& timestamp, float interval);

/// Takes `bullet` from the world's pool at `at` turned by `turn`, enables its collider, turns its
/// gravity off and sends it at `aimAt` (straight ahead when there is none) at `speed` units per
/// second, and lists it among the world's LiveBullets. Returns the bullet, or nullptr without a
/// template or when the pool gives none.
GameObject* FireOpponentBullet(World& world, const Prefab& bullet, Vec3 at, Quat turn,
                               const Transform* aimAt, float speed);

}  // namespace hf::game
