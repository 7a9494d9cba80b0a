#include "platform/engine/TouchInput.h"

namespace hf {

void TouchInput::Press(Vec2 position) {
    position_ = position;
    if (held_) return;
    held_ = true;
    pressPosition_ = position;
    beganFrame_ = EventFrame();
}

void TouchInput::Move(Vec2 position) {
    if (held_) position_ = position;
}

void TouchInput::Release() {
    if (!held_) return;
    held_ = false;
    endedFrame_ = EventFrame();
}

void TouchInput::Release(Vec2 position) {
    if (!held_) return;
    position_ = position;
    Release();
}

}  // namespace hf
