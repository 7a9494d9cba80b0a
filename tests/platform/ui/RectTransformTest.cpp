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

TEST_F(UiFixture, TheCanvasFillsTheSafeAreaAndPinnedElementsFollowItsEdges) {
    GameObject& middle = Rect("middle", canvasObject, {-490, 910}, {100, 100});  // from the centre
    // Pinned to the top left corner, 10 in from each edge.
    GameObject& corner = Rect("corner", canvasObject, {0, 0}, {100, 100});
    auto& cornerRect = *corner.GetComponent<RectTransform>();
    cornerRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    cornerRect.SetAnchoredPosition({60.0f, -60.0f});
    struct Case {
        const char* what;
        int w, h;
        ScreenInsets safe;
        UiRect area;    // the canvases on screen
        UiRect middle;  // the square placed from the centre
        UiRect corner;  // the pinned square
    } cases[] = {
        {"the design size",
         1080,
         1920,
         {},
         {{0, 0}, {1080, 1920}},
         {{0, 0}, {100, 100}},
         {{10, 10}, {110, 110}}},
        {"half scale", 540, 960, {}, {{0, 0}, {540, 960}}, {{0, 0}, {50, 50}}, {{5, 5}, {55, 55}}},
        {"wider: bars left and right",
         1920,
         1920,
         {},
         {{420, 0}, {1500, 1920}},
         {{420, 0}, {520, 100}},
         {{430, 10}, {530, 110}}},
        {"taller: the canvas grows, the middle keeps its place",
         1080,
         2400,
         {},
         {{0, 0}, {1080, 2400}},
         {{0, 240}, {100, 340}},
         {{10, 10}, {110, 110}}},
        {"a notch and a home bar",
         1080,
         2400,
         {0, 90, 0, 60},
         {{0, 90}, {1080, 2340}},
         {{0, 255}, {100, 355}},
         {{10, 100}, {110, 200}}},
        {"a safe area wider than 9:16",
         1080,
         1920,
         {0, 120, 0, 0},
         {{33, 120}, {1045.5f, 1920}},
         {{33, 120}, {126.75f, 213.75f}},
         {{42.375f, 129.375f}, {136.125f, 223.125f}}},
    };
    for (const Case& c : cases) {
        ui.SetScreenSize(c.w, c.h, c.safe);
        SCOPED_TRACE(c.what);
        const UiRect area = ui.gameArea();
        EXPECT_NEAR(area.min.x, c.area.min.x, 0.5f);
        EXPECT_NEAR(area.min.y, c.area.min.y, 0.5f);
        EXPECT_NEAR(area.max.x, c.area.max.x, 0.5f);
        EXPECT_NEAR(area.max.y, c.area.max.y, 0.5f);
        for (const auto& [object, expected] :
             {std::pair{&middle, c.middle}, std::pair{&corner, c.corner}}) {
            const UiRect r = ui.ScreenRect(*object->GetComponent<RectTransform>());
            EXPECT_NEAR(r.min.x, expected.min.x, 0.5f) << object->name();
            EXPECT_NEAR(r.min.y, expected.min.y, 0.5f) << object->name();
            EXPECT_NEAR(r.max.x, expected.max.x, 0.5f) << object->name();
            EXPECT_NEAR(r.max.y, expected.max.y, 0.5f) << object->name();
        }
        // Resizing keeps anchored positions, so a transform-driven home is found again.
        EXPECT_NEAR(cornerRect.anchoredPosition().x, 60.0f, 1e-3f);
        EXPECT_NEAR(cornerRect.anchoredPosition().y, -60.0f, 1e-3f);
        const Vec2 back =
            ui.CanvasToScreen(ui.ScreenToCanvas({static_cast<float>(c.w) * 0.5f, 150.0f}));
        EXPECT_NEAR(back.y, 150.0f, 1e-3f);
    }
    // A canvas made after the screen's size is known takes it when it wakes.
    ui.SetScreenSize(1080, 2400);
    GameObject& late = MakeCanvas("Late");
    EXPECT_NEAR(late.GetComponent<Canvas>()->size().y, 2400.0f, 1e-3f);

    ui.SetScreenSize(0, 0);  // a minimised window
    EXPECT_TRUE(ui.Raycast({0, 0}).empty());
    ui.SetScreenSize(1080, 1920, {600, 0, 600, 0});  // margins that leave nothing
    EXPECT_TRUE(ui.Raycast({540, 960}).empty());
}

}  // namespace
}  // namespace hf::uitest
