// The camera rig's framing rule, the stage factors, the label turn, the frame-rate fix and the
// screenshot key, in small worlds stepped frame by frame.

#include <gtest/gtest.h>

#include <vector>

#include "game/flow/GameManager.h"
#include "game/opponents/Enemy.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/CameraSight.h"
#include "game/presentation/CanvasCamera.h"
#include "game/presentation/FPSFix.h"
#include "game/presentation/UpdateOffsetCamera.h"
#include "game/presentation/ekran.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/KeyboardInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/ScreenshotService.h"

namespace hf::game {
namespace {

// The length of each step in these tests, so n steps make n/60 s: 30 steps are half a second.
constexpr float kFrame = 1.0f / 60.0f;

// Checks FramingTarget as a pure function. The x target is the sideways gap divided by offsetX,
// the y target is the gap along z times the factor 0.85, and a value that cannot be worked out
// stays at `current`.
TEST(CameraFollowFraming, TargetsOfTheOffsetTable) {
    struct Case {
        const char* name;
        Vec3 enemy;
        float distance, offsetX;
        Vec2 expected;
    };
    const Vec3 character{0.0f, 0.0f, 0.0f};
    const Vec2 current{0.3f, -2.0f};
    // With the character at the origin, an enemy at x = -1 gives 1 / 2.1, about 0.476, and one at
    // z = 3.75 gives 0.85 * -3.75, about -3.19. The last row has a z gap of 2 but a distance of
    // 3.75 and expects -1.7, so y comes from the gap and not from the distance.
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

// Nothing sets enemyTarget here, and the hero is found without being assigned, by the time the
// steps are done. The position is compared exactly, so even a slow drift over the 30 frames would
// fail.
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

/// An upright wall: centre and full sizes, square to the axes.
physics::WorldShape WallAt(Vec3 centre, Vec3 size) {
    // Box takes half sizes, hence the 0.5; the callers give full ones.
    return physics::WorldShape::Box(centre, IdentityRotation(), 0.5f * size);
}

// Choose answers with a rise (lift) and a fraction of the way from pivot to wanted place (reach, 1
// being all of it); Place turns the two into a position. The checks cover both the numbers and the
// resulting place.
TEST(CameraSightTest, WallsPullTheCameraInAndCoverMakesItRiseToSeeTheHead) {
    // The character at the origin faces +z; the rig wants the camera 3 behind at 2.6 high.
    const Vec3 pivot{0.0f, 2.6f, 0.0f};
    const Vec3 wanted{0.0f, 2.6f, -3.0f};
    const Vec3 head{0.0f, 1.6f, 10.0f};
    // Its near face is at z = -1.85, so the camera must stop before 1.85 / 3, about 0.62 of the
    // way, and further in to keep its clearance. That is where the limit of 0.6 comes from.
    const auto backWall = WallAt({0.0f, 3.0f, -2.0f}, {8.0f, 6.0f, 0.3f});
    // The top is at 2.4, only 0.2 under the rig's height; the expected rise of 0.4 brings the
    // camera to 3.0.
    const auto lowWall = WallAt({0.0f, 1.2f, -2.0f}, {8.0f, 2.4f, 0.3f});
    // Tall cover a step ahead that the ray from 2.6 high down to the head would cut.
    const auto tallCover = WallAt({0.0f, 1.25f, 0.6f}, {2.0f, 2.5f, 0.3f});
    struct Case {
        const char* name;
        std::vector<physics::WorldShape> walls;
        float lift;  // expected rise
        float minReach, maxReach;
    };
    const std::vector<Case> cases = {
        {"open ground leaves the rig as it is", {}, 0.0f, 1.0f, 1.0f},
        {"a wall behind, too tall to clear, pulls the camera in front of it",
         {backWall},
         0.0f,
         0.0f,
         0.6f},
        {"a lower wall behind is cleared by rising over it", {lowWall}, 0.4f, 0.99f, 1.0f},
        {"tall cover ahead makes the camera rise until the head shows",
         {tallCover},
         0.4f,
         0.99f,
         1.0f},
    };
    for (const Case& c : cases) {
        const CameraSight::Choice got =
            CameraSight::Choose(pivot, wanted, std::span<const Vec3>(&head, 1), c.walls);
        EXPECT_FLOAT_EQ(got.lift, c.lift) << c.name;
        EXPECT_GE(got.reach, c.minReach) << c.name;
        EXPECT_LE(got.reach, c.maxReach) << c.name;
        const Vec3 at = CameraSight::Place(pivot, wanted, got);
        for (const physics::WorldShape& w : c.walls) {
            physics::ContactPoint contact;
            // The radius is a hair under the clearance, so a camera resting exactly at its limit
            // does not fail through rounding.
            EXPECT_FALSE(physics::OverlapSphere(at, CameraSight::kClearance - 0.01f, w, &contact))
                << c.name << ": the camera touches a wall";
        }
        // Leaves the back wall row out of the sight check. The names are compared as pointers,
        // which works because `c` refers to the element itself, but the index is fixed: reordering
        // the rows would exempt a different one.
        if (c.name != cases[1].name) {
            EXPECT_TRUE(CameraSight::InSight(at, head, c.walls)) << c.name;
        }
    }
}

TEST(CameraSightTest, TheWinViewShowsTheWholeFigureAboveThePanel) {
    // The character at the origin faces +z, as at a stop, with its cover a step ahead.
    const Vec3 feet{0.0f};
    const Vec3 facing{0.0f, 0.0f, 1.0f};
    const auto cover = WallAt({0.0f, 0.7f, 1.0f}, {2.0f, 1.4f, 0.3f});
    const auto sideWall = WallAt({-3.0f, 2.0f, 3.0f}, {0.3f, 4.0f, 6.0f});
    struct Case {
        const char* name;
        std::vector<physics::WorldShape> walls;
        bool fromTheFront;
    };
    const std::vector<Case> cases = {
        {"open ground: straight in front", {}, true},
        {"the cover hides the legs from the front: the view turns", {cover}, false},
        {"cover and a wall on one side", {cover, sideWall}, false},
    };
    // Screen height above the centre, in half-heights, for a 60 degree field of view.
    const float halfHeight = std::tan(glm::radians(30.0f));
    for (const Case& c : cases) {
        const CameraSight::View view = CameraSight::WinView(feet, facing, c.walls);
        // Takes world directions into the camera's own frame, where +z is ahead. A point must have
        // a positive z there before the divisions below mean anything.
        const Quat toCamera = glm::inverse(view.rotation);
        for (float height : {0.15f, 0.9f, 1.7f}) {
            const Vec3 point = feet + Vec3(0.0f, height, 0.0f);
            EXPECT_TRUE(CameraSight::InSight(view.position, point, c.walls))
                << c.name << ": a wall hides the figure at " << height;
            const Vec3 local = toCamera * (point - view.position);
            ASSERT_GT(local.z, 0.0f) << c.name;
            const float up = local.y / local.z / halfHeight;
            // The win panel's card reaches up to about 0.16 of the half-height on a 9:16 screen.
            EXPECT_GT(up, 0.18f) << c.name << ": behind the panel at " << height;
            EXPECT_LT(up, 0.97f) << c.name << ": off the top at " << height;
            EXPECT_LT(std::abs(local.x / local.z), 0.05f) << c.name << ": off centre";
        }
        // The feet are at the origin, so the camera's position with its height dropped is already
        // the direction from the figure. A dot product above 0.99 allows about 8 degrees off
        // straight ahead.
        const Vec3 out = glm::normalize(Vec3(view.position.x, 0.0f, view.position.z));
        EXPECT_EQ(glm::dot(out, facing) > 0.99f, c.fromTheFront) << c.name;
        for (const physics::WorldShape& w : c.walls) {
            physics::ContactPoint contact;
            EXPECT_FALSE(
                physics::OverlapSphere(view.position, CameraSight::kClearance - 0.01f, w, &contact))
                << c.name << ": the camera stands in a wall";
        }
    }
}

// The hero moves 0.05 a frame, from x = 0 to 11.95, which takes the rig past both walls. Wall0
// lies across the camera's line at z = -3; Wall1 stands just beside the hero's own line at z = 0.
TEST(CameraSightTest, CameraNeverStandsInsideAWallWhileTheRigWalksThroughIt) {
    // The character walks along x with the rig 3 behind; a wall crosses its path behind, and
    // further on the character brushes past a tall wall at its side.
    World world;
    GameObject& hero = world.CreateObject("hero");
    hero.SetTag("Player");
    GameObject& wall = world.CreateObject("Wall0");
    wall.SetTag("wall");
    wall.transform().SetPosition({4.0f, 1.5f, -2.0f});
    wall.transform().SetLocalScale({1.0f, 3.0f, 3.0f});
    wall.AddComponent<BoxCollider>();
    GameObject& side = world.CreateObject("Wall1");
    side.SetTag("wall");
    side.transform().SetPosition({9.0f, 1.5f, 0.4f});
    side.transform().SetLocalScale({3.0f, 3.0f, 0.3f});
    side.AddComponent<BoxCollider>();
    GameObject& enemy = world.CreateObject("enemy");
    enemy.transform().SetPosition({0.0f, 0.0f, 12.0f});
    GameObject& cam = world.CreateObject("Main Camera");
    auto& follow = cam.AddComponent<CameraFollow>();
    follow.offset = {0.0f, 2.6f, -3.0f};
    follow.offsetY = 2.6f;
    // The enemy is a bare object with no Enemy component, so the target is given by hand.
    follow.enemyTarget = &enemy.transform();
    world.CreateObject("gm").AddComponent<GameManager>().currentLevel = LevelState::BossLevel;
    cam.transform().SetPosition({0.0f, 2.6f, -3.0f});
    // Both shapes are taken once, before the loop, as the walls do not move.
    const auto box = wall.GetComponent<BoxCollider>()->ShapeInWorld();
    const auto sideBox = side.GetComponent<BoxCollider>()->ShapeInWorld();
    bool pulled = false;
    for (int i = 0; i < 240; ++i) {
        hero.transform().SetPosition({0.05f * static_cast<float>(i), 0.0f, 0.0f});
        world.Step(kFrame);
        physics::ContactPoint contact;
        ASSERT_FALSE(physics::OverlapSphere(cam.transform().position(), 0.3f, box, &contact))
            << "frame " << i;
        ASSERT_FALSE(physics::OverlapSphere(cam.transform().position(), 0.3f, sideBox, &contact))
            << "frame " << i << ": beside the side wall";
        // Records that the camera left the rig's wanted place at least once. Without this the test
        // would also pass if the walk never met a wall.
        pulled = pulled || glm::distance(cam.transform().position(), follow.rigPosition()) > 0.5f;
    }
    EXPECT_TRUE(pulled) << "the rig went through the wall";
}

// The factor arrays are filled before the first step, and that step applies the entry for stage 0,
// so each test begins with stage 0 in force.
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
    // Raises the death event straight on this world, so no enemy is needed, then steps one frame
    // for the rig to act. Timed tests must count that frame.
    void Kill() {
        Enemy::OnDie(world).Raise();
        world.Step(kFrame);
    }
    World world;
    CameraFollow* follow = nullptr;
    UpdateOffsetCamera* rig = nullptr;
};

// The counter goes 0, 1, 2 and stops there. Writing 9 before the third kill shows that the rig
// does not even apply the last stage's 4 again.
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

// Kill's own step and the 20 after it make 21 frames, 0.35 s, short of the 0.5 s wait; 15 more
// make 36 frames, 0.6 s, and pass it.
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

// One short array is enough: offsetsZ still has its three entries. The first kill moves the
// counter to 1 although it finds no x factor, and the disabled rig then leaves it at 1.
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

// The label stands away from the camera's axis, so turning it towards the camera's position would
// give another direction than the one expected. Up is compared as well because forward alone would
// let the label roll.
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
    // Only scene A makes the object, so finding it after B has loaded means it was carried over
    // and not built again.
    world.SetSceneBuilder([](World& w, const SceneInfo& s) {
        if (s.name == "A") w.CreateObject("FPS").AddComponent<FPSFix>();
    });
    // Cleared first, so the 60 read after the load must come from the component.
    world.time().targetFrameRate = 0;
    world.LoadScene(0);
    EXPECT_EQ(world.time().targetFrameRate, 60);
    world.LoadScene(1);
    world.Step(kFrame);
    EXPECT_NE(world.Find("FPS"), nullptr);
}

// The first step runs before the keyboard module has been asked for, the second with it but no key
// down. Then two frames with S held give two shots, and the frame after the release adds none.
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
