#pragma once
// Inside the tween facility: the list of tweens and the stepping of each kind. Game code uses
// Tween.h and Tweens.h; this header is for the facility's own files and its tests.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/PathCurve.h"
#include "platform/tween/Tween.h"

namespace hf {

class GameObject;
class Transform;

enum class TweenKind : std::uint8_t {
    Move,
    LocalMove,
    Scale,
    Rotate,
    LookAt,
    PunchScale,
    ShakeRotation,
    Path,
    Sequence,
};

/// One step of a sequence's timeline: a tween, a wait or a callback.
struct SequenceItem {
    enum class Kind : std::uint8_t { Tween, Interval, Callback } kind = Kind::Tween;
    struct TweenEntry* tween = nullptr;
    float interval = 0.0f;
    bool join = false;
    std::function<void()> callback;
    // Laid out when the sequence starts.
    float at = 0.0f;
    float span = 0.0f;
};

struct TweenEntry {
    TweenId id = 0;
    TweenKind kind = TweenKind::Move;
    Transform* target = nullptr;
    GameObject* targetObject = nullptr;
    GameObject* link = nullptr;
    TweenEntry* parent = nullptr;  ///< the sequence that drives it

    float duration = 0.0f;
    float delay = 0.0f;
    float delayLeft = 0.0f;
    float elapsed = 0.0f;  ///< within the current loop
    int loops = 1;         ///< negative: forever
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool relative = false;
    bool started = false;
    bool playing = true;
    bool killed = false;
    bool complete = false;

    // Move, scale, rotate.
    std::uint8_t axes = 7;  ///< bit per axis a move drives
    Vec3 endValue{0.0f};    ///< as given: the end, or the offset when relative
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    Quat rotFrom = IdentityRotation();
    Quat rotTo = IdentityRotation();

    // Punch and shake: offsets applied on top of the target's own value.
    Vec3 strength{0.0f};
    int vibrato = 10;
    float elasticity = 1.0f;
    float randomness = 90.0f;
    bool fadeOut = true;
    std::uint64_t seed = 0;
    std::vector<Vec3> shakePoints;
    Vec3 appliedOffset{0.0f};
    Quat appliedRotation = IdentityRotation();

    // Path.
    PathType pathType = PathType::CatmullRom;
    int resolution = 10;
    std::vector<Vec3> points;
    PathCurve curve;
    int nextWaypoint = 0;

    // Sequence.
    std::vector<SequenceItem> items;
    float previousTime = -1.0f;
    bool hasTweens = false;

    std::function<void()> onComplete;
    std::function<void(int)> onWaypoint;

    bool Forever() const { return loops < 0; }
};

class TweenStore : public std::enable_shared_from_this<TweenStore> {
public:
    /// A new tween of `kind` on `target` (nullptr for sequences); returns its entry.
    TweenEntry& Add(TweenKind kind, Transform* target, float duration);
    Tween Handle(const TweenEntry& entry) { return Tween(weak_from_this(), entry.id); }
    Sequence SequenceHandle(const TweenEntry& entry) {
        return Sequence(weak_from_this(), entry.id);
    }

    /// The live or killed entry with `id`, nullptr once it has been swept away.
    TweenEntry* Find(TweenId id);
    /// Active entry with `id`, or nullptr.
    TweenEntry* FindActive(TweenId id);

    void Step(float deltaTime);
    void ObjectDestroyed(const GameObject& object);

    void Pause(TweenEntry& e);
    void Resume(TweenEntry& e);
    void Kill(TweenEntry& e, bool complete);
    bool Append(TweenEntry& sequence, TweenId child, bool join);
    int KillTarget(const Transform& target, bool complete);
    std::size_t ActiveCount() const;

private:
    void Advance(TweenEntry& e, float dt);
    void Begin(TweenEntry& e);
    void BeginLoop(TweenEntry& e, bool first);
    bool LoopForward(const TweenEntry& e, int loop) const;
    /// Applies the current loop at `elapsed`; false when a callback paused or killed it.
    bool ApplyLoop(TweenEntry& e);
    void ApplyProgress(TweenEntry& e, float progress);
    bool ApplyTimeline(TweenEntry& seq, float time, bool forward, bool fire);
    void ApplyChild(TweenEntry& child, float localTime);
    void Complete(TweenEntry& e);
    void KillTree(TweenEntry& e);
    void Sweep();

    std::vector<std::unique_ptr<TweenEntry>> entries_;
    std::vector<char> drop_;  // Sweep's marks, kept so a frame allocates nothing
    // Swept entries, reset, for the next Add (handles find entries by id, never by address).
    std::vector<std::unique_ptr<TweenEntry>> spare_;
    TweenId nextId_ = 1;
    bool stepping_ = false;
};

}  // namespace hf
