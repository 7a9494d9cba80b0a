// The portrait fit of the interface and the batching of its rectangles and fills.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/UiBatch.h"
#include "platform/render/UiViewport.h"

namespace hf {
namespace {

TEST(UiViewport, FitsThePortraitLayoutWithBarsOnlyBesideIt) {
    struct Case {
        int w, h;
        Vec2 offset, size;
        float scale;
        Vec2 viewOffset, viewSize;  // the 3D view
    };
    const Case cases[] = {
        {540, 960, {0, 0}, {540, 960}, 0.5f, {0, 0}, {540, 960}},          // exactly 9:16
        {1080, 960, {270, 0}, {540, 960}, 0.5f, {270, 0}, {540, 960}},     // wide: bars beside
        {540, 1400, {0, 220}, {540, 960}, 0.5f, {0, 0}, {540, 1400}},      // tall: view fills it
        {1080, 2400, {0, 240}, {1080, 1920}, 1.0f, {0, 0}, {1080, 2400}},  // a 20:9 phone
        {1081, 1921, {0, 0}, {1081, 1921}, 1921.0f / 1920.0f, {0, 0}, {1081, 1921}},  // rounding
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        const UiViewport v = UiViewport::Fit(c.w, c.h);
        EXPECT_NEAR(v.scale, c.scale, 1e-4f);
        EXPECT_NEAR(v.size.x, c.size.x, 1.0f);
        EXPECT_NEAR(v.size.y, c.size.y, 1.0f);
        EXPECT_NEAR(v.offset.x, c.offset.x, 1.0f);
        EXPECT_NEAR(v.offset.y, c.offset.y, 1.0f);
        EXPECT_LE(v.offset.x + v.size.x, static_cast<float>(c.w));
        EXPECT_LE(v.offset.y + v.size.y, static_cast<float>(c.h));
        EXPECT_NEAR(v.viewOffset.x, c.viewOffset.x, 1.0f);
        EXPECT_NEAR(v.viewOffset.y, c.viewOffset.y, 1.0f);
        EXPECT_NEAR(v.viewSize.x, c.viewSize.x, 1.0f);
        EXPECT_NEAR(v.viewSize.y, c.viewSize.y, 1.0f);
        // Round trip of the reference corners.
        const Vec2 corner = v.ReferenceToWindow({1080.0f, 1920.0f});
        EXPECT_NEAR(v.WindowToReference(corner).x, 1080.0f, 1e-2f);
    }
}

TEST(UiViewport, TheInterfaceFillsTheSafeAreaWhileTheViewFillsTheWindow) {
    struct Case {
        int w, h;
        ScreenInsets safe;
        Vec2 offset, size;  // the interface
    };
    const Case cases[] = {
        {1080, 2400, {}, {0, 0}, {1080, 2400}},
        {1080, 2400, {0, 90, 0, 60}, {0, 90}, {1080, 2250}},  // notch and home bar
        {1080, 960, {}, {270, 0}, {540, 960}},                // wide: the game area
        // Nonsense margins count as none.
        {1080, 2400, {-5.0f, std::numeric_limits<float>::quiet_NaN(), 0, 0}, {0, 0}, {1080, 2400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " top " << c.safe.top);
        const UiViewport v = UiViewport::Fit(c.w, c.h, c.safe);
        EXPECT_NEAR(v.interfaceOffset.x, c.offset.x, 0.5f);
        EXPECT_NEAR(v.interfaceOffset.y, c.offset.y, 0.5f);
        EXPECT_NEAR(v.interfaceSize.x, c.size.x, 0.5f);
        EXPECT_NEAR(v.interfaceSize.y, c.size.y, 0.5f);
        EXPECT_NEAR(v.interfaceScale, c.size.x / 1080.0f, 1e-4f);
        // The 3D view is the window's whatever the margins.
        EXPECT_EQ(v.viewSize, UiViewport::Fit(c.w, c.h).viewSize);
    }
}

TEST(UiViewport, TallerViewSeesTheGameAreaAsBefore) {
    // A point at the game area's top edge (30 degrees up at a 60-degree field of view) is drawn
    // at that same window row by the taller view's wider field of view.
    const UiViewport v = UiViewport::Fit(540, 1400);
    const float fov = v.ViewFieldOfView(60.0f);
    const float halfTan = std::tan(glm::radians(fov) * 0.5f);
    const float row = v.viewSize.y * 0.5f * (1.0f - std::tan(glm::radians(30.0f)) / halfTan);
    EXPECT_NEAR(row, v.offset.y, 0.5f);
    EXPECT_FLOAT_EQ(UiViewport::Fit(540, 960).ViewFieldOfView(60.0f), 60.0f);
    EXPECT_FLOAT_EQ(UiViewport::Fit(1080, 960).ViewFieldOfView(60.0f), 60.0f);
}

TEST(UiViewport, MinimisedWindowGivesAnEmptyArea) {
    for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 960}, std::pair{-3, 20}}) {
        const UiViewport v = UiViewport::Fit(w, h);
        EXPECT_TRUE(v.empty());
        EXPECT_EQ(v.WindowToReference({10.0f, 10.0f}), Vec2(0.0f));  // no division by zero
    }
}

/// The area covered by a batch's triangles.
float CoveredArea(const UiBatch& batch) {
    float area = 0.0f;
    const auto& v = batch.vertices();
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return area;
}

TEST(UiBatch, FillsClipTheRectangleByTheClampedAmount) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        UiFill fill;
        float amount;
        float expectedShare;
    };
    const Case cases[] = {
        {UiFill::None, 0.25f, 1.0f},  // no fill method: amount ignored
        {UiFill::Horizontal, 0.25f, 0.25f},
        {UiFill::Horizontal, 2.0f, 1.0f},
        {UiFill::Horizontal, -1.0f, 0.0f},
        {UiFill::Horizontal, nan, 0.0f},
        {UiFill::Vertical, 0.5f, 0.5f},
        {UiFill::Radial, 0.125f, 0.125f},  // to the top-right corner of a square
        {UiFill::Radial, 0.5f, 0.5f},
        {UiFill::Radial, 0.75f, 0.75f},
        {UiFill::Radial, 1.0f, 1.0f},
        {UiFill::Radial, nan, 0.0f},
    };
    FontAtlas noFont;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.fill) << " " << c.amount);
        UiElement e;
        e.min = {100.0f, 100.0f};
        e.max = {300.0f, 300.0f};
        e.fill = c.fill;
        e.fillAmount = c.amount;
        UiBatch batch;
        batch.Add(e, noFont);
        EXPECT_NEAR(CoveredArea(batch) / (200.0f * 200.0f), c.expectedShare, 1e-3f);
        for (const UiVertex& v : batch.vertices()) {
            EXPECT_GE(v.position.x, 100.0f - 1e-3f);
            EXPECT_LE(v.position.x, 300.0f + 1e-3f);
            EXPECT_GE(v.position.y, 100.0f - 1e-3f);
            EXPECT_LE(v.position.y, 300.0f + 1e-3f);
        }
    }
}

TEST(UiBatch, HorizontalFillGrowsFromItsOriginAndInvisibleRectsCostNothing) {
    FontAtlas noFont;
    UiElement e;
    e.min = {0.0f, 0.0f};
    e.max = {100.0f, 10.0f};
    e.fill = UiFill::Horizontal;
    e.fillAmount = 0.3f;
    e.fillOrigin = 1;  // from the right
    UiBatch batch;
    batch.Add(e, noFont);
    for (const UiVertex& v : batch.vertices()) EXPECT_GE(v.position.x, 70.0f - 1e-3f);

    batch.Clear();
    e.fill = UiFill::None;
    e.color.a = 0.0f;
    batch.Add(e, noFont);
    e.color.a = 1.0f;
    e.max = e.min;  // zero size
    batch.Add(e, noFont);
    EXPECT_TRUE(batch.vertices().empty());
}

TEST(UiBatch, APictureDrawsItsCellAsACentredSquareAndTheSpriteWhereTheAtlasLacksIt) {
    FontAtlas noFont;
    const SpriteAtlas sprites;
    UiElement e;
    e.min = {0.0f, 0.0f};
    e.max = {200.0f, 100.0f};
    e.sprite = SpriteShape::Weapon;
    e.picture = 9;  // the second row's second cell
    PictureAtlas atlas;
    struct Case {
        int cells;
        bool drawsPicture;
    };
    for (const Case c : {Case{0, false}, Case{9, false}, Case{10, true}}) {
        SCOPED_TRACE(c.cells);
        atlas.Reset(c.cells);
        UiBatch batch;
        batch.Add(e, noFont, &sprites, &atlas);
        ASSERT_FALSE(batch.vertices().empty());
        for (const UiVertex& v : batch.vertices()) {
            if (!c.drawsPicture) {
                EXPECT_GE(v.uv.x, UiBatch::kSpriteUvShift);
                EXPECT_LT(v.uv.x, UiBatch::kPictureUvShift);
                continue;
            }
            // The 100 x 100 square in the middle of the 200 x 100 box, over cell 9's UVs.
            EXPECT_GE(v.position.x, 50.0f - 1e-3f);
            EXPECT_LE(v.position.x, 150.0f + 1e-3f);
            const Vec2 uv = v.uv - Vec2(UiBatch::kPictureUvShift, 0.0f);
            EXPECT_GE(uv.x, 1.0f / 8.0f - 1e-5f);
            EXPECT_LE(uv.x, 2.0f / 8.0f + 1e-5f);
            EXPECT_GE(uv.y, 0.5f - 1e-5f);
            EXPECT_LE(uv.y, 1.0f + 1e-5f);
        }
        if (c.drawsPicture) {
            EXPECT_NEAR(CoveredArea(batch), 100.0f * 100.0f, 1e-2f);
        }
    }
}

TEST(PictureAtlas, AveragesACellDownInStraightAlphaAndBleedsColourIntoClearNeighbours) {
    PictureAtlas atlas;
    atlas.Reset(1);
    const int side = PictureAtlas::kCell * 2;
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(side * side) * 4, 0);
    // One opaque red sample in the top left 2 x 2 block (GL rows count from the bottom).
    const std::size_t topLeft = static_cast<std::size_t>((side - 1) * side) * 4;
    frame[topLeft] = 255;
    frame[topLeft + 3] = 255;
    atlas.TakeCell(0, frame, side, 0, 2);
    atlas.BleedIntoClear();
    const auto& px = atlas.pixels();
    EXPECT_EQ(px[0], 255) << "the covered pixel's colour is darkened by the clear samples";
    EXPECT_EQ(px[3], 64);
    // Its clear neighbour keeps alpha 0 but takes the red, so filtering leaves no dark fringe.
    EXPECT_EQ(px[4], 255);
    EXPECT_EQ(px[7], 0);
    EXPECT_EQ(px[8 + 3], 0);
    EXPECT_EQ(px[8], 0) << "bleeding reaches only the next pixel";
}

}  // namespace
}  // namespace hf
