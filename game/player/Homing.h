#pragma once
// The homing step of the player's projectiles: straight towards a point, never overshooting.

#include "platform/core/Math.h"

namespace hf::game {

inline Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDistance) {
    const Vec3 delta = to - from;
    const float distance = glm::length(delta);
    if (distance <= maxDistance || distance <= 0.0f) return to;
    return from + delta * (maxDistance / distance);
}

}  // namespace hf::game
