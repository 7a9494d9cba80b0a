#pragma once
// The primary touch (one finger; the desktop mouse's left button counts as that finger). The front
// ends feed it, the headless runner and tests script it, and the game reads it through
// world.Module<TouchInput>() without knowing which front end runs.
//
// Frame rule: an event belongs to the frame that runs next. Press/Release made between two frames
// are seen by the whole of the next World::Step, and began()/ended() are true for exactly that one
// frame. An event fed while a frame is running (a hook scripting input) is held back until that
// frame ends and belongs to the frame after it, so no hook ever sees the touch change in the middle
// of a frame.
//
// Positions are screen pixels: origin at the top left of the window, y down.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/World.h"

namespace hf {

class TouchInput : public WorldModule {
public:
    explicit TouchInput(World& world);

    // ---- Fed by the front end (or a script) --------------------------------------------------
    /// The finger touches the screen at `position`. A press while already held only moves.
    void Press(Vec2 position);
    /// The held finger moves; ignored while no finger is down.
    void Move(Vec2 position);
    /// The finger lifts (at its last position). Ignored while no finger is down.
    void Release();
    void Release(Vec2 position);

    // ---- Read by the game ----------------------------------------------------------------
    /// A finger is on the screen now.
    bool held() const { return held_; }
    /// The finger touched down in this frame (true for exactly one frame).
    bool began() const { return beganFrame_ == CurrentFrame(); }
    /// The finger lifted in this frame (true for exactly one frame). A tap fed between two frames
    /// gives began() and ended() both true in one frame, with held() false.
    bool ended() const { return endedFrame_ == CurrentFrame(); }
    /// 1 while held, else 0.
    int touchCount() const { return held_ ? 1 : 0; }
    /// The latest position: where the finger is, or where it lifted.
    Vec2 position() const { return position_; }
    /// Where the current (or last) touch went down.
    Vec2 pressPosition() const { return pressPosition_; }

private:
    struct Event {
        enum class Kind { Press, Move, Release } kind;
        Vec2 position;
        bool hasPosition;
    };
    void Feed(Event event);
    void Apply(const Event& event);

    static constexpr std::int64_t kNever = -1;
    std::int64_t CurrentFrame() const { return world_->time().frameCount; }
    /// The frame an event fed now belongs to.
    std::int64_t EventFrame() const { return CurrentFrame() + (world_->stepping() ? 1 : 0); }

    World* world_;
    bool held_ = false;
    Vec2 position_{0.0f};
    Vec2 pressPosition_{0.0f};
    std::int64_t beganFrame_ = kNever;
    std::int64_t endedFrame_ = kNever;
    std::vector<Event> heldBack_;
};

}  // namespace hf
