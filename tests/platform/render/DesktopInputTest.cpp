// The desktop's mouse-as-finger and pause rules, driven frame by frame without a window.
#if defined(HOLDFIRE_HAS_DESKTOP)

#include "platform/desktop/DesktopInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hf {
namespace {

/// One frame: the window events since the last frame and the button state now.
struct Frame {
    WindowEvents events;
    bool held = false;
};

Frame Press() {
    Frame f;
    f.events.pressed = true;
    f.held = true;
    return f;
}
Frame Hold() {
    Frame f;
    f.held = true;
    return f;
}
Frame Release() {
    Frame f;
    f.events.released = true;
    return f;
}
Frame Click() {
    Frame f;
    f.events.pressed = f.events.released = true;
    return f;
}
Frame Idle() { return {}; }
Frame Escape() {
    Frame f;
    f.events.escape = true;
    return f;
}
Frame FocusLost(bool held = false) {
    Frame f;
    f.events.focusLost = true;
    f.events.focused = false;
    f.held = held;
    return f;
}
Frame FocusGained() {
    Frame f;
    f.events.focusGained = true;
    return f;
}

/// Writes what the game sees of the finger in each frame's Update: b began, h held, e ended.
class TouchRecorder : public Behaviour {
public:
    void Update() override {
        const auto& touch = world().Module<TouchInput>();
        if (touch.began()) seen += "b";
        if (touch.held()) seen += "h";
        if (touch.ended()) seen += "e";
    }
    std::string seen;
};

/// Per frame: P when paused (the world does not step), else the recorder's cell, "-" for none.
std::string Play(const std::vector<Frame>& frames, bool focusedAtStart = true) {
    World world;
    TouchInput& touch = world.Module<TouchInput>();
    auto& recorder = world.CreateObject("recorder").AddComponent<TouchRecorder>();
    DesktopInput input;
    if (focusedAtStart) input.NoteFocused();
    std::string out;
    for (const Frame& f : frames) {
        input.Apply(f.events, {10.0f, 20.0f}, f.held, touch);
        if (input.paused()) {
            out += "P ";
            continue;
        }
        recorder.seen.clear();
        world.Step(1.0f / 60.0f);
        out += (recorder.seen.empty() ? "-" : recorder.seen) + " ";
    }
    return out;
}

TEST(DesktopInput, MouseIsTheFingerAndThePauseEatsItsClicks) {
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        const char* expected;
    };
    const Case cases[] = {
        {"press, hold, release", {Press(), Hold(), Release(), Idle()}, "bh h e - "},
        {"a click between two frames is a tap", {Click(), Idle()}, "be - "},
        {"escape pauses, a click resumes and is eaten",
         {Escape(), Idle(), Press(), Hold(), Release(), Idle()},
         "P P - - - - "},
        // The lift is fed while paused, so the game sees it in the first frame after the pause.
        {"losing focus lifts the held finger",
         {Press(), Hold(), FocusLost(true), FocusGained(), Idle()},
         "bh h P e - "},
        {"after the eaten click the next press plays",
         {Escape(), Click(), Press(), Release()},
         "P - bh e "},
        {"escape while paused resumes", {Escape(), Escape(), Press()}, "P - bh "},
    };
    for (const Case& c : cases) EXPECT_EQ(Play(c.frames), c.expected) << c.name;
}

TEST(DesktopInput, AWindowThatStartsUnfocusedStillPlays) {
    // Seen under a virtual X server: the first focus event is a loss.
    EXPECT_EQ(Play({FocusLost(), Press(), Release()}, false), "- bh e ");
    EXPECT_EQ(Play({FocusLost(), FocusGained(), FocusLost()}, false), "- - P ");
}

TEST(DesktopInput, AGainAndALossInOnePollFollowTheFocusLeft) {
    // A virtual X server without a window manager sends both at start while the window keeps
    // the focus: the game must not start paused.
    Frame both;
    both.events.focusGained = both.events.focusLost = true;
    EXPECT_EQ(Play({both, Press(), Release()}), "- bh e ");
    EXPECT_EQ(Play({both, Press(), Release()}, false), "- bh e ");
    // Both edges, but the window ends up without focus: that is a pause.
    Frame gone = both;
    gone.events.focused = false;
    EXPECT_EQ(Play({gone, Idle(), FocusGained(), Press()}), "P P - bh ");
}

}  // namespace
}  // namespace hf

#endif  // HOLDFIRE_HAS_DESKTOP
