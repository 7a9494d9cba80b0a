// The camera rig's framing rule, the stage factors, the label turn, the frame-rate fix and the
// screenshot key, in small worlds stepped frame by frame.

#include <gtest/gtest.h>

#include <vector>

#include "game/opponents/Enemy.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/CanvasCamera.h"
#include "game/presentation/FPSFix.h"
#include "game/presentation/UpdateOffsetCamera.h"
#include "game/presentation/ekran.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/KeyboardInput.h"
#include "platform/services/ScreenshotService.h"

namespace hf::game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(CameraFollowFraming, TargetsOfTheOffsetTable) {
    struct Case {
        const char* name;
        Vec3 enemy;
        float distance, offsetX;
        Vec2 expected;
    };
    const Vec3 character{0.0f, 0.0f, 0.0f};
    const Vec2 current{0.3f, -2.0f};
    const std::vector<Case> cases = {
        {"same x drives x to 0", {0.0f, 0.0f, 3.75f}, 3.75f, 2.1f, {0.0f, 0.85f * -3.75f}},
        {"one to the left at 3.75", {-1.0f, 0.0f, 0.0f}, 3.75f, 2.1f, {1.0f / 2.1f, 0.0f}},
        {"zero distance holds", {0.0f, 0.0f, 0.0f}, 0.0f, 2.1f, current},
        {"zero divisor holds x only", {-1.0f, 0.0f, 2.0f}, 3.75f, 0.0f, {current.x, 0.85f * -2.0f}},
    };
    for (const Case& c : cases) {
        const Vec2 got =
            CameraFollow::FramingTarget(character, c.enemy, c.distance, c.offsetX, 0.85f, current);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.name;
    }
}

TEST(CameraFollowFraming, NoEnemyKnownInANormalLevelLeavesTheCameraStill) {
    World world;
    world.CreateObject("hero").SetTag("Player");
    GameObject& cam = world.CreateObject("Main Camera");
    cam.transform().SetPosition({1.0f, 2.0f, -5.0f});
    auto& follow = cam.AddComponent<CameraFollow>();
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    EXPECT_TRUE(follow.target);
    EXPECT_EQ(cam.transform().position(), Vec3(1.0f, 2.0f, -5.0f));
    EXPECT_FLOAT_EQ(follow.offset.y, follow.offsetY);
}

class UpdateOffsetCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& cam = world.CreateObject("Main Camera");
        follow = &cam.AddComponent<CameraFollow>();
        rig = &cam.AddComponent<UpdateOffsetCamera>();
        rig->offsetsX = {2.0f, 3.0f, 4.0f};
        rig->offsetsZ = {0.5f, 0.6f, 0.7f};
        world.Step(kFrame);
    }
    void Kill() {
        Enemy::OnDie(world).Raise();
        world.Step(kFrame);
    }
    World world;
    CameraFollow* follow = nullptr;
    UpdateOffsetCamera* rig = nullptr;
};

TEST_F(UpdateOffsetCameraTest, EachKillMovesOnOneStageAndTheThirdChangesNothing) {
    EXPECT_FLOAT_EQ(follow->offsetX, 2.0f);
    EXPECT_FLOAT_EQ(follow->offsetZ, 0.5f);
    Kill();
    EXPECT_FLOAT_EQ(follow->offsetX, 3.0f);
    Kill();
    EXPECT_FLOAT_EQ(follow->offsetX, 4.0f);
    EXPECT_FLOAT_EQ(follow->offsetZ, 0.7f);
    follow->offsetX = 9.0f;
    Kill();
    EXPECT_EQ(rig->counter, 2);
    EXPECT_FLOAT_EQ(follow->offsetX, 9.0f);
}

TEST_F(UpdateOffsetCameraTest, WithSelectWaitTheSecondKillAppliesOnlyAfterTheWait) {
    rig->selectWait = true;
    rig->waitTime = 0.5f;
    Kill();
    EXPECT_FLOAT_EQ(follow->offsetX, 3.0f) << "the first kill is at once";
    Kill();
    EXPECT_FLOAT_EQ(follow->offsetX, 3.0f);
    for (int i = 0; i < 20; ++i) world.Step(kFrame);
    EXPECT_FLOAT_EQ(follow->offsetX, 3.0f) << "0.35 s in";
    for (int i = 0; i < 15; ++i) world.Step(kFrame);
    EXPECT_FLOAT_EQ(follow->offsetX, 4.0f);
}

TEST_F(UpdateOffsetCameraTest, ShortArraysWarnAndKeepTheFactorsAndADisabledRigIgnoresKills) {
    rig->offsetsX = {2.0f};
    LogCapture log;
    Kill();
    EXPECT_FLOAT_EQ(follow->offsetX, 2.0f);
    EXPECT_TRUE(log.Contains("no framing factors for stage 1"));
    rig->SetEnabled(false);
    Kill();
    EXPECT_EQ(rig->counter, 1);
}

TEST(CanvasCameraTest, LabelFacesTheWayTheCameraFaces) {
    World world;
    GameObject& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    cam.transform().SetEulerAngles({20.0f, 130.0f, 0.0f});
    GameObject& label = world.CreateObject("Canvas");
    label.transform().SetPosition({4.0f, 2.0f, 1.0f});
    label.AddComponent<CanvasCamera>();
    world.Step(kFrame);
    EXPECT_NEAR(glm::dot(label.transform().forward(), cam.transform().forward()), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(label.transform().up(), cam.transform().up()), 1.0f, 1e-4f);
}

TEST(FPSFixTest, AsksForSixtyFramesAndItsObjectOutlivesSceneLoads) {
    World world;
    SceneList scenes;
    scenes.Add("A", "level");
    scenes.Add("B", "level");
    world.SetSceneList(scenes);
    world.SetSceneBuilder([](World& w, const SceneInfo& s) {
        if (s.name == "A") w.CreateObject("FPS").AddComponent<FPSFix>();
    });
    world.time().targetFrameRate = 0;
    world.LoadScene(0);
    EXPECT_EQ(world.time().targetFrameRate, 60);
    world.LoadScene(1);
    world.Step(kFrame);
    EXPECT_NE(world.Find("FPS"), nullptr);
}

TEST(ekranTest, SavesScreenshotPngEveryFrameTheKeyIsHeldAndNeverWithoutAKeyboard) {
    RecordingScreenshot shots;
    Services services;
    services.screenshot = &shots;
    World world(services);
    world.CreateObject("ekran").AddComponent<ekran>();
    world.Step(kFrame);
    EXPECT_TRUE(shots.paths.empty()) << "no keyboard module: headless";
    KeyboardInput& keys = world.Module<KeyboardInput>();
    world.Step(kFrame);
    keys.SetHeld(KeyCode::S, true);
    world.Step(kFrame);
    world.Step(kFrame);
    keys.SetHeld(KeyCode::S, false);
    world.Step(kFrame);
    EXPECT_EQ(shots.paths, (std::vector<std::string>{"Screenshot.png", "Screenshot.png"}));
}

}  // namespace
}  // namespace hf::game
