// Draws small known scenes into a hidden window and checks the picture with tolerances. Needs a
// display (run under xvfb-run); without one every case here skips.
#if defined(HOLDFIRE_HAS_DESKTOP)

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Light.h"
#include "platform/engine/Renderable.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneCollector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"

#include "tests/support/OffscreenRenderTest.h"
#include "tests/support/Picture.h"

namespace hf {
namespace {

using test::Picture;

class RenderFrame : public test::OffscreenRenderTest {
protected:
    RenderFrame() : OffscreenRenderTest(kWidth, kHeight) {}

    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    Picture Draw(const RenderScene& scene) {
        const int w = window_->framebufferWidth();
        const int h = window_->framebufferHeight();
        renderer_.Render(scene, w, h);
        Picture image{w, h, renderer_.ReadPixels(w, h)};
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
};

bool Reddish(const std::uint8_t* p) { return p[0] > 90 && p[0] > 2 * p[1] && p[0] > 2 * p[2]; }
bool Bright(const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

// The known scene: a red box two metres in front of the camera, a sun, and a white title in
// the top strip of the interface, all made of engine components and drawn through the collector.
TEST_F(RenderFrame, WorldSceneShowsTheBoxInTheMiddleAndTheTitleAtTheTop) {
    World world;
    GameObject& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0.0f, 0.0f, -3.0f});
    cam.AddComponent<Camera>().backgroundColor = {0.1f, 0.1f, 0.1f, 1.0f};
    world.CreateObject("Sun").AddComponent<Light>();
    GameObject& box = world.CreateObject("Box");
    box.transform().SetEulerAngles({20.0f, 30.0f, 0.0f});
    box.AddComponent<MeshRenderer>(MeshKind::Box, MakeMaterial("red", {0.9f, 0.1f, 0.1f, 1.0f}));

    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& title = world.CreateObject("Title", &canvas.transform());
    auto& rect = title.AddComponent<RectTransform>();
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {0.0f, 192.0f};
    rect.SetAnchoredPosition({0.0f, 0.0f});
    auto& text = title.AddComponent<Text>();
    text.text = "Hold Fire ĞİŞ";
    text.fontSize = 120.0f;

    const int w = window_->framebufferWidth();
    const int h = window_->framebufferHeight();
    world.Module<UiModule>().SetScreenSize(w, h);
    world.Step(1.0f / 60.0f);
    RenderScene scene;
    SceneCollector().Collect(world, w, h, scene);
    const Picture image = Draw(scene);
    WritePng(::testing::TempDir() + "RenderFrame_world.png", image.width, image.height, image.rgba);

    const int cx = image.width / 2, cy = image.height / 2;
    EXPECT_GT(image.Share(cx - 10, cy - 10, cx + 10, cy + 10, Reddish), 0.9)
        << "box colour in the middle";
    EXPECT_LT(image.Share(0, image.height - 40, image.width, image.height, Reddish), 0.05)
        << "box stays in frame";
    const double titleShare = image.Share(0, 0, image.width, image.height / 10, Bright);
    EXPECT_GT(titleShare, 0.03) << "text drawn at the top";
    EXPECT_LT(titleShare, 0.6) << "text is glyphs, not a block";
    EXPECT_LT(image.Share(0, image.height / 10, image.width, image.height, Bright), 0.01)
        << "no text elsewhere";
    EXPECT_EQ(renderer_.stats().drawCalls, 3)
        << "one draw for the box, one for its shadow, one for all interface";
    EXPECT_EQ(renderer_.stats().shadowDrawCalls, 1);
}

// The world's light, drawn by hand-made scenes: the sun's shadow darkens the ground beside a
// box (and nothing on the far side), the sky runs from the horizon colour up to the top colour,
// fog turns the far ground into the horizon, and a hit flashes the frame's edges red.
TEST_F(RenderFrame, SunShadowSkyGradientFogAndEdgeFlash) {
    const int w = window_->framebufferWidth();
    const int h = window_->framebufferHeight();
    RenderScene scene = SceneWithCamera(w, h);
    scene.camera.position = {0.0f, 2.5f, -7.0f};
    scene.camera.rotation = EulerDegrees(20.0f, 0.0f, 0.0f);  // the origin in the middle
    scene.camera.background = {0.95f, 0.9f, 0.8f, 1.0f};
    scene.camera.sky = {0.1f, 0.3f, 0.9f, 1.0f};
    scene.light.direction = glm::normalize(Vec3(1.0f, -1.0f, 0.0f));
    scene.light.shadows = true;
    MeshInstance ground;
    ground.mesh = MeshKind::Plane;
    ground.model = glm::scale(Mat4(1.0f), Vec3(3.0f, 1.0f, 3.0f));
    ground.color = {0.6f, 0.6f, 0.6f, 1.0f};
    ground.castsShadow = false;
    MeshInstance box;
    box.model = glm::translate(Mat4(1.0f), Vec3(0.0f, 1.0f, 0.0f));
    box.color = {0.9f, 0.1f, 0.1f, 1.0f};
    scene.meshes = {ground, box};

    // Where a ground point shows in the picture, projected as the renderer does.
    const auto pixelOf = [&](Vec3 p) {
        const Vec3 f = scene.camera.rotation * kForward;
        const Mat4 vp = glm::perspectiveLH_NO(glm::radians(scene.camera.fieldOfView),
                                              static_cast<float>(w) / static_cast<float>(h),
                                              scene.camera.nearClip, scene.camera.farClip) *
                        glm::lookAtLH(scene.camera.position, scene.camera.position + f,
                                      scene.camera.rotation * kUp);
        const Vec4 c = vp * Vec4(p, 1.0f);
        return glm::ivec2(static_cast<int>((c.x / c.w + 1.0f) * 0.5f * static_cast<float>(w)),
                          static_cast<int>((1.0f - c.y / c.w) * 0.5f * static_cast<float>(h)));
    };
    const auto brightness = [](const Picture& image, glm::ivec2 at) {
        const std::uint8_t* p = image.At(at.x, at.y);
        return p[0] + p[1] + p[2];
    };
    const Picture lit = Draw(scene);
    WritePng(::testing::TempDir() + "RenderFrame_light.png", lit.width, lit.height, lit.rgba);
    // The box floats half a unit up; its shadow falls 0 to 2 units towards +X on the ground.
    const int shaded = brightness(lit, pixelOf({1.0f, 0.0f, 0.0f}));
    const int sunny = brightness(lit, pixelOf({-2.0f, 0.0f, 0.0f}));
    EXPECT_LT(shaded, sunny * 3 / 4) << "shadow beside the box";
    EXPECT_GT(shaded, 40) << "the shadowed ground keeps its ambient light";
    // The top of the frame is sky: bluer than the horizon colour.
    const std::uint8_t* top = lit.At(w / 2, 2);
    EXPECT_GT(top[2], top[0]) << "sky at the top";

    scene.light.shadows = false;
    const Picture unshadowed = Draw(scene);
    EXPECT_GT(brightness(unshadowed, pixelOf({1.0f, 0.0f, 0.0f})), sunny * 9 / 10);

    scene.camera.fogStart = 1.0f;
    scene.camera.fogEnd = 2.0f;
    const Picture fogged = Draw(scene);
    const std::uint8_t* far =
        fogged.At(pixelOf({-2.0f, 0.0f, 0.0f}).x, pixelOf({-2.0f, 0.0f, 0.0f}).y);
    EXPECT_NEAR(far[0], 242, 8) << "fog fades to the horizon colour";
    EXPECT_NEAR(far[2], 204, 8);

    scene.camera.fogEnd = 0.0f;
    scene.camera.edgeFlash = 1.0f;
    const Picture flashed = Draw(scene);
    EXPECT_GT(flashed.Share(0, 0, 6, 6, Reddish), 0.9) << "red at the corner";
    EXPECT_EQ(brightness(flashed, {w / 2, h / 2}), brightness(unshadowed, {w / 2, h / 2}))
        << "the middle is untouched";
}

TEST_F(RenderFrame, WideWindowGetsBlackBarsBesideTheGameArea) {
    // Draw into the lower 270 x 120 part of the framebuffer as if the window were that wide.
    constexpr int w = 270, h = 120;
    RenderScene scene = SceneWithCamera(w, h);
    const Vec2 o = scene.viewport.offset;
    ASSERT_GT(o.x, 50.0f);
    renderer_.Render(scene, w, h);
    const Picture image{w, h, renderer_.ReadPixels(w, h)};
    auto black = [](const std::uint8_t* p) { return p[0] < 5 && p[1] < 5 && p[2] < 5; };
    auto background = [](const std::uint8_t* p) { return p[0] > 15 && p[0] < 40; };
    EXPECT_GT(image.Share(0, 0, static_cast<int>(o.x) - 1, h, black), 0.99);
    EXPECT_GT(image.Share(w - static_cast<int>(o.x) + 1, 0, w, h, black), 0.99);
    EXPECT_GT(image.Share(w / 2 - 5, 0, w / 2 + 5, h, background), 0.99);
}

TEST_F(RenderFrame, TallWindowIsFilledByTheViewWithNoBars) {
    // Draw into the lower 100 x 480 part of the framebuffer as if the window were that narrow: a
    // phone taller than the layout, whose game area is a band across the middle.
    constexpr int w = 100, h = 480;
    RenderScene scene = SceneWithCamera(w, h);
    const int band = static_cast<int>(scene.viewport.offset.y);
    ASSERT_GT(band, 100);
    renderer_.Render(scene, w, h);
    const Picture image{w, h, renderer_.ReadPixels(w, h)};
    auto background = [](const std::uint8_t* p) { return p[0] > 15 && p[0] < 40; };
    EXPECT_GT(image.Share(0, 0, w, band - 1, background), 0.99) << "above the game area";
    EXPECT_GT(image.Share(0, h - band + 1, w, h, background), 0.99) << "below it";
}

}  // namespace
}  // namespace hf

#endif  // HOLDFIRE_HAS_DESKTOP
