// The follow camera over every shipped level file: at each stage of every normal level and daily
// quest, with the character leaning out at its stop, the camera stands outside every wall and
// sees the stage's enemy's head, in frame and with no wall between, and on every walk between
// stops it never enters a wall; through a boss fight it keeps the boss's head so all the way. Walls
// are taken from the level data and tested here with a plain slab test of their own, apart from the
// rig's code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "app/GameSession.h"
#include "app/SceneListFile.h"
#include "app/SimBot.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneKinds.h"
#include "game/flow/Tags.h"
#include "game/opponents/Opponent.h"
#include "game/player/PlayerController.h"
#include "game/scenes/LevelData.h"
#include "game/scenes/prefabs/PrefabParts.h"
#include "game/services/AdController.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/TouchInput.h"
#include "platform/physics/Collider.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/UiModule.h"
#include "tests/support/LogExpectations.h"

namespace hf::game {
namespace {

constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
/// Frames a stop is held before the look: the rig and its turn have long settled by then.
constexpr int kSettleFrames = 150;

/// A wall as the level file gives it: an upright box turned about the vertical axis.
struct Box {
    Vec3 centre;
    Vec3 half;
    Quat rotation;

    Vec3 Local(Vec3 p) const { return glm::inverse(rotation) * (p - centre); }
    /// Whether `p` is inside the box or nearer to it than `margin`.
    bool Contains(Vec3 p, float margin) const {
        const Vec3 outside = glm::max(glm::abs(Local(p)) - half, Vec3(0.0f));
        return glm::length(outside) < margin;
    }
    /// Whether the segment a-b passes through the box (slab test in the box's frame).
    bool Cuts(Vec3 a, Vec3 b) const {
        const Vec3 p = Local(a);
        const Vec3 d = Local(b) - p;
        float lo = 0.0f, hi = 1.0f;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(d[i]) < 1e-7f) {
                if (std::abs(p[i]) > half[i]) return false;
                continue;
            }
            float t0 = (-half[i] - p[i]) / d[i];
            float t1 = (half[i] - p[i]) / d[i];
            if (t0 > t1) std::swap(t0, t1);
            lo = std::max(lo, t0);
            hi = std::min(hi, t1);
            if (lo > hi) return false;
        }
        return true;
    }
};

std::vector<Box> Boxes(const std::vector<WallData>& walls) {
    std::vector<Box> out;
    for (const WallData& w : walls)
        out.push_back({w.position, 0.5f * glm::abs(w.size), Yaw(w.yaw)});
    return out;
}

/// Where the look at one stop went wrong, or empty when the camera shows the head.
std::string LookProblem(const World& world, Vec3 head, const std::vector<Box>& walls) {
    const Camera* cam = Camera::Main(world);
    if (cam == nullptr) return "no camera";
    const Transform& t = cam->transform();
    const Vec3 eye = t.position();
    for (std::size_t i = 0; i < walls.size(); ++i) {
        if (walls[i].Contains(eye, 0.25f)) return "camera inside wall " + std::to_string(i);
    }
    for (std::size_t i = 0; i < walls.size(); ++i) {
        if (walls[i].Cuts(eye, head)) return "head hidden by wall " + std::to_string(i);
    }
    const Mat4 view = glm::lookAtLH(eye, eye + t.rotation() * kForward, t.rotation() * kUp);
    const Mat4 projection = glm::perspectiveLH_NO(glm::radians(cam->fieldOfView), 9.0f / 16.0f,
                                                  cam->nearClipPlane, cam->farClipPlane);
    const Vec4 clip = projection * view * Vec4(head, 1.0f);
    if (clip.w <= 0.0f) return "head behind the camera";
    const Vec2 ndc{clip.x / clip.w, clip.y / clip.w};
    if (std::abs(ndc.x) > 0.95f || std::abs(ndc.y) > 0.95f) return "head out of frame";
    return {};
}

class CameraSightLevels : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        // Built without the build's ad-unit identifiers, so the adverts are off.
        test::AllowLogLine(LogLevel::Warning, "no valid ad-unit identifiers configured");
        auto read = app::ReadSceneListFile(std::string(HOLDFIRE_CONTENT_DIR) + "/scenes.json");
        ASSERT_TRUE(read.ok());
        scenes_ = read.scenes;
    }
    void TearDown() override {
        session_.reset();
        SingleInstances::ResetAll();
        AdController::ResetStatics();
        Log::SetStderrEnabled(true);
    }

    /// A fresh game started in the scene, its opening panels closed.
    void Start(const SceneInfo& scene) {
        session_.reset();
        SingleInstances::ResetAll();
        AdController::ResetStatics();
        store_ = std::make_unique<MemoryStore>();
        app::GameSessionConfig config;
        config.contentDir = HOLDFIRE_CONTENT_DIR;
        session_ = std::make_unique<app::GameSession>(scenes_, *store_, config);
        session_->StartAt(scene.buildIndex);
        app::BotSettings idle;
        idle.kind = app::BotKind::Idle;
        app::SimBot finger(idle, world(), nullptr);
        for (int i = 0; i < 10; ++i) {
            Frames(2);
            if (!finger.ClosePanel()) break;
            Frames(1);
            touch().Release();
        }
        Frames(10);
        // The character is kept from harm: no enemy bullet finds its head, so it leans out for
        // as long as the look needs.
        GameObject* head = world().FindWithTag(tags::PlayerHead);
        ASSERT_NE(head, nullptr);
        head->GetComponent<Collider>()->SetEnabled(false);
    }
    /// Frames with the finger down: the character leans out and shoots.
    void Lean(int frames) {
        touch().Press(app::SimBot::kAimPoint);
        Frames(frames);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world().Module<UiModule>().SetScreenSize(kScreenWidth, kScreenHeight);
            session_->StepFrame();
        }
    }
    World& world() { return session_->world(); }
    TouchInput& touch() { return world().Module<TouchInput>(); }

    SceneList scenes_;
    std::unique_ptr<MemoryStore> store_;
    std::unique_ptr<app::GameSession> session_;
};

TEST_F(CameraSightLevels, EveryStageOfEveryLevelShowsItsEnemysHeadLeaningOutAndNoWalkEntersAWall) {
    int looked = 0;
    std::vector<std::string> hiddenByLevel;
    for (const SceneInfo& scene : scenes_.scenes()) {
        if (scene.kind != scenekind::Level && scene.kind != scenekind::Daily) continue;
        Start(scene);
        const LevelData* data = world().Module<LevelLibrary>().Find(scene.name);
        ASSERT_TRUE(data != nullptr && data->normal) << scene.name;
        const NormalLevelData& level = *data->normal;
        const std::vector<Box> walls = Boxes(level.walls);
        auto* player = world().FindObjectOfType<PlayerController>();
        ASSERT_TRUE(player != nullptr && GameManager::instance != nullptr) << scene.name;
        for (std::int32_t stage = 0; stage < 3; ++stage) {
            const std::string where = scene.name + " stage " + std::to_string(stage + 1);
            Opponent* enemy = player->enemyTransform.get();
            ASSERT_TRUE(enemy != nullptr && enemy->Stage() == stage) << where;
            enemy->SetHealth(1000000);
            Lean(kSettleFrames);
            const Vec3 head = enemy->Head().position();
            // The level itself must not hide the enemy behind a wall from the character's own
            // leaning head: no camera could show it then.
            const auto stageData = std::find_if(level.enemies.begin(), level.enemies.end(),
                                                [&](const EnemyData& e) { return e.id == stage; });
            ASSERT_NE(stageData, level.enemies.end()) << where;
            const Vec3 ownHead = stageData->aimPoint;
            if (std::any_of(walls.begin(), walls.end(),
                            [&](const Box& b) { return b.Cuts(ownHead, head); })) {
                hiddenByLevel.push_back(where);
            }
            EXPECT_EQ(LookProblem(world(), head, walls), "") << where;
            ++looked;
            // The next shot kills; the character then walks on to the next stop, and the camera
            // keeps out of every wall on the way.
            enemy->SetHealth(1);
            for (int i = 0; i < 600 && enemy->Alive(); ++i) Lean(1);
            ASSERT_FALSE(enemy->Alive()) << where;
            touch().Release();
            if (stage == 2) break;
            bool walked = false;
            std::string inWall;
            for (int i = 0; i < 60 * 90; ++i) {
                Frames(1);
                const bool moving = player->playerState == PlayerState::Move;
                if (walked && !moving) break;
                walked = walked || moving;
                const std::string problem = LookProblem(world(), head, walls);
                if (inWall.empty() && problem.rfind("camera inside", 0) == 0) {
                    inWall = problem + " " + std::to_string(i) + " frames into the walk";
                }
            }
            EXPECT_TRUE(walked) << where;
            EXPECT_EQ(inWall, "") << where;
        }
    }
    EXPECT_EQ(looked, 3 * 127) << "every normal level and daily quest, three stages each";
    EXPECT_EQ(hiddenByLevel, std::vector<std::string>{})
        << "stages whose enemy stands behind a wall seen from the leaning head";
}

TEST_F(CameraSightLevels, EveryBossFightKeepsTheBossInFrameAndInSight) {
    int fights = 0;
    for (const SceneInfo& scene : scenes_.scenes()) {
        if (scene.kind != scenekind::Boss) continue;
        Start(scene);
        const LevelData* data = world().Module<LevelLibrary>().Find(scene.name);
        ASSERT_TRUE(data != nullptr && data->boss) << scene.name;
        const std::vector<Box> walls = Boxes(data->boss->walls);
        auto* player = world().FindObjectOfType<PlayerController>();
        ASSERT_TRUE(player != nullptr && player->boss.get() != nullptr) << scene.name;
        Opponent& boss = *player->boss.get();
        boss.SetHealth(1000000);
        Lean(kSettleFrames);
        // One whole loop of the boss's path, looked at every tenth frame.
        const int frames = static_cast<int>(data->boss->pathDuration / 1.25f * 60.0f);
        int looks = 0, bad = 0;
        std::string first;
        for (int i = 0; i < frames; i += 10) {
            Lean(10);
            const std::string problem = LookProblem(world(), boss.Head().position(), walls);
            ++looks;
            if (!problem.empty()) {
                ++bad;
                if (first.empty()) first = problem + " at frame " + std::to_string(i);
            }
        }
        EXPECT_EQ(bad, 0) << scene.name << ": " << bad << " of " << looks << " looks fail; first "
                          << first;
        ++fights;
    }
    EXPECT_EQ(fights, 31);
}

}  // namespace
}  // namespace hf::game
