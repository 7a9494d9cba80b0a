#pragma once
// Timed sequences: "wait 0.2 s, then fire; wait 0.1333 s, then fire again; repeat".
//
// A sequence belongs to the component that started it (Component::StartSequence). The world runs
// every sequence once per frame, after the frame updates, on the scaled game clock. A sequence
// stops when its owner's object is deactivated or destroyed, when it is stopped by id, or when its
// last step has run (unless it loops). Steps before the first wait run in the first sequence phase
// after the start; the first wait counts from the start itself. A wait ends in the first frame
// whose game time has reached it.

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

namespace hf {

class Component;
class World;
using SequenceId = unsigned long long;

class TimedSequence {
public:
    struct WaitGame {
        float seconds;
    };
    struct WaitRealtime {
        float seconds;
    };
    struct WaitFrame {};
    struct WaitUntil {
        std::function<bool()> condition;
    };
    struct Action {
        std::function<void()> run;
    };
    using Step = std::variant<WaitGame, WaitRealtime, WaitFrame, WaitUntil, Action>;

    TimedSequence(Component* owner, SequenceId id, double gameTime, double wallTime)
        : owner_(owner), id_(id), createdAt_(gameTime), createdAtWall_(wallTime) {}

    Component* owner() const { return owner_; }
    SequenceId id() const { return id_; }
    bool finished() const { return finished_; }
    void Stop() { finished_ = true; }

    /// Drops every step (and what its functions hold), keeping the list's room for the next use.
    void Clear() { steps_.clear(); }
    /// Makes a cleared sequence new again, for another owner.
    void Restart(Component* owner, SequenceId id, double gameTime, double wallTime) {
        steps_.clear();
        *this = TimedSequence(owner, id, gameTime, wallTime, std::move(steps_));
    }

private:
    TimedSequence(Component* owner, SequenceId id, double gameTime, double wallTime,
                  std::vector<Step> emptySteps)
        : owner_(owner),
          id_(id),
          steps_(std::move(emptySteps)),
          createdAt_(gameTime),
          createdAtWall_(wallTime) {}
    friend class SequenceBuilder;
    friend class World;
    /// Runs steps until a wait is pending or the sequence ends.
    void Advance(World& world);

    Component* owner_;
    SequenceId id_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool loop_ = false;
    bool finished_ = false;
    enum class Pending { None, Game, Realtime, Frame, Until };
    Pending pending_ = Pending::None;
    double resumeAt_ = 0.0;  // game or wall-clock seconds, by the pending wait's kind
    std::int64_t resumeFrame_ = 0;
    std::size_t untilStep_ = 0;
    // The first wait counts from the moment the sequence was started, even when that was between
    // frames (an enable hook run by the pool, a button click) and its first pass runs a frame
    // later.
    double createdAt_;
    double createdAtWall_;
    bool fresh_ = true;
    bool iterationHadWait_ = false;
};

/// Appends steps to a sequence that has just been started.
class SequenceBuilder {
public:
    explicit SequenceBuilder(TimedSequence* sequence) : sequence_(sequence) {}

    SequenceBuilder& Wait(float gameSeconds);
    SequenceBuilder& WaitRealtime(float wallSeconds);
    /// Resumes in the next frame.
    SequenceBuilder& WaitFrame();
    /// Resumes in the first frame (checked once per frame) in which `condition` holds.
    SequenceBuilder& WaitUntil(std::function<bool()> condition);
    SequenceBuilder& Then(std::function<void()> action);
    /// After the last step, start again from the first. An iteration that contains no wait
    /// still yields one frame, so a loop can never hang the game.
    SequenceBuilder& Loop();

    SequenceId id() const { return sequence_ ? sequence_->id() : 0; }
    operator SequenceId() const { return id(); }  // NOLINT(google-explicit-constructor)

private:
    TimedSequence* sequence_;
};

}  // namespace hf
