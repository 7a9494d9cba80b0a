// Rectangles from anchors, pivots, sizes and parents, and their place on screens of any shape.

#include <gtest/gtest.h>

#include "UiTestFixture.h"

namespace hf::uitest {
namespace {

void ExpectRect(const UiRect& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

TEST_F(UiFixture, AnchorsPivotsAndParentsComposeIntoTheCanvasRect) {
    // A bar stretched along the top of the canvas, 200 high, pivot at its top edge.
    GameObject& bar = world.CreateObject("bar", &canvasObject.transform());
    auto& barRect = bar.AddComponent<RectTransform>();
    barRect.anchorMin = {0.0f, 1.0f};
    barRect.anchorMax = {1.0f, 1.0f};
    barRect.pivot = {0.5f, 1.0f};
    barRect.sizeDelta = {-40.0f, 200.0f};  // 20 in from each side
    barRect.SetAnchoredPosition({0.0f, -10.0f});
    ExpectRect(barRect.CanvasRect(), {20, 1710}, {1060, 1910});

    // A 100 x 50 icon pinned to the bar's bottom-right corner, pivot bottom right.
    GameObject& icon = world.CreateObject("icon", &bar.transform());
    auto& iconRect = icon.AddComponent<RectTransform>();
    iconRect.anchorMin = iconRect.anchorMax = {1.0f, 0.0f};
    iconRect.pivot = {1.0f, 0.0f};
    iconRect.sizeDelta = {100.0f, 50.0f};
    iconRect.SetAnchoredPosition({-5.0f, 5.0f});
    ExpectRect(iconRect.CanvasRect(), {955, 1715}, {1055, 1765});
    EXPECT_NEAR(iconRect.anchoredPosition().x, -5.0f, 1e-4f);

    // Scaling the bar about its pivot (top centre) scales the icon with it.
    bar.transform().SetLocalScale(Vec3(0.5f, 0.5f, 1.0f));
    ExpectRect(barRect.CanvasRect(), {280, 1810}, {800, 1910});
    ExpectRect(iconRect.CanvasRect(), {747.5f, 1812.5f}, {797.5f, 1837.5f});

    // A transform move (what tweens do) moves the rectangle and its anchored position alike.
    bar.transform().SetLocalScale(Vec3(1.0f));
    icon.transform().SetLocalPosition(icon.transform().localPosition() + Vec3(-100, 0, 0));
    EXPECT_NEAR(iconRect.anchoredPosition().x, -105.0f, 1e-4f);

    // New anchors keep the anchored position.
    iconRect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    EXPECT_NEAR(iconRect.anchoredPosition().x, -105.0f, 1e-4f);
    ExpectRect(iconRect.CanvasRect(), {-185, 1715}, {-85, 1765});
}

TEST_F(UiFixture, ScreenFitLetterboxesTheReferenceLayout) {
    GameObject& corner = Rect("corner", canvasObject, {-490, 910}, {100, 100});  // top left
    struct Case {
        int w, h;
        UiRect area;    // the game area on screen
        UiRect corner;  // the corner square on screen
    } cases[] = {
        {1080, 1920, {{0, 0}, {1080, 1920}}, {{0, 0}, {100, 100}}},
        {540, 960, {{0, 0}, {540, 960}}, {{0, 0}, {50, 50}}},
        // A wider window: bars left and right.
        {1920, 1920, {{420, 0}, {1500, 1920}}, {{420, 0}, {520, 100}}},
        // A taller one: bars top and bottom.
        {1080, 2400, {{0, 240}, {1080, 2160}}, {{0, 240}, {100, 340}}},
    };
    for (const Case& c : cases) {
        ui.SetScreenSize(c.w, c.h);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        ExpectRect(ui.gameArea(), c.area.min, c.area.max);
        ExpectRect(ui.ScreenRect(*corner.GetComponent<RectTransform>()), c.corner.min,
                   c.corner.max);
        const Vec2 back =
            ui.CanvasToScreen(ui.ScreenToCanvas({static_cast<float>(c.w) * 0.5f, 10.0f}));
        EXPECT_NEAR(back.y, 10.0f, 1e-3f);
    }
    ui.SetScreenSize(0, 0);  // a minimised window
    EXPECT_TRUE(ui.Raycast({0, 0}).empty());
}

}  // namespace
}  // namespace hf::uitest
