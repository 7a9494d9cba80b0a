/*
 * Owns the tween entries and moves their targets forward each frame. Step advances the playing
 * top-level entries: Advance uses up the delay, lets Begin capture the start values, then applies
 * as many loops as the elapsed time covers. A single tween is written by ApplyProgress, while a
 * sequence goes through ApplyTimeline, which places its children by local time. Callbacks may
 * kill, pause or add tweens in the middle of a pass, so killing only sets a flag, and Sweep
 * recycles the entries once the pass is over.
 */
#include "platform/tween/TweenStore.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace hf {

namespace {

constexpr float kTwoPi = 6.28318530717959f;
/// Loops one tween may wrap in a single frame; a very short loop on a long frame stops here
/// instead of stalling the frame.
constexpr int kMaxLoopsPerStep = 64;
// Limits the points stored for one shake, however long or fast it is.
constexpr int kMaxShakes = 1000;

/// The shake pattern's generator: small, fast and the same on every platform.
struct SplitMix {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [-1, 1).
    float Signed() { return static_cast<float>(Next() >> 40) / 8388608.0f - 1.0f; }
    // x and y are drawn in statements of their own because C++ leaves the order of evaluating
    // arguments open; this way a seed gives the same vector with every compiler.
    Vec3 Signed3() {
        const float x = Signed();
        const float y = Signed();
        return Vec3(x, y, Signed());
    }
};

// Vectors too short to give a reliable direction yield the fallback instead of a division by
// almost zero.
Vec3 UnitOr(Vec3 v, Vec3 fallback) {
    const float len = glm::length(v);
    return len > 1e-4f ? v / len : fallback;
}

// A sine of `vibrato` full waves under an envelope falling to zero, with the negative halves
// scaled by elasticity. With vibrato 2 and elasticity 0.5, t = 0.125 gives 1 * 0.875 = 0.875 of
// the strength, and t = 0.375 gives -0.5 * 0.625 = -0.3125. Both ends return exactly zero, so no
// offset is left over.
Vec3 PunchOffset(const TweenEntry& e, float t) {
    if (t <= 0.0f || t >= 1.0f) return Vec3(0.0f);
    float wave = std::sin(kTwoPi * static_cast<float>(e.vibrato) * t);
    if (wave < 0.0f) wave *= e.elasticity;
    return e.strength * (wave * (1.0f - t));
}

Vec3 ShakeAt(const TweenEntry& e, float t) {
    // Keys: rest, each shake point, rest again, evenly spaced in time.
    const int keys = static_cast<int>(e.shakePoints.size()) + 2;
    // Three shake points make five keys: t = 0.3 gives x = 1.2, so the result lies a fifth of the
    // way from the first point to the second.
    const auto key = [&e, keys](int j) {
        return (j <= 0 || j >= keys - 1) ? Vec3(0.0f)
                                         : e.shakePoints[static_cast<std::size_t>(j - 1)];
    };
    const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(keys - 1);
    // At t = 1 the cap keeps j + 1 on the last key, and f becomes 1, which lands on rest.
    const int j = std::min(static_cast<int>(x), keys - 2);
    const float f = x - static_cast<float>(j);
    return key(j) + (key(j + 1) - key(j)) * f;
}

void BuildShake(TweenEntry& e) {
    // Vibrato counts shakes per second here: 10 over 0.5 seconds makes 5 points. Even the shortest
    // shake gets one.
    const int count = std::clamp(
        static_cast<int>(std::lround(static_cast<float>(e.vibrato) * e.duration)), 1, kMaxShakes);
    // A given seed repeats its pattern; with seed 0 the tween's id provides one, so tweens started
    // together differ.
    SplitMix rng{e.seed != 0 ? e.seed : e.id * 0xD1B54A32D192ED03ull};
    Vec3 dir = UnitOr(rng.Signed3(), kRight);
    const float jitter = std::clamp(e.randomness, 0.0f, 180.0f) / 180.0f;
    e.shakePoints.clear();
    for (int k = 0; k < count; ++k) {
        // Each shake swings back across the rest pose, turned away by up to `randomness`.
        if (k > 0) dir = UnitOr(-dir + rng.Signed3() * jitter, -dir);
        // With four shakes the fade gives 1, 0.75, 0.5 and 0.25 of the strength.
        const float amplitude =
            e.fadeOut ? static_cast<float>(count - k) / static_cast<float>(count) : 1.0f;
        e.shakePoints.push_back(e.strength * dir * amplitude);
    }
}

}  // namespace

// ---- Entries -------------------------------------------------------------------------------

TweenEntry& TweenStore::Add(TweenKind kind, Transform* target, float duration) {
    // Entries in spare_ were reset by Sweep, so a reused one starts out like a new one.
    std::unique_ptr<TweenEntry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<TweenEntry>();
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
    }
    // Ids only rise and entries are added at the end, which keeps entries_ sorted by id. The
    // binary search in Find depends on that.
    entry->id = nextId_++;
    entry->kind = kind;
    entry->target = target;
    entry->targetObject = target != nullptr ? &target->gameObject() : nullptr;
    entry->duration = duration;
    if (kind == TweenKind::Sequence) entry->ease = Ease::Linear;
    // The vector holds owning pointers, so a TweenEntry reference stays valid when entries_ grows.
    entries_.push_back(std::move(entry));
    return *entries_.back();
}

TweenEntry* TweenStore::Find(TweenId id) {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                     [](const auto& e, TweenId v) { return e->id < v; });
    return (it != entries_.end() && (*it)->id == id) ? it->get() : nullptr;
}

TweenEntry* TweenStore::FindActive(TweenId id) {
    TweenEntry* e = Find(id);
    return (e != nullptr && !e->killed) ? e : nullptr;
}

std::size_t TweenStore::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->killed; }));
}

// ---- Control -------------------------------------------------------------------------------

void TweenStore::Pause(TweenEntry& e) {
    // Children are left alone, since Step never advances them and only the sequence's clock
    // counts.
    if (e.parent == nullptr && !e.killed) e.playing = false;
}

void TweenStore::Resume(TweenEntry& e) {
    if (e.parent == nullptr && !e.killed && !e.complete) e.playing = true;
}

void TweenStore::Kill(TweenEntry& e, bool complete) {
    if (e.killed) return;
    // A child is never jumped to its end: its sequence decides what the target shows, and simply
    // skips it from now on.
    if (!complete || e.parent != nullptr) {
        KillTree(e);
        return;
    }
    // A tween killed during its delay has no start values yet, and its end values may depend on
    // them.
    if (!e.started) {
        Begin(e);
        e.started = true;
    }
    // The last loop decides where the tween ends. A yoyo of two loops finishes on loop 1, which
    // runs backwards, so it ends at its start values; an endless tween ends at its end values.
    const bool forward = e.Forever() || LoopForward(e, std::max(1, e.loops) - 1);
    switch (e.kind) {
        case TweenKind::Sequence:
            // Firing is off, so the children jump to their places without their callbacks; only
            // the sequence's own OnComplete follows.
            ApplyTimeline(e, forward ? e.duration : 0.0f, forward, false);
            break;
        case TweenKind::Path: e.target->SetPosition(e.curve.PointAt(forward ? 1.0f : 0.0f)); break;
        // Both offsets are zero at progress 1, whatever the loop direction, so this takes the last
        // punch or shake off the target.
        case TweenKind::PunchScale:
        case TweenKind::ShakeRotation: ApplyProgress(e, 1.0f); break;
        default: ApplyProgress(e, forward ? 1.0f : 0.0f); break;
    }
    Complete(e);
}

// Marks the entry and its children without freeing them, because callers further up the stack may
// still hold references. No callback runs here.
void TweenStore::KillTree(TweenEntry& e) {
    e.killed = true;
    for (SequenceItem& item : e.items) {
        if (item.tween != nullptr && !item.tween->killed) KillTree(*item.tween);
    }
}

void TweenStore::Complete(TweenEntry& e) {
    // Flags are set before the callback runs, so a Kill or Resume made from inside it does
    // nothing.
    e.complete = true;
    KillTree(e);
    if (e.onComplete) {
        // Moved out first: the callback may start tweens or touch this handle.
        auto callback = std::move(e.onComplete);
        e.onComplete = nullptr;
        callback();
    }
}

int TweenStore::KillTarget(const Transform& target, bool complete) {
    int killed = 0;
    // Completion callbacks may add tweens. The fixed count leaves those alive, and indexing
    // survives a reallocation of entries_.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenEntry& e = *entries_[i];
        if (e.killed || e.target != &target) continue;
        Kill(e, complete);
        ++killed;
    }
    return killed;
}

void TweenStore::ObjectDestroyed(const GameObject& object) {
    for (const auto& owned : entries_) {
        TweenEntry* e = owned.get();
        if (e->killed || (e->targetObject != &object && e->link != &object)) continue;
        // A sequence goes with any of its targets: its callbacks belong to what it animates.
        while (e->parent != nullptr) e = e->parent;
        // KillTree calls nothing back, so entries_ cannot change under this loop.
        KillTree(*e);
    }
}

bool TweenStore::Append(TweenEntry& seq, TweenId childId, bool join) {
    if (seq.killed || seq.started) {
        Log::Warning("Tween sequence: cannot append once it has started or ended");
        return false;
    }
    TweenEntry* child = FindActive(childId);
    // A child must be fresh and have one parent, because the sequence alone sets its start and
    // local time.
    if (child == nullptr || child == &seq || child->parent != nullptr || child->started ||
        child->kind == TweenKind::Sequence) {
        Log::Warning(
            "Tween sequence: only a fresh tween can be appended (not a sequence, not one "
            "already running or in a sequence)");
        return false;
    }
    if (child->Forever()) {
        Log::Warning("Tween sequence: an endless tween inside a sequence plays once");
        child->loops = 1;
    }
    child->parent = &seq;
    SequenceItem item;
    item.kind = SequenceItem::Kind::Tween;
    // A plain pointer: the child remains owned by entries_, and Sweep keeps it for as long as the
    // sequence lives.
    item.tween = child;
    item.join = join;
    seq.items.push_back(std::move(item));
    seq.hasTweens = true;
    return true;
}

// ---- Stepping ------------------------------------------------------------------------------

void TweenStore::Step(float deltaTime) {
    // A callback that calls Step again would advance tweens twice and sweep entries still in use.
    if (stepping_) return;
    stepping_ = true;
    // Tweens made by callbacks during this pass join from the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenEntry* e = entries_[i].get();
        // Children are skipped because ApplyTimeline drives them; advancing them here would move
        // them twice.
        if (e->killed || e->parent != nullptr || !e->playing) continue;
        Advance(*e, deltaTime);
    }
    stepping_ = false;
    Sweep();
}

void TweenStore::Sweep() {
    // Children stay while their sequence lives: it holds pointers to them.
    std::vector<char>& drop = drop_;
    // The flags are worked out before anything moves, since the test looks at parents as well.
    drop.assign(entries_.size(), 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const TweenEntry& e = *entries_[i];
        drop[i] = e.killed && (e.parent == nullptr || e.parent->killed);
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Kept entries retain their order, so entries_ stays sorted by id. With A dropped, A B C
        // becomes B A C, then B C A, and out ends at 2.
        if (!drop[i]) std::swap(entries_[out++], entries_[i]);
    }
    // The dropped ones are at the end. Only now that no kept entry can still look at a dropped
    // parent are they reset.
    for (std::size_t i = out; i < entries_.size(); ++i) {
        if (entries_[i]) {
            *entries_[i] = TweenEntry{};
            spare_.push_back(std::move(entries_[i]));
        }
    }
    entries_.resize(out);
}

bool TweenStore::LoopForward(const TweenEntry& e, int loop) const {
    return !(e.loopType == LoopType::Yoyo && loop % 2 == 1);
}

// Captures the start state from the target as it stands now, which is why it waits until the delay
// is over. It runs once per tween; later loops reuse these values.
void TweenStore::Begin(TweenEntry& e) {
    Transform* t = e.target;
    switch (e.kind) {
        case TweenKind::Move:
            e.from = t->position();
            e.to = e.relative ? e.from + e.endValue : e.endValue;
            break;
        case TweenKind::LocalMove:
            e.from = t->localPosition();
            e.to = e.relative ? e.from + e.endValue : e.endValue;
            break;
        case TweenKind::Scale:
            e.from = t->localScale();
            e.to = e.relative ? e.from + e.endValue : e.endValue;
            break;
        case TweenKind::Rotate: e.rotFrom = t->rotation(); break;
        case TweenKind::LookAt: {
            e.rotFrom = t->rotation();
            const Vec3 dir = e.endValue - t->position();
            // The aim is fixed here, once. A point practically on the target gives no direction,
            // so the target keeps its rotation.
            e.rotTo = glm::length(dir) > 1e-6f ? LookRotation(dir, kUp) : e.rotFrom;
            break;
        }
        case TweenKind::PunchScale: e.appliedOffset = Vec3(0.0f); break;
        case TweenKind::ShakeRotation:
            e.appliedRotation = IdentityRotation();
            BuildShake(e);
            break;
        case TweenKind::Path:
            // The path needs the target's position as its start, so it cannot be built earlier;
            // the raw points are not needed afterwards.
            e.curve = PathCurve::Build(e.pathType, t->position(), e.points, e.resolution);
            e.points.clear();
            break;
        case TweenKind::Sequence: {
            // cursor is the end of everything laid out so far and lastAt the start of the latest
            // item. A of 1 s, B of 2 s joined to it, then C of 1 s start at 0, 0 and 2, and the
            // sequence lasts 3 s.
            float cursor = 0.0f;
            float lastAt = 0.0f;
            for (SequenceItem& item : e.items) {
                switch (item.kind) {
                    case SequenceItem::Kind::Tween: {
                        const TweenEntry& c = *item.tween;
                        item.span = c.delay + c.duration * static_cast<float>(std::max(1, c.loops));
                        item.at = item.join ? lastAt : cursor;
                        break;
                    }
                    case SequenceItem::Kind::Interval:
                        item.at = cursor;
                        item.span = item.interval;
                        break;
                    case SequenceItem::Kind::Callback:
                        item.at = cursor;
                        item.span = 0.0f;
                        break;
                }
                // Intervals and callbacks count too: a tween joined after an interval starts
                // together with that interval.
                lastAt = item.at;
                cursor = std::max(cursor, item.at + item.span);
            }
            e.duration = cursor;
            break;
        }
    }
    // Checked after the switch because a sequence learns its length there. Without length, each
    // wrap would use up no time and every frame would run to the loop limit.
    if (e.duration <= 0.0f && e.Forever()) {
        Log::Warning("Tween: an endless tween of no length plays once");
        e.loops = 1;
    }
}

void TweenStore::BeginLoop(TweenEntry& e, bool first) {
    const bool forward = LoopForward(e, e.loopsDone);
    if (e.kind == TweenKind::Path) {
        const int last = e.curve.waypointCount() - 1;
        // A restart jumps back to the start, which is reached again; a yoyo leg begins on the
        // waypoint the previous leg just reported.
        if (forward) {
            // With four waypoints a yoyo reports 0 to 3, then 2, 1, 0, and then goes on from 1, so
            // the turning points are not reported twice.
            e.nextWaypoint = (first || e.loopType == LoopType::Restart) ? 0 : 1;
        } else {
            e.nextWaypoint = last - 1;
        }
    }
    // A value below zero lets callbacks placed at time 0 count as crossed, in every new loop.
    e.previousTime = -1.0f;
}

void TweenStore::Advance(TweenEntry& e, float dt) {
    if (e.delayLeft > 0.0f) {
        e.delayLeft -= dt;
        if (e.delayLeft > 0.0f) return;
        // Time left over from the delay goes into the first update: 0.05 s of delay and a frame of
        // 0.08 s leave 0.03 s.
        dt = -e.delayLeft;
        e.delayLeft = 0.0f;
    }
    if (!e.started) {
        Begin(e);
        e.started = true;
        BeginLoop(e, true);
    }
    e.elapsed += dt;
    // Each pass applies one loop up to its end before wrapping, so its end values and callbacks
    // are not skipped. At a duration of 0.1 s, 0.25 s elapsed completes two loops and leaves 0.05
    // s in the third.
    for (int guard = 0; guard < kMaxLoopsPerStep; ++guard) {
        // A callback may have killed or paused the tween, and then the rest of the frame's time
        // must not be applied.
        if (!ApplyLoop(e) || e.killed || !e.playing) return;
        if (e.elapsed < e.duration) return;
        ++e.loopsDone;
        if (!e.Forever() && e.loopsDone >= std::max(1, e.loops)) {
            Complete(e);
            return;
        }
        e.elapsed -= e.duration;
        BeginLoop(e, false);
    }
    // Reached only at the loop limit; time beyond one loop is dropped so the backlog does not grow
    // from frame to frame.
    e.elapsed = std::min(e.elapsed, e.duration);
}

namespace {

/// Linear progress of a loop at `t`, turned round for a backward leg.
float LinearProgress(const TweenEntry& e, float t, bool forward) {
    // A loop without length counts as already finished, which also avoids dividing by zero.
    const float lin = e.duration > 0.0f ? std::clamp(t / e.duration, 0.0f, 1.0f) : 1.0f;
    return forward ? lin : 1.0f - lin;
}

float Progress(const TweenEntry& e, float t, bool forward) {
    const float lin = LinearProgress(e, t, forward);
    if (e.kind == TweenKind::PunchScale || e.kind == TweenKind::ShakeRotation) return lin;
    return EaseValue(e.ease, lin);
}

}  // namespace

// Writes the current loop at the elapsed time and returns false if a callback ended or paused it
// on the way, which tells Advance to stop.
bool TweenStore::ApplyLoop(TweenEntry& e) {
    const bool forward = LoopForward(e, e.loopsDone);
    const float t = std::min(e.elapsed, e.duration);
    if (e.kind == TweenKind::Sequence) {
        // The ease bends the time of the whole timeline; each child then applies its own ease
        // within it.
        const float time = e.duration * EaseValue(e.ease, LinearProgress(e, t, forward));
        return ApplyTimeline(e, time, forward, true);
    }
    const float q = Progress(e, t, forward);
    if (e.kind != TweenKind::Path) {
        ApplyProgress(e, q);
        return true;
    }
    const int last = e.curve.waypointCount() - 1;
    // Visits each waypoint passed since the last update, even several in one frame. With fractions
    // 0, 0.25 and 1, a first q of 0.3 reports 0 and 1 and stops before 2.
    for (;;) {
        const int n = e.nextWaypoint;
        if (forward) {
            if (n > last || e.curve.WaypointFraction(n) > q) break;
            // Moved on before the callback, so that pausing there and resuming does not report the
            // same waypoint again.
            e.nextWaypoint = n + 1;
        } else {
            if (n < 0 || e.curve.WaypointFraction(n) < q) break;
            e.nextWaypoint = n - 1;
        }
        // The target is put on the waypoint first, so the callback finds it there and not at last
        // frame's position.
        e.target->SetPosition(e.curve.Waypoint(n));
        if (e.onWaypoint) {
            // A copy: the callback may replace it or kill the tween.
            auto callback = e.onWaypoint;
            callback(n);
        }
        // The callback may have destroyed the target, so it must not be touched after a kill.
        if (e.killed) return false;
        if (!e.playing) {
            // Paused on a waypoint: stay exactly there, with the rest of the loop still to go.
            const float lin = EaseInverse(e.ease, e.curve.WaypointFraction(n));
            e.elapsed = e.duration * (forward ? lin : 1.0f - lin);
            return false;
        }
    }
    e.target->SetPosition(e.curve.PointAt(q));
    return true;
}

void TweenStore::ApplyProgress(TweenEntry& e, float q) {
    Transform& t = *e.target;
    switch (e.kind) {
        case TweenKind::Move: {
            const Vec3 v = e.from + (e.to - e.from) * q;
            Vec3 p = t.position();
            for (int axis = 0; axis < 3; ++axis) {
                // Bits 0, 1 and 2 of axes select x, y and z. The other axes keep their current
                // position, so something else can drive them meanwhile.
                if ((e.axes >> axis) & 1u) p[axis] = v[axis];
            }
            t.SetPosition(p);
            break;
        }
        case TweenKind::LocalMove: t.SetLocalPosition(e.from + (e.to - e.from) * q); break;
        case TweenKind::Scale: t.SetLocalScale(e.from + (e.to - e.from) * q); break;
        case TweenKind::Rotate:
            if (e.relative) {
                // The angles are scaled, not the quaternion: halfway through 360 degrees gives
                // 180, whereas a slerp would see equal ends and not turn at all.
                t.SetRotation(EulerDegrees(e.endValue * q) * e.rotFrom);
            } else {
                t.SetRotation(glm::slerp(e.rotFrom, e.rotTo, q));
            }
            break;
        case TweenKind::LookAt: t.SetRotation(glm::slerp(e.rotFrom, e.rotTo, q)); break;
        case TweenKind::PunchScale: {
            const Vec3 offset = PunchOffset(e, q);
            // Only this tween's last offset is replaced, so changes made to the scale by others
            // survive. A scale of 1.2 holding an offset of 0.2 becomes 1.1 when the new offset is
            // 0.1.
            t.SetLocalScale(t.localScale() - e.appliedOffset + offset);
            e.appliedOffset = offset;
            break;
        }
        case TweenKind::ShakeRotation: {
            const Quat offset = EulerDegrees(ShakeAt(e, q));
            // The old offset was multiplied on the right, so its inverse must go there too, before
            // the new one is put on.
            t.SetLocalRotation(t.localRotation() * glm::inverse(e.appliedRotation) * offset);
            e.appliedRotation = offset;
            break;
        }
        case TweenKind::Path: t.SetPosition(e.curve.PointAt(q)); break;
        case TweenKind::Sequence: break;
    }
}

bool TweenStore::ApplyTimeline(TweenEntry& seq, float time, bool forward, bool fire) {
    const std::size_t count = seq.items.size();
    // Tweens further on that already ran go back to their start first, latest first, so that
    // where several drive one value the earliest wins, then the ones reached take over in order.
    for (std::size_t i = count; i-- > 0;) {
        const SequenceItem& item = seq.items[i];
        // Start times never fall from one item to the next: a join repeats the last start, and
        // other items take the cursor, which is no earlier. Both loops can therefore stop at the
        // first item out of reach.
        if (item.at <= time) break;
        if (item.tween != nullptr && !item.tween->killed && item.tween->started)
            ApplyChild(*item.tween, 0.0f);
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (seq.items[i].at > time) break;
        const float at = seq.items[i].at;
        const float end = at + seq.items[i].span;
        TweenEntry* child = seq.items[i].tween;
        const bool crossed = fire && forward;
        if (child != nullptr) {
            if (child->killed) continue;
            // Children past their end are applied again as well, which holds their end values.
            ApplyChild(*child, time - at);
            // Fires when the child's end lies after the previous time and not after the current
            // one: 1.0 fires between 0.9 and 1.1, but not on the next update. The callback is
            // copied because a looping sequence calls it once per loop.
            if (crossed && child->onComplete && seq.previousTime < end && end <= time) {
                auto callback = child->onComplete;
                callback();
                if (seq.killed) return false;
            }
        } else if (seq.items[i].kind == SequenceItem::Kind::Callback && crossed &&
                   seq.previousTime < at) {
            auto callback = seq.items[i].callback;
            if (callback) callback();
            if (seq.killed) return false;
        }
    }
    if (forward) seq.previousTime = time;
    return true;
}

void TweenStore::ApplyChild(TweenEntry& c, float localTime) {
    if (c.killed) return;
    float local = localTime - c.delay;
    if (local < 0.0f) {
        // Before its first start, a delayed child leaves the target alone. Once started, it holds
        // its start values during the delay, as when the timeline runs back or restarts.
        if (!c.started) return;
        local = 0.0f;
    }
    if (!c.started) {
        // Begun when the timeline first reaches it, so it starts from where the earlier children
        // left the target.
        Begin(c);
        c.started = true;
    }
    const int loops = std::max(1, c.loops);
    // Assumes the child is past its end, resting at the end of its last loop. Otherwise a 1 s
    // child with three loops at local time 2.25 is in loop 2 with t = 0.25.
    int loop = loops - 1;
    float t = c.duration;
    if (c.duration > 0.0f && local < c.duration * static_cast<float>(loops)) {
        loop = std::min(static_cast<int>(local / c.duration), loops - 1);
        t = local - static_cast<float>(loop) * c.duration;
    }
    ApplyProgress(c, Progress(c, t, LoopForward(c, loop)));
}

}  // namespace hf
