// Draws mesh assemblies into the picture atlas in a hidden window and reads the cells back.
// Needs a display (run under xvfb-run); without one every case here skips.
#if defined(HOLDFIRE_HAS_DESKTOP)

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/render/PictureAtlas.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"

#include "tests/support/OffscreenRenderTest.h"

namespace hf {
namespace {

class PictureRender : public test::OffscreenRenderTest {
protected:
    PictureRender() : OffscreenRenderTest(64, 64) {}

    // Share of the cell's pixels that are more than half opaque, from 0 to 1. Index 3 is the alpha
    // byte.
    double Covered(int cell) const {
        int n = 0;
        for (int y = 0; y < PictureAtlas::kCell; ++y)
            for (int x = 0; x < PictureAtlas::kCell; ++x)
                n += CellPixel(cell, x, y)[3] > 128 ? 1 : 0;
        return n / double(PictureAtlas::kCell * PictureAtlas::kCell);
    }
};

// A picture of a single part seen from a fixed direction, so two results differ only through their
// mesh and colour.
PictureAssembly Gun(MeshKind kind, Vec4 color) {
    PictureAssembly p;
    PicturePart part;
    part.mesh = kind;
    part.color = color;
    p.parts.push_back(part);
    p.viewDirection = {-1.0f, -0.4f, 0.4f};
    return p;
}

TEST_F(PictureRender, CellsHoldTheirOwnThingCentredOnAClearBackground) {
    // The return has to stand in the test body, since a helper cannot end the test that calls it.
    if (NotReady()) return;
    PictureAssembly bust;
    bust.hasFigure = true;
    bust.figure.shirt = {0.2f, 0.4f, 0.9f, 1.0f};
    bust.viewDirection = {0.4f, -0.2f, -1.0f};
    // The focus box is 0.4 on each side and spans heights 1.6 to 2.0, so the bust is framed on
    // that part and not on the whole figure.
    bust.focusMin = {-0.2f, 1.6f, -0.2f};
    bust.focusMax = {0.2f, 2.0f, 0.2f};
    bust.fade = 0.15f;
    // The order of this list is the order of the cells: 0 is the pistol, 1 the sniper, 2 the bust.
    const std::vector<PictureAssembly> pictures = {Gun(MeshKind::Pistol, {0.85f, 0.2f, 0.2f, 1.0f}),
                                                   Gun(MeshKind::Sniper, {0.2f, 0.6f, 0.9f, 1.0f}),
                                                   bust};
    ASSERT_TRUE(renderer_.RenderPictures(pictures));
    const PictureAtlas& atlas = renderer_.pictures();
    ASSERT_EQ(atlas.count(), 3);
    // Written for a person to look at. The result is not checked, so a failed write does not fail
    // the test.
    WritePng(::testing::TempDir() + "pictures.png", atlas.width(), atlas.height(), atlas.pixels());

    const int k = PictureAtlas::kCell;
    for (int cell = 0; cell < 3; ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_GT(Covered(cell), 0.04) << "the cell is (nearly) empty";
        for (auto [x, y] :
             {std::pair{0, 0}, std::pair{k - 1, 0}, std::pair{0, k - 1}, std::pair{k - 1, k - 1}}) {
            EXPECT_EQ(CellPixel(cell, x, y)[3], 0) << "a corner is not clear at " << x << "," << y;
        }
    }
    // The framing centres each thing: its covered pixels balance about the cell's middle.
    for (int cell = 0; cell < 2; ++cell) {
        // Alpha-weighted mean position: the sum of a * x over the sum of a. An empty cell gives 0
        // / 0, a NaN, which EXPECT_NEAR rejects. The bust is left out because it is framed by its
        // focus box, not by its whole shape.
        double sx = 0.0, sy = 0.0, n = 0.0;
        for (int y = 0; y < k; ++y) {
            for (int x = 0; x < k; ++x) {
                const double a = CellPixel(cell, x, y)[3];
                sx += a * x;
                sy += a * y;
                n += a;
            }
        }
        EXPECT_NEAR(sx / n, k / 2.0, k * 0.15) << cell;
        EXPECT_NEAR(sy / n, k / 2.0, k * 0.15) << cell;
    }
    // Two weapons differ in shape and colour, pixel by pixel.
    int differing = 0;
    for (int y = 0; y < k; ++y) {
        for (int x = 0; x < k; ++x) {
            const std::uint8_t* a = CellPixel(0, x, y);
            const std::uint8_t* b = CellPixel(1, x, y);
            // A pixel differs when the shapes disagree there (alpha) or when both are solid and
            // their reds are far apart. The bytes widen to int before the subtraction, so a
            // negative difference is kept for abs.
            if (std::abs(a[3] - b[3]) > 64 ||
                (a[3] > 128 && b[3] > 128 && std::abs(a[0] - b[0]) > 64))
                ++differing;
        }
    }
    // At least a twentieth of the cell, so a few stray edge pixels are not enough.
    EXPECT_GT(differing, k * k / 20);
    // Lit: the red pistol reads red, neither black nor washed out.
    const std::uint8_t* middle = nullptr;
    // Both loops test the pointer, so the first match ends the whole search. Asking for full alpha
    // keeps out pixels blended with the clear background.
    for (int y = 0; y < k && middle == nullptr; ++y)
        for (int x = 0; x < k && middle == nullptr; ++x)
            if (CellPixel(0, x, y)[3] == 255 && CellPixel(0, x, y)[0] > 120)
                middle = CellPixel(0, x, y);
    ASSERT_NE(middle, nullptr) << "no lit red pixel on the red pistol";
    EXPECT_GT(middle[0], middle[1] + 60);

    // A new list replaces the atlas; an empty one leaves no cells.
    ASSERT_TRUE(renderer_.RenderPictures({}));
    EXPECT_EQ(renderer_.pictures().count(), 0);
}

TEST_F(PictureRender, ARimLiftsADarkThingOffADarkTileAndATallFigureIsFramedFromTheKneesUp) {
    if (NotReady()) return;
    const Vec4 black{0.12f, 0.12f, 0.12f, 1.0f};
    PictureAssembly rimmed = Gun(MeshKind::Pistol, black);
    rimmed.outline = 3.0f;
    rimmed.outlineColor = {1.0f, 1.0f, 1.0f, 1.0f};
    PictureAssembly figure;
    figure.hasFigure = true;
    figure.viewDirection = {0.4f, -0.2f, -1.0f};
    PictureAssembly kneesUp = figure;
    kneesUp.keepTop = 0.6f;
    kneesUp.fade = 0.08f;
    // Cells 0 and 1 are the same pistol without and with the rim, and cells 2 and 3 the same
    // figure whole and cut. Each pair is compared below.
    ASSERT_TRUE(renderer_.RenderPictures({Gun(MeshKind::Pistol, black), rimmed, figure, kneesUp}));
    const int k = PictureAtlas::kCell;

    // Around the silhouette of the plain pistol the rimmed one is light and opaque; inside it,
    // the thing is as it was; far off, the cell stays clear.
    int edge = 0, lit = 0, changedInside = 0;
    // The outermost pixels are left out because each pixel's four neighbours are read.
    for (int y = 1; y < k - 1; ++y) {
        for (int x = 1; x < k - 1; ++x) {
            const std::uint8_t* plain = CellPixel(0, x, y);
            const std::uint8_t* rim = CellPixel(1, x, y);
            // Solid pixels of the plain pistol must look the same under the rim, give or take 2 in
            // red.
            if (plain[3] == 255) {
                changedInside += std::abs(plain[0] - rim[0]) > 2 ? 1 : 0;
                continue;
            }
            // Partly covered pixels belong neither to the inside nor to the clear surroundings, so
            // they are not judged.
            if (plain[3] != 0) continue;
            const bool besideThing =
                CellPixel(0, x - 1, y)[3] > 128 || CellPixel(0, x + 1, y)[3] > 128 ||
                CellPixel(0, x, y - 1)[3] > 128 || CellPixel(0, x, y + 1)[3] > 128;
            if (!besideThing) continue;
            ++edge;
            // The rim colour is white, so a high red byte with high alpha marks a rim pixel. The
            // black pistol has a red of only 0.12.
            lit += rim[3] > 200 && rim[0] > 200 ? 1 : 0;
        }
    }
    // Stops here if the pistol was not drawn, as the check on changed inside pixels would then
    // pass with nothing compared.
    ASSERT_GT(edge, k) << "the plain pistol has no silhouette to ring";
    EXPECT_GT(lit, edge * 9 / 10) << "the rim misses parts of the silhouette";
    EXPECT_EQ(changedInside, 0) << "the rim was drawn over the thing";
    for (int cell : {0, 1}) {
        EXPECT_EQ(CellPixel(cell, 0, 0)[3], 0);
        EXPECT_EQ(CellPixel(cell, k - 1, k - 1)[3], 0);
    }

    // Cut from below, the standing figure is drawn larger: it covers more of its cell, reaches
    // its bottom edge faded, and its head still clears the top.
    EXPECT_GT(Covered(3), Covered(2) * 1.5);
    // Both start beyond the opposite end, so the first covered pixel sets them. For an empty cell
    // bottom stays at -1 and the check on it fails.
    int top = k, bottom = -1;
    for (int y = 0; y < k; ++y) {
        for (int x = 0; x < k; ++x) {
            // Even the faintest alpha counts, so the faded rows are part of the extent.
            if (CellPixel(3, x, y)[3] == 0) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    EXPECT_GT(top, 0) << "the head is cut";
    // The figure must reach the last eight rows, while the very last row must be almost clear.
    // Together they show a fade and not a hard cut or a gap.
    EXPECT_GE(bottom, k - 8) << "the legs do not run out of the cell";
    for (int x = 0; x < k; ++x)
        EXPECT_LT(CellPixel(3, x, k - 1)[3], 16) << "the cut is not faded " << x;
}

TEST_F(PictureRender, ABookIsDrawnBeforeTheFirstFrameShowingItAndAFrameWithoutWaitsOne) {
    if (NotReady()) return;
    PictureBook book;
    book.Add(Gun(MeshKind::Rifle, {0.3f, 0.8f, 0.35f, 1.0f}));
    RenderScene scene;
    scene.viewport = UiViewport::Fit(64, 64);
    scene.pictures = &book;
    // The book is attached but no interface element shows a picture, so this frame leaves the
    // drawing to the next one.
    renderer_.Render(scene, 64, 64);
    EXPECT_EQ(renderer_.pictures().count(), 0) << "a frame without pictures waited for them";
    renderer_.Render(scene, 64, 64);
    EXPECT_EQ(renderer_.pictures().count(), 1) << "not drawn by the next frame";

    book.Add(Gun(MeshKind::Shotgun, {0.9f, 0.8f, 0.2f, 1.0f}));
    scene.AddRect({0.0f, 0.0f}, {32.0f, 32.0f}, Vec4(1.0f));
    // Now an element of the scene shows a picture, so the same Render call must already have drawn
    // the new entry, unlike the first one, which came a frame later.
    scene.ui.back().picture = 1;
    renderer_.Render(scene, 64, 64);
    EXPECT_EQ(renderer_.pictures().count(), 2) << "the frame showing the new picture lacks it";
}

}  // namespace
}  // namespace hf

#endif  // HOLDFIRE_HAS_DESKTOP
