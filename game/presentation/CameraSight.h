#pragma once
// Where the follow camera may stand among a level's walls: never inside one (a wall between the
// character and the camera pulls the camera in towards the character), and, with a target, with
// the target's head in plain sight (the camera rises over the cover that would hide it). The
// follow rules say where the rig wants to be; this says where the camera shows it from.

#include <span>

#include "platform/core/Math.h"
#include "platform/physics/CollisionGeometry.h"

namespace hf::game {

struct CameraSight {
    /// How close the camera comes to a wall: past the near clip, so no wall face is cut open.
    static constexpr float kClearance = 0.35f;
    /// Heights the camera may rise by to see past a wall, least first.
    static constexpr float kLifts[] = {0.0f, 0.4f, 0.8f, 1.2f, 1.6f, 2.0f, 2.6f, 3.2f};
    /// Share of the rig's distance a rise must keep to be taken before a smaller pull-in.
    static constexpr float kKeepReach = 0.6f;

    /// The choice for one frame: how far to rise, and the share of the way from the pivot to
    /// the raised point the camera may go before it would touch a wall (0..1).
    struct Choice {
        float lift = 0.0f;
        float reach = 1.0f;
    };

    /// `pivot` moved the least way out of every wall it is nearer to than kClearance (a character
    /// walking along a tall wall brings the point above it that close).
    static Vec3 ClearPivot(Vec3 pivot, std::span<const physics::WorldShape> walls);

    /// The share (0..1) of the way from `pivot` to `wanted` a camera-sized sphere travels before
    /// it touches a wall; 1 when the way is clear.
    static float Reach(Vec3 pivot, Vec3 wanted, std::span<const physics::WorldShape> walls);

    /// True when no wall cuts the segment from `from` to `to`.
    static bool InSight(Vec3 from, Vec3 to, std::span<const physics::WorldShape> walls);

    /// The least rise that keeps the rig's distance and shows every point of `sights` (the
    /// target's head first, then more of its body) from where the camera may stand, else the head
    /// alone; without sights, or when no rise shows the head, no rise. `pivot` must be clear of
    /// every wall (ClearPivot of the point above the character at the camera's height is).
    static Choice Choose(Vec3 pivot, Vec3 wanted, std::span<const Vec3> sights,
                         std::span<const physics::WorldShape> walls);

    /// The shop's view: far enough in front of the character for the whole figure to stand in
    /// the screen's band under the shop's grid, at eye level, looking level at it.
    static constexpr float kShopDistance = 5.5f;
    static constexpr float kShopHeight = 1.8f;
    /// The turns (degrees about the vertical, from the front) the shop view tries in order.
    static constexpr float kShopTurns[] = {0.0f,   35.0f,   -35.0f, 70.0f,   -70.0f,
                                           105.0f, -105.0f, 140.0f, -140.0f, 180.0f};
    struct View {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    /// Where the shop view stands for a character whose feet are at `feet`, looking from
    /// `front` (a direction from the character, flattened here): the first turn from which the
    /// camera stands clear of every wall and sees the figure's feet, waist and head; else the
    /// turn that sees the most of them, pulled in before a wall.
    static View ShopView(Vec3 feet, Vec3 front, std::span<const physics::WorldShape> walls) {
        return FrontView(feet, front, kShopDistance, walls);
    }
    /// The shop's search at any distance; a view pulled in before a wall to no less than
    /// `minReach` of it is taken like a clear one.
    static View FrontView(Vec3 feet, Vec3 front, float distance,
                          std::span<const physics::WorldShape> walls, float minReach = 1.0f);

    /// The win's view: in front of the dancing figure, from the way it faced, farther than the
    /// shop's and tipped down so that the whole figure stands in the screen's upper part (its
    /// feet about 0.3 and its head about 0.85 of the half-height above the centre, with a 60°
    /// field of view), over the win panel.
    static constexpr float kWinDistance = 6.2f;
    static constexpr float kWinPitch = 26.0f;
    /// The share of kWinDistance a wall may take away before the view turns off the figure's
    /// front: closer, the feet would drop behind the panel.
    static constexpr float kWinMinReach = 0.85f;
    static View WinView(Vec3 feet, Vec3 facing, std::span<const physics::WorldShape> walls);

    /// Where the camera stands for a choice.
    static Vec3 Place(Vec3 pivot, Vec3 wanted, Choice choice) {
        const Vec3 raised = wanted + Vec3(0.0f, choice.lift, 0.0f);
        return pivot + (raised - pivot) * choice.reach;
    }
};

}  // namespace hf::game
