#pragma once
// The handle of a running tween or sequence. A handle is a small value holding the tween's id:
// it stays safe to use after the tween ended, was killed, lost its target or outlived the world
// (every call then does nothing and IsActive() is false). Setters return the handle so calls
// chain: Tweens::Move(t, to, 0.3f).SetEase(Ease::InOutQuad).OnComplete(...).
//
// Timing rules, shared by every kind of tween:
// - Tweens run on the scaled game clock, once per frame after the timed sequences.
// - A tween made during a frame takes its start values (where the target stands) on its first
//   update, after its delay; a tween made inside a tween callback first updates next frame.
// - A finished tween calls OnComplete once and is gone; so is one whose target (or linked
//   object) is destroyed, and that one calls nothing and never touches the target again.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace hf {

class GameObject;
class TweenStore;

using TweenId = std::uint64_t;

enum class LoopType {
    Restart,  ///< every loop starts again from the start values
    Yoyo,     ///< every loop plays the previous one backwards
};

/// The curve a path tween draws through its points.
enum class PathType {
    Linear,
    CatmullRom,
    /// The points come in threes: two control points, then the end of the segment; each
    /// segment begins where the previous one ended (the first at the start position).
    CubicBezier,
};

class Tween {
public:
    /// An empty handle: every call does nothing.
    Tween() = default;

    TweenId id() const { return id_; }

    /// Default: OutQuad for the single tweens, Linear for sequences. Punch and shake tweens
    /// have their own envelope and ignore the ease.
    Tween& SetEase(Ease ease);
    /// `count` plays in all; -1 (or any negative count) loops forever. 0 and 1 play once.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Game seconds to wait before the first update. Only before the tween has started.
    Tween& SetDelay(float seconds);
    /// The end value is an offset from the start value (move, scale, rotate). Rotations then
    /// turn by the given Euler angles about the world axes, the long way round if asked
    /// (180 or 360 degrees). Only before the tween has started.
    Tween& SetRelative(bool relative = true);
    /// Also kill the tween when `owner` is destroyed (for callbacks that use another object).
    Tween& SetLink(GameObject& owner);
    /// Called once when the tween completes (not when it is killed without completing).
    Tween& OnComplete(std::function<void()> callback);
    /// Path tweens: called with the index of each waypoint the path reaches, 0 being where the
    /// tween started (see Tweens::Path for the numbering).
    Tween& OnWaypoint(std::function<void(int)> callback);

    /// Stops the clock of a playing tween; the target stays where it is.
    void Pause();
    /// Continues a paused tween. Does nothing to a playing, completed or killed tween.
    void Resume();
    void Play() { Resume(); }
    /// Ends the tween at once. With `complete` it first jumps to its end values and calls
    /// OnComplete; without, the target stays where it is and nothing is called.
    void Kill(bool complete = false);

    /// Not yet completed or killed.
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// Loops fully played so far (0 while the first one runs).
    int CompletedLoops() const;

protected:
    friend class TweenStore;
    friend class Sequence;
    Tween(std::weak_ptr<TweenStore> store, TweenId id) : store_(std::move(store)), id_(id) {}
    std::shared_ptr<TweenStore> Store() const { return store_.lock(); }

    std::weak_ptr<TweenStore> store_;
    TweenId id_ = 0;
};

/// Tweens and waits played one after another on one timeline, itself a tween: it loops, yoyos,
/// pauses and completes as a whole. Build it in the frame it is made, before it starts.
class Sequence : public Tween {
public:
    Sequence() = default;

    /// Plays `tween` after everything appended so far. The tween must be fresh (not started,
    /// not in another sequence); from now on only the sequence drives it.
    Sequence& Append(const Tween& tween);
    /// Plays `tween` together with the previously appended one (same start).
    Sequence& Join(const Tween& tween);
    /// Waits `seconds` after everything appended so far.
    Sequence& AppendInterval(float seconds);
    /// Calls `callback` when the timeline passes this point going forwards.
    Sequence& AppendCallback(std::function<void()> callback);

private:
    friend class TweenStore;
    using Tween::Tween;
};

}  // namespace hf
