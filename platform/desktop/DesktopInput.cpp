#include "platform/desktop/DesktopInput.h"

namespace hf {

void DesktopInput::SetPaused(bool paused, TouchInput& touch) {
    if (paused && fingerDown_) {
        touch.Release();
        fingerDown_ = false;
    }
    paused_ = paused;
}

void DesktopInput::Apply(const WindowEvents& events, Vec2 cursor, bool buttonHeld,
                         TouchInput& touch) {
    if (events.focusGained && events.focused) everFocused_ = true;
    // A loss counts only when the window is still without focus: a loss and a gain in one poll
    // leave it focused and playing.
    const bool lostFocus = events.focusLost && !events.focused && everFocused_;
    if (lostFocus || (events.escape && !paused_)) {
        SetPaused(true, touch);
        return;
    }
    if (paused_) {
        if (events.pressed || events.escape || (events.focusGained && events.focused)) {
            SetPaused(false, touch);
            // The resuming click belongs to the overlay: swallow it and its release.
            eatRelease_ = events.pressed && buttonHeld;
        }
        return;
    }
    if (eatRelease_) {
        if (events.released || !buttonHeld) eatRelease_ = false;
        if (!events.pressed) return;
    }
    if (events.pressed && !fingerDown_) {
        touch.Press(cursor);
        fingerDown_ = true;
    }
    if (fingerDown_ && buttonHeld) touch.Move(cursor);
    // A quick click can press and release between two frames: both reach the game.
    if (fingerDown_ && (events.released || !buttonHeld)) {
        touch.Release(cursor);
        fingerDown_ = false;
    }
}

}  // namespace hf
