// Screenshots of known moments drawn through the collector into a hidden window, checked with
// tolerances: a figure in its cover crouch and leaning out, and the advert overlay with its
// close button. Needs a display (run under xvfb-run); without one every case skips. The PNGs
// are left in the test temp folder for a look.
#if defined(HOLDFIRE_HAS_DESKTOP)

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/presentation/FigureBuilder.h"
#include "game/presentation/FigurePoseDriver.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Light.h"
#include "platform/engine/Renderable.h"
#include "platform/render/AdOverlay.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneCollector.h"
#include "platform/services/SimulatedAdNetwork.h"

#include "tests/support/OffscreenRenderTest.h"
#include "tests/support/Picture.h"

namespace hf::game {
namespace {

using test::Picture;

bool Blue(const std::uint8_t* p) { return p[2] > 110 && p[2] > p[0] + 50 && p[2] > p[1] + 20; }
bool Bright(const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

class RenderFrameScreens : public test::OffscreenRenderTest {
protected:
    RenderFrameScreens() : OffscreenRenderTest(kWidth, kHeight) {}

    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    /// Collects and draws the world, advancing poses by `poseSeconds`, and saves the picture.
    Picture Shoot(World& world, const std::string& name, float poseSeconds = 0.0f) {
        const int w = window_->framebufferWidth();
        const int h = window_->framebufferHeight();
        RenderScene scene;
        collector_.Collect(world, w, h, scene, poseSeconds);
        renderer_.Render(scene, w, h);
        Picture p{w, h, renderer_.ReadPixels(w, h)};
        WritePng(::testing::TempDir() + name + ".png", p.width, p.height, p.rgba);
        return p;
    }

    /// A camera 4 m in front of a figure, looking at its chest; the figure has a blue shirt.
    static Animator& FigureScene(World& world) {
        GameObject& cam = world.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0.0f, 1.1f, 4.0f});
        cam.transform().LookAt(Vec3(0.0f, 1.0f, 0.0f));
        cam.AddComponent<Camera>().backgroundColor = {0.85f, 0.85f, 0.80f, 1.0f};
        GameObject& sun = world.CreateObject("Sun");
        sun.transform().SetEulerAngles({50.0f, 200.0f, 0.0f});
        sun.AddComponent<Light>();
        GameObject& root = world.CreateObject("Player");  // faces +Z, towards the camera
        FigureLook look;
        look.body = {0.15f, 0.35f, 0.95f, 1.0f};
        BuildFigure(world, root.transform(), look);
        Animator& anim = root.AddComponent<Animator>();
        root.AddComponent<game::FigurePoseDriver>();
        return anim;
    }
    /// One game frame (the game chooses the pose), then the picture posed over `poseSeconds`.
    Picture Frame(World& world, const std::string& name, float poseSeconds) {
        world.Step(poseSeconds);
        return Shoot(world, name, poseSeconds);
    }

    SceneCollector collector_;
};

TEST_F(RenderFrameScreens, CoverCrouchIsLowerThanLeaningOutAndTheLeanShiftsTheShirt) {
    World world;
    Animator& anim = FigureScene(world);
    anim.SetBool("LeanDownIdle", true);
    Picture crouch;
    for (int i = 0; i < 30; ++i) crouch = Frame(world, "figure_crouch", 1.0f / 60.0f);
    anim.SetBool("right", true);
    Picture lean;
    for (int i = 0; i < 30; ++i) lean = Frame(world, "figure_lean_right", 1.0f / 60.0f);

    const int crouchTop = crouch.TopRow(Blue), leanTop = lean.TopRow(Blue);
    ASSERT_GE(crouchTop, 0) << "the shirt shows";
    ASSERT_GE(leanTop, 0);
    EXPECT_GT(crouchTop - leanTop, kHeight / 40) << "the crouch brings the shoulders down";
    // Leaning to the figure's right moves the upper body to the picture's left (it faces us).
    EXPECT_LT(lean.MeanColumn(Blue), crouch.MeanColumn(Blue) - kWidth / 40.0);
    EXPECT_LE(renderer_.stats().drawCalls, 30) << "a figure is a handful of draws";
}

TEST_F(RenderFrameScreens, DeathFallsOverTimeAndPausedPosesHoldStill) {
    World world;
    Animator& anim = FigureScene(world);
    const Picture standing = Frame(world, "figure_stand", 1.0f / 60.0f);
    anim.SetTrigger("dead");
    const Picture held = Frame(world, "figure_dead_paused", 0.0f);
    EXPECT_EQ(held.TopRow(Blue), standing.TopRow(Blue)) << "no time passed: no fall yet";
    Picture fallen;
    for (int i = 0; i < 90; ++i) fallen = Frame(world, "figure_dead", 1.0f / 60.0f);
    EXPECT_GT(fallen.TopRow(Blue) - standing.TopRow(Blue), kHeight / 10) << "lies on the ground";
    EXPECT_TRUE(anim.IsTriggerSet("dead")) << "drawing never consumes the game's trigger";
}

TEST_F(RenderFrameScreens, InterstitialShowsCountdownThenCloseButtonWhereTheClickGoes) {
    SimulatedAdSettings settings;
    settings.loadSeconds = 0.0;
    settings.interstitialSeconds = 3.0;
    SimulatedAdNetwork network(settings);
    Services services;
    services.ads = &network;
    World world(services);
    network.LoadInterstitialAdapters({"unit"});
    network.Pump(100.0);
    network.RequestInterstitial("unit", "", "");
    network.Pump(100.0);
    ASSERT_TRUE(network.HasInterstitial("unit"));
    network.ShowInterstitial("unit");
    network.Pump(100.5);
    ASSERT_EQ(network.screen().kind, SimulatedAdScreen::Kind::Interstitial);

    const Picture counting = Shoot(world, "advert_counting");
    RenderScene probe;
    probe.viewport = UiViewport::Fit(counting.width, counting.height);
    EXPECT_EQ(AdCloseRect(network.screen(), probe.viewport).size().x, 0.0f)
        << "no close before its time";
    EXPECT_GT(counting.Share(0, counting.height * 5 / 16, counting.width, counting.height * 7 / 16,
                             Bright),
              0.02)
        << "the title";

    network.Pump(104.0);
    ASSERT_TRUE(network.screen().canClose);
    const Picture closable = Shoot(world, "advert_closable");
    const UiRect close = AdCloseRect(network.screen(), probe.viewport);
    ASSERT_GT(close.size().x, 10.0f);
    const auto cx = static_cast<int>(close.center().x), cy = static_cast<int>(close.center().y);
    auto light = [](const std::uint8_t* p) { return p[0] > 180 && p[1] > 180; };
    EXPECT_GT(closable.Share(static_cast<int>(close.min.x), static_cast<int>(close.min.y),
                             static_cast<int>(close.max.x), static_cast<int>(close.max.y), light),
              0.3)
        << "the round button fills its rectangle";
    EXPECT_LT(counting.Share(cx - 8, cy - 8, cx + 8, cy + 8, light), 0.05) << "not drawn before";
    // Everything else is covered: the dark screen hides the game.
    auto dark = [](const std::uint8_t* p) { return p[0] < 40 && p[1] < 40 && p[2] < 50; };
    EXPECT_GT(closable.Share(0, closable.height - 60, closable.width, closable.height, dark), 0.95);
}

}  // namespace
}  // namespace hf::game

#endif  // HOLDFIRE_HAS_DESKTOP
