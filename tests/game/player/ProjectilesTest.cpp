// The player's bullets in the shipped first level, fired by holding the finger down as a player
// does: the first weapon's homing bullet and another weapon's pushed one, each up to its hit.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/SceneListFile.h"
#include "app/SimBot.h"

#include "game/flow/GameManager.h"
#include "game/flow/Tags.h"
#include "game/opponents/Enemy.h"
#include "game/player/DefaultBullet.h"
#include "game/player/EffectBullet.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFire.h"
#include "game/player/UmbrellaCollision.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/TouchInput.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiModule.h"
#include "tests/support/LogExpectations.h"

namespace hf::test {
namespace {

class ProjectilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SingleInstances::ResetAll();
        AllowLogLine(LogLevel::Warning, "no valid ad-unit identifiers configured");
        app::GameSessionConfig config;
        config.contentDir = HOLDFIRE_CONTENT_DIR;
        config.ads.emplace();
        session = std::make_unique<app::GameSession>(
            app::ReadSceneListFile(std::string(HOLDFIRE_CONTENT_DIR) + "/scenes.json").scenes,
            store, config);
        hand = std::make_unique<app::SimBot>(app::BotSettings{}, session->world(), session->ads());
    }
    void TearDown() override {
        hand.reset();
        session.reset();
        SingleInstances::ResetAll();
    }
    /// Opens the first level as a player reaches it and closes the day's reward panel over it.
    void StartFirstLevel() {
        ASSERT_TRUE(session->StartAt(1));
        for (int i = 0; i < 5; ++i) session->StepFrame();
        for (int i = 0; i < 10 && hand->ClosePanel(); ++i) {
            session->StepFrame();
            touch().Release();
            session->StepFrame();
        }
        ASSERT_EQ(game::GameManager::instance->attackPermission, game::AttackPermission::Close);
    }
    TouchInput& touch() { return session->world().Module<TouchInput>(); }

    MemoryStore store;
    std::unique_ptr<app::GameSession> session;
    std::unique_ptr<app::SimBot> hand;
};

/// The stage's enemy, found as the game finds it: the one whose stage is the game manager's.
game::Enemy* StageEnemy(World& world) {
    for (game::Enemy* e : world.FindObjectsOfType<game::Enemy>()) {
        if (e->id == game::GameManager::instance->stage) return e;
    }
    return nullptr;
}

TEST_F(ProjectilesTest,
       TheFirstWeaponsBulletHomesOnTheStagesEnemyHeadAndGoesBackToThePoolOnTheHit) {
    StartFirstLevel();
    World& world = session->world();
    game::Enemy* enemy = StageEnemy(world);
    ASSERT_NE(enemy, nullptr);
    const std::int32_t health = enemy->healt;
    GameObject* bullet = nullptr;
    game::PlayerFire::OnShoot(world).Subscribe(this, [&](GameObject& b) {
        if (bullet == nullptr) bullet = &b;
    });
    touch().Press(Vec2(270.0f, 600.0f));
    for (int i = 0; i < 60 && bullet == nullptr; ++i) session->StepFrame();
    touch().Release();  // one shot is enough
    game::PlayerFire::OnShoot(world).Unsubscribe(this);
    ASSERT_NE(bullet, nullptr);
    ASSERT_NE(bullet->GetComponent<game::DefaultBullet>(), nullptr);

    // Every physics step takes it a quarter metre on, towards the enemy's head, until it hits.
    const Transform& head = enemy->Head();
    int frames = 0;
    while (bullet->activeInHierarchy()) {
        ASSERT_LT(++frames, 600) << "the bullet never arrived";
        const Vec3 from = bullet->transform().position();
        const double stepsBefore = world.time().fixedTime;
        session->StepFrame();
        const int steps = static_cast<int>(
            std::lround((world.time().fixedTime - stepsBefore) / world.time().fixedDeltaTime));
        const Vec3 to = bullet->transform().position();
        const float left = glm::length(head.position() - to);
        // (The last step before the hit ends on the head.)
        if (bullet->activeInHierarchy() && left > 1e-3f && steps > 0) {
            EXPECT_NEAR(glm::length(to - from),
                        static_cast<float>(steps) * game::DefaultBullet::kStepDistance, 1e-3)
                << "frame " << frames;
            EXPECT_GT(glm::dot(glm::normalize(to - from), glm::normalize(head.position() - from)),
                      0.99f)
                << "frame " << frames << ": not towards the head";
        }
    }
    EXPECT_GT(frames, 10);
    EXPECT_EQ(enemy->healt, health - 1) << "one bullet, one health";
    EXPECT_TRUE(world.Module<ObjectPool>().IsInPool(*bullet)) << "the bullet was not returned";
}

TEST_F(ProjectilesTest, AnEffectBulletHitsOnceAndIsGoneByTheNextStep) {
    store.SetInt("SelectWeapon", 1);
    StartFirstLevel();
    World& world = session->world();
    game::Enemy* enemy = StageEnemy(world);
    ASSERT_NE(enemy, nullptr);
    const std::int32_t health = enemy->healt;
    std::vector<std::weak_ptr<GameObject>> shots;
    game::PlayerFire::OnShoot(world).Subscribe(
        this, [&](GameObject& b) { shots.push_back(world.WeakRef(b)); });
    touch().Press(Vec2(270.0f, 600.0f));
    for (int i = 0; i < 60 && shots.empty(); ++i) session->StepFrame();
    touch().Release();
    game::PlayerFire::OnShoot(world).Unsubscribe(this);
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_NE(shots[0].lock()->GetComponent<game::EffectBullet>(), nullptr);
    int frames = 0;
    while (enemy->healt == health) {
        ASSERT_LT(++frames, 600) << "the bullet never hit";
        ASSERT_FALSE(shots[0].expired()) << "gone before it hit";
        session->StepFrame();
    }
    EXPECT_EQ(enemy->healt, health - 1);
    // The step after the hit destroys it; the frame's end removes it.
    session->StepFrame();
    session->StepFrame();
    EXPECT_TRUE(shots[0].expired() || shots[0].lock()->destroyed()) << "still flying after its hit";
    for (int i = 0; i < 60; ++i) session->StepFrame();
    EXPECT_EQ(enemy->healt, health - 1) << "one bullet hit more than once";
}

TEST_F(ProjectilesTest, TheRaisedUmbrellaCatchesTheEnemysBulletsWithABurstAndThePlayerLives) {
    StartFirstLevel();
    World& world = session->world();
    auto* player = world.FindObjectOfType<game::PlayerController>();
    ASSERT_NE(player, nullptr);
    // Holding on, the gauge a step short of fever: the umbrella goes up as the shots fill it.
    GameObject* gauge = world.FindWithTag(game::tags::Shieldbar);
    ASSERT_NE(gauge, nullptr);
    gauge->GetComponent<Image>()->SetFillAmount(game::PlayerController::kFeverThreshold - 0.001f);
    touch().Press(Vec2(270.0f, 600.0f));
    for (int i = 0; i < 120 && !player->shieldControl; ++i) session->StepFrame();
    ASSERT_TRUE(player->shieldControl);
    GameObject* raised = nullptr;
    for (const char* name : {"UmbrellaLeft", "UmbrellaRight"}) {
        GameObject* u = world.Find(name);
        if (u != nullptr && u->activeInHierarchy()) raised = u;
    }
    ASSERT_NE(raised, nullptr) << "fever without an umbrella up";

    // The enemy fires at the exposed player; its bullets end at the umbrella, each with a burst.
    std::map<GameObject*, Vec3> flying;
    std::map<GameObject*, double> bursts;  // first seen
    int caught = 0;
    const Vec3 umbrellaAt = raised->transform().position();
    for (int i = 0; i < 60 * 4 && player->shieldControl; ++i) {
        session->StepFrame();
        std::map<GameObject*, Vec3> still;
        for (GameObject* o : world.AllObjects()) {
            if (o->activeInHierarchy() && o->CompareTag(game::tags::Bullet)) {
                still[o] = o->transform().position();
            }
        }
        for (const auto& [o, last] : flying) {
            if (still.count(o)) continue;
            ++caught;
            EXPECT_LT(glm::length(last - umbrellaAt), 1.5f)
                << "a bullet ended away from the umbrella";
        }
        flying = std::move(still);
        const double now = world.time().time;
        for (GameObject* o : world.AllObjects()) {
            if (o->destroyed() || o->name() != "UmbrellaBurst") continue;
            bursts.emplace(o, now);
            EXPECT_LE(now - bursts[o], game::UmbrellaCollision::kBurstSeconds + 0.05)
                << "a burst outlived its second";
        }
    }
    EXPECT_GT(caught, 0) << "no enemy bullet reached the umbrella";
    EXPECT_EQ(static_cast<int>(bursts.size()), caught) << "one burst for each bullet caught";
    EXPECT_EQ(game::GameManager::instance->gameState, game::GameState::Play);
    EXPECT_NE(player->playerState, game::PlayerState::Die);
    touch().Release();
}

TEST_F(ProjectilesTest, BeforeTheFirstShotAPressOnAMenuButtonIsNoShot) {
    // Each side button in turn, held down: the character stays in cover and fires nothing. A
    // press on the open field then leans out and fires.
    StartFirstLevel();
    World& world = session->world();
    auto* player = world.FindObjectOfType<game::PlayerController>();
    ASSERT_NE(player, nullptr);
    int shots = 0;
    game::PlayerFire::OnShoot(world).Subscribe(this, [&shots](GameObject&) { ++shots; });
    for (const char* button : {"ShopBtn", "DailyChallangeBtn", "DailyQuestBtn", "DailyRewardBtn"}) {
        ASSERT_FALSE(player->startAttackControl) << "a shot before the press";
        SCOPED_TRACE(button);
        ASSERT_TRUE(hand->Tap(button));
        for (int i = 0; i < 30; ++i) session->StepFrame();
        EXPECT_EQ(shots, 0);
        EXPECT_FALSE(player->canDie) << "leaning out under a menu press";
        // Let go off the button, so the press is no click.
        touch().Move(Vec2(270.0f, 600.0f));
        touch().Release();
        session->StepFrame();
    }
    touch().Press(Vec2(270.0f, 600.0f));
    for (int i = 0; i < 30; ++i) session->StepFrame();
    EXPECT_GT(shots, 0);
    EXPECT_TRUE(player->canDie);
    touch().Release();
    game::PlayerFire::OnShoot(world).Unsubscribe(this);
}

}  // namespace
}  // namespace hf::test
