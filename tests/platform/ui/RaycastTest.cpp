// The interface ray cast: which elements lie under a point, topmost first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestFixture.h"

namespace hf::uitest {
namespace {

std::vector<std::string> Names(const std::vector<Graphic*>& hits) {
    std::vector<std::string> out;
    for (const Graphic* g : hits) out.push_back(g->gameObject().name());
    return out;
}

struct RaycastFixture : UiFixture {
    // panel (centre, 600 x 600)
    //   card   (pivot bottom left at the panel's centre, 200 x 200)
    //     badge  (stretched over the card's top half)
    //   hidden (inactive, covers the panel)
    //   frame  (covers the panel; not a raycast target)
    //   later  (a later sibling overlapping the card's right edge)
    RaycastFixture() {
        GameObject& panel = Rect("panel", canvasObject, {0, 0}, {600, 600});
        ImageOn(panel);
        GameObject& card = Rect("card", panel, {0, 0}, {200, 200}, {0, 0});
        ImageOn(card);
        GameObject& badge = world.CreateObject("badge", &card.transform());
        auto& b = badge.AddComponent<RectTransform>();
        b.anchorMin = {0.0f, 0.5f};
        b.anchorMax = {1.0f, 1.0f};
        b.sizeDelta = Vec2(0.0f);
        b.SetAnchoredPosition(Vec2(0.0f));
        ImageOn(badge);
        GameObject& hidden = Rect("hidden", panel, {0, 0}, {600, 600});
        ImageOn(hidden);
        hidden.SetActive(false);
        ImageOn(Rect("frame", panel, {0, 0}, {600, 600})).raycastTarget = false;
        ImageOn(Rect("later", panel, {200, 100}, {100, 100}));
    }
    // Canvas centre is (540, 960); the card spans (540..740, 960..1160).
    std::vector<std::string> Hit(Vec2 canvasPoint) { return Names(ui.Raycast(At(canvasPoint))); }
};

TEST_F(RaycastFixture, NestedRectanglesTopmostFirst) {
    using V = std::vector<std::string>;
    struct Case {
        Vec2 point;
        V expected;
    } cases[] = {
        {{600, 1000}, {"card", "panel"}},           // lower half of the card
        {{600, 1100}, {"badge", "card", "panel"}},  // upper half: the badge is on top
        {{735, 1010}, {"later", "card", "panel"}},  // later sibling above the earlier one
        {{300, 700}, {"panel"}},                    // panel only
        {{100, 100}, {}},                           // nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hit(c.point), c.expected) << c.point.x << "," << c.point.y;
    }
    EXPECT_TRUE(ui.IsPointerOverUi(At({300, 700})));
    EXPECT_FALSE(ui.IsPointerOverUi(At({100, 100})));
}

TEST_F(RaycastFixture, CanvasOrderDisabledGraphicsAndInactiveCanvases) {
    GameObject& popup = MakeCanvas("Popup");
    popup.GetComponent<Canvas>()->sortingOrder = 5;
    ImageOn(Rect("dialog", popup, {0, 0}, {100, 100}));
    // Built after the popup but drawn below it: order wins over creation.
    GameObject& back = MakeCanvas("Back");
    back.GetComponent<Canvas>()->sortingOrder = -1;
    ImageOn(Rect("backdrop", back, {0, 0}, {1080, 1920}));

    EXPECT_EQ(Hit({530, 950}), (std::vector<std::string>{"dialog", "panel", "backdrop"}));
    world.Find("panel")->GetComponent<Image>()->SetEnabled(false);
    popup.SetActive(false);
    EXPECT_EQ(Hit({530, 950}), (std::vector<std::string>{"backdrop"}));
    back.GetComponent<Canvas>()->worldSpace = true;
    EXPECT_TRUE(Hit({530, 950}).empty());
}

TEST_F(RaycastFixture, TouchOverUiFollowsThePrimaryTouch) {
    input.Press(At({300, 700}));
    EXPECT_TRUE(ui.IsTouchOverUi());
    input.Move(At({100, 100}));
    EXPECT_FALSE(ui.IsTouchOverUi());
}

}  // namespace
}  // namespace hf::uitest
