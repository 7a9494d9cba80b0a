// Buttons: the click list, ignoring input, and which taps reach which button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestFixture.h"

namespace hf::uitest {
namespace {

struct ButtonFixture : UiFixture {
    ButtonFixture() {
        GameObject& o = Rect("ok", canvasObject, {0, 0}, {200, 100});
        ok = &ButtonOn(o);
        GameObject& label = Rect("label", o, {0, 0}, {150, 50});
        ImageOn(label);  // a child graphic: a tap on it is a tap on the button
        GameObject& c = Rect("cancel", canvasObject, {0, -300}, {200, 100});
        cancel = &ButtonOn(c);
        ok->onClick.Subscribe(&calls, [this] { calls.push_back("ok"); });
        cancel->onClick.Subscribe(&calls, [this] { calls.push_back("cancel"); });
    }
    Button* ok = nullptr;
    Button* cancel = nullptr;
    std::vector<std::string> calls;
    const Vec2 okCentre = At({540, 960});
    const Vec2 cancelCentre = At({540, 660});
};

TEST_F(ButtonFixture, ClickListRunsInOrderAndAHandlerMayRemoveItself) {
    int once = 0;
    ok->onClick.Subscribe(&once, [&] {
        calls.push_back("once");
        ++once;
        ok->onClick.Unsubscribe(&once);
    });
    ok->onClick.Subscribe(this, [this] { calls.push_back("last"); });
    EXPECT_TRUE(ok->Click());
    EXPECT_TRUE(ok->Click());
    EXPECT_EQ(calls, (std::vector<std::string>{"ok", "once", "last", "ok", "last"}));
}

TEST_F(ButtonFixture, TapsReachTheButtonUnderTheFinger) {
    struct Case {
        const char* what;
        Vec2 down, up;
        std::vector<std::string> expected;
    } cases[] = {
        {"tap on the button", okCentre, okCentre, {"ok"}},
        {"tap on its child label", okCentre + Vec2(10, 5), okCentre, {"ok"}},
        {"down on one, up on another", okCentre, cancelCentre, {}},
        {"down outside, up on it", At({100, 100}), okCentre, {}},
        {"a small wobble still clicks", okCentre, okCentre + Vec2(20, 0), {"ok"}},
        {"a drag across the button does not", okCentre + Vec2(-95, 0), okCentre + Vec2(95, 0), {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        input.Press(c.down);
        world.Step(0.02f);
        input.Release(c.up);
        world.Step(0.02f);
        EXPECT_EQ(calls, c.expected) << c.what;
    }
}

TEST_F(ButtonFixture, IgnoringInputSwallowsTheTapAndBlocksWhatIsBeneath) {
    // A second button lies beneath "ok"; ok ignores input and must not let the tap through.
    GameObject& under = Rect("under", canvasObject, {0, 0}, {400, 400});
    under.transform().SetParent(&canvasObject.transform());
    Button& underButton = ButtonOn(under);
    // Put "ok" back on top: later siblings are drawn above.
    GameObject& okObject = ok->gameObject();
    okObject.transform().SetParent(nullptr);
    okObject.transform().SetParent(&canvasObject.transform());
    underButton.onClick.Subscribe(&calls, [this] { calls.push_back("under"); });

    ok->interactable = false;
    EXPECT_FALSE(ok->Click());
    Tap(okCentre);
    EXPECT_TRUE(calls.empty());

    ok->interactable = true;
    Tap(okCentre);
    EXPECT_EQ(calls, (std::vector<std::string>{"ok"}));

    // Hidden or disabled: not hit at all, so the button beneath takes the tap.
    calls.clear();
    ok->gameObject().SetActive(false);
    Tap(okCentre);
    EXPECT_EQ(calls, (std::vector<std::string>{"under"}));
}

TEST_F(ButtonFixture, AButtonDestroyedBetweenPressAndReleaseIsNotClicked) {
    input.Press(okCentre);
    world.Step(0.02f);
    world.Destroy(ok->gameObject());
    input.Release(okCentre);
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace hf::uitest

namespace hf::uitest {
namespace {

// A press belongs to the interface when it goes down on a control, for its whole length, so the
// game's hold-anywhere input can tell a menu tap from a fight press.
TEST_F(ButtonFixture, APressThatStartsOnAControlBelongsToTheInterfaceUntilItLifts) {
    cancel->interactable = false;  // a greyed button is still a control
    GameObject& plain = Rect("plain", canvasObject, {0, 500}, {300, 100});
    ImageOn(plain).raycastTarget = true;  // a picture, not a control
    struct Case {
        const char* what;
        Vec2 down, moveTo;
        bool expected;
    } cases[] = {
        {"down on a button", okCentre, okCentre, true},
        {"down on its child label", okCentre + Vec2(10, 5), okCentre, true},
        {"down on a button that ignores input", cancelCentre, cancelCentre, true},
        {"down on a button, dragged off it", okCentre, At({100, 100}), true},
        {"down on empty screen", At({100, 100}), At({100, 100}), false},
        {"down on empty screen, dragged onto a button", At({100, 100}), okCentre, false},
        {"down on a plain picture", At({540, 1460}), At({540, 1460}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        input.Press(c.down);
        world.Step(0.02f);
        EXPECT_EQ(ui.PressStartedOnControl(), c.expected);
        input.Move(c.moveTo);
        world.Step(0.02f);
        EXPECT_EQ(ui.PressStartedOnControl(), c.expected);
        input.Release();
        world.Step(0.02f);
        EXPECT_FALSE(ui.PressStartedOnControl()) << "no press, nothing owned";
    }
}

TEST_F(ButtonFixture, AButtonPastTheGameAreaIsNeitherHitNorAControl) {
    // A window wider than 9:16 leaves bars beside the game area, where nothing is drawn.
    ui.SetScreenSize(2160, 1920);
    GameObject& out = Rect("slidOut", canvasObject, {-640, 0}, {160, 120});
    Button& slidOut = ButtonOn(out);
    slidOut.onClick.Subscribe(&calls, [this] { calls.push_back("slidOut"); });
    const Vec2 inBar = At({-100, 960});
    ASSERT_LT(inBar.x, ui.gameArea().min.x);
    Tap(inBar);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(ui.Raycast(inBar).empty());
    input.Press(inBar);
    world.Step(0.02f);
    EXPECT_FALSE(ui.PressStartedOnControl());
    input.Release();
    world.Step(0.02f);
}

TEST_F(ButtonFixture, AMovingButtonTakesNoTapButStaysAControl) {
    ok->moving = true;
    Tap(okCentre);
    EXPECT_TRUE(calls.empty());
    input.Press(okCentre);
    world.Step(0.02f);
    EXPECT_TRUE(ui.PressStartedOnControl());
    input.Release();
    world.Step(0.02f);
    ok->moving = false;
    Tap(okCentre);
    EXPECT_EQ(calls, (std::vector<std::string>{"ok"}));
}

}  // namespace
}  // namespace hf::uitest
