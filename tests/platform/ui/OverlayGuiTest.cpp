// The immediate-mode overlay button: pixel rectangles from the top left, one click per tap.

#include <gtest/gtest.h>

#include <vector>

#include "UiTestFixture.h"

namespace hf::uitest {
namespace {

/// Draws a full-width strip 70 px above the bottom edge each frame, as the banner backdrop does.
class BottomStrip : public Behaviour {
public:
    void Update() override {
        auto& ui = world().Module<UiModule>();
        const float w = static_cast<float>(ui.screenWidth());
        const float h = static_cast<float>(ui.screenHeight());
        if (ui.overlay().Button(UiRect::FromPositionSize({0.0f, h - 70.0f}, {w, 50.0f}), "strip")) {
            ++clicks;
        }
    }
    int clicks = 0;
};

TEST_F(UiFixture, OverlayButtonHitMissAndRecord) {
    auto& strip = world.CreateObject("strip").AddComponent<BottomStrip>();
    world.Step(0.02f);
    ASSERT_EQ(ui.overlay().commands().size(), 1u);
    const UiRect drawn = ui.overlay().commands()[0].rect;
    EXPECT_FLOAT_EQ(drawn.min.y, 1850.0f);  // a 1920-pixel screen: rows 1850 to 1900
    EXPECT_FLOAT_EQ(drawn.max.y, 1900.0f);
    EXPECT_EQ(ui.overlay().commands()[0].image, "strip");

    struct Case {
        Vec2 down, up;
        int clicks;
    } cases[] = {
        {{540, 1875}, {540, 1875}, 1},  // inside
        {{0, 1850}, {1080, 1900}, 1},   // corners count
        {{540, 1840}, {540, 1840}, 0},  // just above
        {{540, 1905}, {540, 1905}, 0},  // just below
        {{540, 1875}, {540, 1800}, 0},  // dragged out before lifting
    };
    for (const Case& c : cases) {
        strip.clicks = 0;
        input.Press(c.down);
        world.Step(0.02f);
        input.Release(c.up);
        world.Step(0.02f);
        world.Step(0.02f);
        EXPECT_EQ(strip.clicks, c.clicks) << c.down.x << "," << c.down.y;
    }

    // Without the calls, nothing is drawn any more.
    strip.SetEnabled(false);
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_TRUE(ui.overlay().commands().empty());
}

TEST_F(UiFixture, OverlayTapDoesNotAlsoClickTheCanvasButtonBeneath) {
    world.CreateObject("strip").AddComponent<BottomStrip>();
    Button& beneath = ButtonOn(Rect("beneath", canvasObject, {0, -900}, {1080, 120}));
    int clicks = 0;
    beneath.onClick.Subscribe(&clicks, [&] { ++clicks; });
    Tap({540, 1875});
    EXPECT_EQ(clicks, 0);
    Tap({540, 1830});  // above the strip, still on the canvas button
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace hf::uitest
