#pragma once
// The desktop's rules for the mouse and the pause, apart from the window so tests can drive them:
// the left button is the finger; Esc or losing focus pauses; a click or regaining focus resumes.
// Focus is judged by the window's state when the frame's events are taken, not by edge order.
// The click that resumes is eaten (it never reaches the game), and a finger held when the pause
// begins is lifted, so nothing stays pressed behind the overlay.

#include "platform/desktop/DesktopWindow.h"
#include "platform/engine/TouchInput.h"

namespace hf {

class DesktopInput {
public:
    /// Applies one frame's window events. `cursor` is in window pixels, `buttonHeld` the
    /// button's state now.
    void Apply(const WindowEvents& events, Vec2 cursor, bool buttonHeld, TouchInput& touch);

    bool paused() const { return paused_; }
    /// The window has keyboard focus now. Until it first has, a focus loss is not a pause: a
    /// window can start unfocused (no window manager, a busy desktop) and must still play.
    void NoteFocused() { everFocused_ = true; }
    void SetPaused(bool paused, TouchInput& touch);

private:
    bool paused_ = false;
    bool fingerDown_ = false;  // the game has seen a press and not yet its release
    bool eatRelease_ = false;  // the resuming click's release must not reach the game either
    bool everFocused_ = false;
};

}  // namespace hf
