#pragma once
// Making tweens. Each call starts a tween on the target's world (its TweenWorld is created on
// first use) and returns its handle; see Tween.h for the timing rules. A target that is
// already destroyed gets an empty handle and one log line.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace hf {

class Transform;
class World;

class Tweens {
public:
    /// World position to `to`.
    static Tween Move(Transform& target, Vec3 to, float seconds);
    /// One axis of the world position; the other two are left to whoever else moves them.
    static Tween MoveX(Transform& target, float to, float seconds);
    static Tween MoveY(Transform& target, float to, float seconds);
    static Tween MoveZ(Transform& target, float to, float seconds);
    /// Position relative to the parent.
    static Tween LocalMove(Transform& target, Vec3 to, float seconds);
    /// Local scale.
    static Tween Scale(Transform& target, Vec3 to, float seconds);
    static Tween Scale(Transform& target, float to, float seconds) {
        return Scale(target, Vec3(to), seconds);
    }
    /// World rotation to the orientation with these Euler angles (degrees), the short way.
    static Tween Rotate(Transform& target, Vec3 eulerDegrees, float seconds);
    static Tween Rotate(Transform& target, Quat to, float seconds);
    /// Turns until forward points at `worldPoint` (as seen from where the target stands when
    /// the tween starts), the short way, up kept towards world up.
    static Tween LookAt(Transform& target, Vec3 worldPoint, float seconds);

    /// Springs the local scale out by `punch` and back: `vibrato` oscillations that die away
    /// over `seconds`; `elasticity` in [0, 1] is how far it swings back past the start. Ends
    /// exactly at the start scale. Punches add up: several at once all settle on the start.
    static Tween PunchScale(Transform& target, Vec3 punch, float seconds, int vibrato = 10,
                            float elasticity = 1.0f);
    /// Shakes the local rotation by up to `strength` degrees per axis: about `vibrato` shakes a
    /// second (at least one), each turning away from the last by up to `randomness` degrees of
    /// direction, weaker and weaker with `fadeOut`. Ends on the rotation it would have without
    /// the shake, so it combines with whatever else turns the target (a camera rig). `seed`
    /// fixes the pattern; 0 derives it from the tween's id, so runs repeat exactly.
    static Tween ShakeRotation(Transform& target, float seconds, Vec3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true,
                               std::uint64_t seed = 0);
    static Tween ShakeRotation(Transform& target, float seconds, float strength = 90.0f,
                               int vibrato = 10, float randomness = 90.0f, bool fadeOut = true,
                               std::uint64_t seed = 0) {
        return ShakeRotation(target, seconds, Vec3(strength), vibrato, randomness, fadeOut, seed);
    }

    /// Moves the world position through `points` in full 3D at an even speed along the curve,
    /// `resolution` samples per segment measuring it. The path begins where the target stands
    /// when the tween starts. Waypoint numbering for OnWaypoint:
    /// - start away from the first point: the start is waypoint 0 and the points are 1 to N;
    /// - start on the first point (within a millimetre): the points are 0 to N - 1.
    /// Waypoint 0 is reported when the tween starts and again at each restarted loop.
    static Tween Path(Transform& target, std::vector<Vec3> points, float seconds,
                      PathType type = PathType::CatmullRom, int resolution = 10);

    /// An empty sequence on `world`; fill it with Append, Join, AppendInterval, AppendCallback.
    static Sequence NewSequence(World& world);

    /// Kills every tween moving `target` (see Tween::Kill); returns how many.
    static int Kill(Transform& target, bool complete = false);
};

}  // namespace hf
