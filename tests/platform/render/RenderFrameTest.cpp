// Draws small known scenes into a hidden window and checks the picture with tolerances. Needs a
// display (run under xvfb-run); without one every case here skips.
#if defined(HOLDFIRE_HAS_DESKTOP)

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/desktop/DesktopWindow.h"
#include "platform/engine/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"

namespace hf {
namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* At(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x)) * 4;
    }
    /// Share of pixels in the rectangle for which `test` holds.
    template <class F>
    double Share(int x0, int y0, int x1, int y1, F test) const {
        int hits = 0, all = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x, ++all) {
                if (test(At(x, y))) ++hits;
            }
        }
        return all > 0 ? static_cast<double>(hits) / all : 0.0;
    }
};

class RenderFrame : public ::testing::Test {
protected:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    void SetUp() override {
        if (!DesktopWindow::DisplayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.visible = false;
        options.vsync = false;
        window_ = DesktopWindow::Open(options);
        if (!window_) GTEST_SKIP() << "no GL context on this display";
        ASSERT_TRUE(renderer_.Init(DesktopWindow::ProcLookup()));
    }

    Image Draw(const RenderScene& scene) {
        const int w = window_->framebufferWidth();
        const int h = window_->framebufferHeight();
        renderer_.Render(scene, w, h);
        Image image{w, h, renderer_.ReadPixels(w, h)};
        return image;
    }

    static RenderScene SceneWithCamera(int width, int height) {
        RenderScene scene;
        scene.viewport = UiViewport::Fit(width, height);
        scene.hasCamera = true;
        scene.camera.position = {0.0f, 0.0f, -5.0f};
        scene.camera.rotation = IdentityRotation();  // looking along +Z
        scene.camera.background = {0.1f, 0.1f, 0.1f, 1.0f};
        return scene;
    }

    std::unique_ptr<DesktopWindow> window_;
    Renderer renderer_;
};

TEST_F(RenderFrame, RedBoxFillsTheMiddleAndTextMarksItsRegion) {
    RenderScene scene = SceneWithCamera(kWidth, kHeight);
    MeshInstance box;
    box.mesh = PrimitiveMesh::Box;
    box.model = glm::rotate(Mat4(1.0f), glm::radians(30.0f), Vec3(0.0f, 1.0f, 0.0f));
    box.color = {0.9f, 0.1f, 0.1f, 1.0f};
    scene.meshes.push_back(box);
    // White text across the top tenth of the game area.
    const UiViewport& v = scene.viewport;
    scene.AddText("Hold Fire ĞİŞ", v.ReferenceToWindow({0.0f, 0.0f}), v.ReferenceToWindow({1080.0f, 192.0f}),
                  120.0f * v.scale, {1.0f, 1.0f, 1.0f, 1.0f});
    const Image image = Draw(scene);
    WritePng(::testing::TempDir() + "RenderFrame_box.png", image.width, image.height, image.rgba);

    auto reddish = [](const std::uint8_t* p) { return p[0] > 90 && p[0] > 2 * p[1] && p[0] > 2 * p[2]; };
    auto bright = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    const int cx = image.width / 2, cy = image.height / 2;
    EXPECT_GT(image.Share(cx - 10, cy - 10, cx + 10, cy + 10, reddish), 0.9) << "box colour in the middle";
    EXPECT_LT(image.Share(0, image.height - 40, image.width, image.height, reddish), 0.05) << "box stays in frame";
    const double text = image.Share(0, 0, image.width, image.height / 10, bright);
    EXPECT_GT(text, 0.03) << "text drawn at the top";
    EXPECT_LT(text, 0.6) << "text is glyphs, not a block";
    EXPECT_EQ(renderer_.stats().drawCalls, 2) << "one draw for the box, one for all interface";
}

}  // namespace
}  // namespace hf

#endif  // HOLDFIRE_HAS_DESKTOP
