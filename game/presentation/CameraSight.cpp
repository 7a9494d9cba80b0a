#include "game/presentation/CameraSight.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace hf::game {

Vec3 CameraSight::ClearPivot(Vec3 pivot, std::span<const physics::WorldShape> walls) {
    // A few rounds settle a corner, where leaving one wall can bring the point to the next.
    for (int round = 0; round < 3; ++round) {
        bool moved = false;
        for (const physics::WorldShape& wall : walls) {
            physics::ContactPoint contact;
            if (physics::OverlapSphere(pivot, kClearance + 1e-3f, wall, &contact)) {
                pivot += contact.normal * (contact.depth + 1e-3f);
                moved = true;
            }
        }
        if (!moved) break;
    }
    return pivot;
}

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

CameraSight::Choice CameraSight::Choose(Vec3 pivot, Vec3 wanted, std::span<const Vec3> sights,
                                        std::span<const physics::WorldShape> walls) {
    const Choice plain{0.0f, Reach(pivot, wanted, walls)};
    if (sights.empty()) return plain;
    // Best: every point in sight while keeping most of the rig's distance; then the first point
    // (the head) so; then every point or the head from however far in the camera must come.
    std::optional<Choice> headKept, allClose, headClose;
    for (float lift : kLifts) {
        const Choice c{lift,
                       lift == 0.0f ? plain.reach : Reach(pivot, wanted + Vec3(0, lift, 0), walls)};
        const Vec3 at = Place(pivot, wanted, c);
        if (!InSight(at, sights[0], walls)) continue;
        bool all = true;
        for (std::size_t i = 1; i < sights.size() && all; ++i) all = InSight(at, sights[i], walls);
        const bool kept = c.reach >= kKeepReach;
        if (all && kept) return c;
        if (kept && !headKept) headKept = c;
        if (all && !allClose) allClose = c;
        if (!headClose) headClose = c;
    }
    if (headKept) return *headKept;
    if (allClose) return *allClose;
    return headClose.value_or(plain);
}

CameraSight::View CameraSight::FrontView(Vec3 feet, Vec3 front, float distance,
                                         std::span<const physics::WorldShape> walls,
                                         float minReach) {
    Vec3 flat(front.x, 0.0f, front.z);
    if (!(glm::dot(flat, flat) > 1e-8f) || !std::isfinite(glm::dot(flat, flat)))
        flat = Vec3(0.0f, 0.0f, 1.0f);
    flat = glm::normalize(flat);
    const Vec3 eye = feet + Vec3(0.0f, kShopHeight, 0.0f);
    const Vec3 figure[] = {feet + Vec3(0.0f, 0.15f, 0.0f), feet + Vec3(0.0f, 0.9f, 0.0f),
                           feet + Vec3(0.0f, 1.7f, 0.0f)};
    int bestSeen = -1;
    Vec3 best = eye + flat * distance;
    // Every turn reaches out from the point above the character, which walls leave clear, to the
    // wall it meets.
    const Vec3 pivot = ClearPivot(eye, walls);
    for (float turn : kShopTurns) {
        const Vec3 direction = EulerDegrees(Vec3(0.0f, turn, 0.0f)) * flat;
        Vec3 at = eye + direction * distance;
        const float reach = Reach(pivot, at, walls);
        const bool clear = reach >= 1.0f;
        const bool near = reach >= minReach;
        if (!clear) at = pivot + (at - pivot) * reach;
        int seen = 0;
        for (const Vec3& point : figure) seen += InSight(at, point, walls) ? 1 : 0;
        if (near && seen == 3) {
            best = at;
            break;
        }
        // A view pulled in before a wall comes after every clear one that sees as much.
        const int score = seen * 2 + (clear ? 1 : 0);
        if (score > bestSeen) {
            bestSeen = score;
            best = at;
        }
    }
    const Vec3 look(feet.x - best.x, 0.0f, feet.z - best.z);
    View view;
    view.position = best;
    view.rotation = glm::dot(look, look) > 1e-8f ? LookRotation(look) : LookRotation(-flat);
    return view;
}

CameraSight::View CameraSight::WinView(Vec3 feet, Vec3 facing,
                                       std::span<const physics::WorldShape> walls) {
    View view = FrontView(feet, facing, kWinDistance, walls, kWinMinReach);
    // About the camera's own right axis, so the tip keeps the figure centred left to right.
    view.rotation = view.rotation * EulerDegrees(Vec3(kWinPitch, 0.0f, 0.0f));
    return view;
}

}  // namespace hf::game
