#include "game/presentation/CameraSight.h"

#include <algorithm>
#include <cmath>

namespace hf::game {

float CameraSight::Reach(Vec3 pivot, Vec3 wanted, std::span<const physics::WorldShape> walls) {
    const Vec3 motion = wanted - pivot;
    float reach = 1.0f;
    for (const physics::WorldShape& wall : walls) {
        float t = 1.0f;
        Vec3 normal{0.0f};
        if (physics::SphereCast(pivot, kClearance, motion, wall, &t, &normal)) {
            reach = std::min(reach, t);
        }
    }
    // A hair short of the touch, so the next frame's cast starts clear of the wall.
    return reach >= 1.0f ? 1.0f : std::max(0.0f, reach - 1e-3f);
}

bool CameraSight::InSight(Vec3 from, Vec3 to, std::span<const physics::WorldShape> walls) {
    const Vec3 d = to - from;
    const float length = glm::length(d);
    if (!(length > 1e-5f) || !std::isfinite(length)) return true;
    const Vec3 direction = d / length;
    for (const physics::WorldShape& wall : walls) {
        float at = 0.0f;
        Vec3 normal{0.0f};
        if (physics::RayCast(from, direction, length, wall, &at, &normal)) return false;
    }
    return true;
}

CameraSight::Choice CameraSight::Choose(Vec3 pivot, Vec3 wanted, std::optional<Vec3> targetHead,
                                        std::span<const physics::WorldShape> walls) {
    Choice plain{0.0f, Reach(pivot, wanted, walls)};
    if (!targetHead) return plain;
    // The first rise whose camera keeps most of the rig's distance and sees the head; failing
    // that, the first that sees it at all, however far in it has to come.
    std::optional<Choice> close;
    for (float lift : kLifts) {
        Choice c{lift, lift == 0.0f ? plain.reach : Reach(pivot, wanted + Vec3(0, lift, 0), walls)};
        if (!InSight(Place(pivot, wanted, c), *targetHead, walls)) continue;
        if (c.reach >= kKeepReach) return c;
        if (!close) close = c;
    }
    return close.value_or(plain);
}

}  // namespace hf::game
