/*
 * Turns each call into a filled-in tween entry and a handle to it. Start refuses a destroyed
 * target, cleans the duration and adds an entry to the store of the target's world; the caller
 * then writes the settings for its kind, and HandleOf wraps the entry. A refused target travels
 * through as nullptr and comes out as an empty handle, so each maker must test the entry before
 * writing to it. Only goals and settings are written here, not the target's starting values.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenStore.h"
#include "platform/tween/TweenWorld.h"

namespace hf {

namespace {

TweenStore& StoreOf(World& world) { return world.Module<TweenWorld>().store(); }

/// A length of time from outside data: not a number or negative counts as 0, with a log line.
float Seconds(float seconds, const char* what) {
    // Infinity passes the first test and is caught by the second; NaN fails the first, since
    // comparisons with it are false.
    if (seconds >= 0.0f && std::isfinite(seconds)) return seconds;
    Log::Warning("Tween ", what, ": duration ", seconds, " is not a length of time; using 0");
    return 0.0f;
}

/// The new entry, or nullptr (with a log line) when the target is already gone.
TweenEntry* Start(Transform& target, TweenKind kind, float seconds, const char* what) {
    if (target.gameObject().destroyed()) {
        Log::Warning("Tween ", what, ": '", target.gameObject().name(), "' is destroyed; no tween");
        return nullptr;
    }
    return &StoreOf(target.gameObject().world()).Add(kind, &target, Seconds(seconds, what));
}

Tween HandleOf(Transform& target, TweenEntry* e) {
    if (e == nullptr) return {};
    return StoreOf(target.gameObject().world()).Handle(*e);
}

// Bit 0 of `axes` is x, bit 1 is y and bit 2 is z, so MoveY passes 2 and a full move passes 1 + 2
// + 4 = 7. The zeros the single-axis calls put in `to` are fillers, not goals.
Tween MoveAxes(Transform& target, Vec3 to, float seconds, std::uint8_t axes) {
    TweenEntry* e = Start(target, TweenKind::Move, seconds, "Move");
    if (e != nullptr) {
        e->endValue = to;
        e->axes = axes;
    }
    return HandleOf(target, e);
}

}  // namespace

Tween Tweens::Move(Transform& target, Vec3 to, float seconds) {
    return MoveAxes(target, to, seconds, 7);
}

Tween Tweens::MoveX(Transform& target, float to, float seconds) {
    return MoveAxes(target, Vec3(to, 0.0f, 0.0f), seconds, 1);
}

Tween Tweens::MoveY(Transform& target, float to, float seconds) {
    return MoveAxes(target, Vec3(0.0f, to, 0.0f), seconds, 2);
}

Tween Tweens::MoveZ(Transform& target, float to, float seconds) {
    return MoveAxes(target, Vec3(0.0f, 0.0f, to), seconds, 4);
}

Tween Tweens::LocalMove(Transform& target, Vec3 to, float seconds) {
    TweenEntry* e = Start(target, TweenKind::LocalMove, seconds, "LocalMove");
    if (e != nullptr) e->endValue = to;
    return HandleOf(target, e);
}

Tween Tweens::Scale(Transform& target, Vec3 to, float seconds) {
    TweenEntry* e = Start(target, TweenKind::Scale, seconds, "Scale");
    if (e != nullptr) e->endValue = to;
    return HandleOf(target, e);
}

Tween Tweens::Rotate(Transform& target, Vec3 eulerDegrees, float seconds) {
    TweenEntry* e = Start(target, TweenKind::Rotate, seconds, "Rotate");
    if (e != nullptr) {
        e->endValue = eulerDegrees;
        // Both Rotate overloads fill endValue and rotTo with the same orientation, so the entry
        // reads alike whichever form the caller gave.
        e->rotTo = EulerDegrees(eulerDegrees);
    }
    return HandleOf(target, e);
}

Tween Tweens::Rotate(Transform& target, Quat to, float seconds) {
    TweenEntry* e = Start(target, TweenKind::Rotate, seconds, "Rotate");
    if (e != nullptr) {
        // The caller's quaternion need not have unit length; the Euler angles are taken from the
        // normalised one, so this must come first.
        e->rotTo = glm::normalize(to);
        e->endValue = ToEulerDegrees(e->rotTo);
    }
    return HandleOf(target, e);
}

Tween Tweens::LookAt(Transform& target, Vec3 worldPoint, float seconds) {
    TweenEntry* e = Start(target, TweenKind::LookAt, seconds, "LookAt");
    if (e != nullptr) e->endValue = worldPoint;
    return HandleOf(target, e);
}

Tween Tweens::PunchScale(Transform& target, Vec3 punch, float seconds, int vibrato,
                         float elasticity) {
    TweenEntry* e = Start(target, TweenKind::PunchScale, seconds, "PunchScale");
    if (e != nullptr) {
        e->strength = punch;
        // At least one oscillation: 0 or -3 becomes 1.
        e->vibrato = std::max(1, vibrato);
        // The finite test is needed because std::clamp hands NaN back unchanged. NaN and infinity
        // become 1, while 1.5 becomes 1 and -0.2 becomes 0.
        e->elasticity = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
    }
    return HandleOf(target, e);
}

Tween Tweens::ShakeRotation(Transform& target, float seconds, Vec3 strength, int vibrato,
                            float randomness, bool fadeOut, std::uint64_t seed) {
    TweenEntry* e = Start(target, TweenKind::ShakeRotation, seconds, "ShakeRotation");
    if (e != nullptr) {
        e->strength = strength;
        e->vibrato = std::max(1, vibrato);
        // Unlike elasticity, a non-finite value falls back to 0 here, and finite ones are kept
        // without a range limit.
        e->randomness = std::isfinite(randomness) ? randomness : 0.0f;
        e->fadeOut = fadeOut;
        e->seed = seed;
    }
    return HandleOf(target, e);
}

Tween Tweens::Path(Transform& target, std::vector<Vec3> points, float seconds, PathType type,
                   int resolution) {
    // A destroyed target is left out because Start logs that case itself. An empty path on a live
    // target still gets its tween and a usable handle.
    if (points.empty() && !target.gameObject().destroyed()) {
        Log::Warning("Tween Path: '", target.gameObject().name(),
                     "' has no path points; it stays put");
    }
    TweenEntry* e = Start(target, TweenKind::Path, seconds, "Path");
    if (e != nullptr) {
        e->points = std::move(points);
        e->pathType = type;
        e->resolution = resolution;
    }
    return HandleOf(target, e);
}

Sequence Tweens::NewSequence(World& world) {
    TweenStore& store = StoreOf(world);
    // A sequence has no target of its own, so it skips Start and its destroyed check; it begins
    // with a duration of zero and no items.
    return store.SequenceHandle(store.Add(TweenKind::Sequence, nullptr, 0.0f));
}

int Tweens::Kill(Transform& target, bool complete) {
    // Looks the facility up without creating it: a world that has none has no tweens to kill, and
    // the answer is 0.
    TweenWorld* tweens = target.gameObject().world().FindModule<TweenWorld>();
    return tweens != nullptr ? tweens->store().KillTarget(target, complete) : 0;
}

}  // namespace hf
