/*
 * Turns touch events into state that the game polls. Each event goes through Feed, which applies
 * it at once between frames, or queues it during a step for the end-of-frame callback. Beginnings
 * and ends are stored as frame numbers, so nothing has to reset them: they stop matching when the
 * count moves on.
 */
#include "platform/engine/TouchInput.h"

namespace hf {

TouchInput::TouchInput(World& world) : world_(&world) {
    // Raised while the frame is still stepping, so the events get the next frame's number.
    world.endOfFrame.Subscribe(this, [this] {
        std::vector<Event> events;
        // Emptied before the events are applied, so each one is applied once.
        events.swap(heldBack_);
        for (const Event& e : events) Apply(e);
    });
}

void TouchInput::Press(Vec2 position) { Feed({Event::Kind::Press, position, true}); }
void TouchInput::Move(Vec2 position) { Feed({Event::Kind::Move, position, true}); }
void TouchInput::Release() { Feed({Event::Kind::Release, Vec2(0.0f), false}); }
void TouchInput::Release(Vec2 position) { Feed({Event::Kind::Release, position, true}); }

void TouchInput::Feed(Event event) {
    if (world_->stepping()) {
        heldBack_.push_back(event);
    } else {
        Apply(event);
    }
}

void TouchInput::Apply(const Event& e) {
    switch (e.kind) {
        case Event::Kind::Press:
            position_ = e.position;
            if (held_) return;
            held_ = true;
            pressPosition_ = e.position;
            // If the count is 7, an event applied inside the step gets 8, the number the next step
            // will have.
            beganFrame_ = EventFrame();
            return;
        case Event::Kind::Move:
            if (held_) position_ = e.position;
            return;
        case Event::Kind::Release:
            if (!held_) return;
            if (e.hasPosition) position_ = e.position;
            held_ = false;
            endedFrame_ = EventFrame();
            return;
    }
}

}  // namespace hf
