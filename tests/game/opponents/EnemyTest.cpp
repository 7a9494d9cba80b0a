// Enemies and enemy bullets: health counting to death, ignored hits, and the head hit that only
// kills an exposed, unshielded player in a fight still being fought.

#include <gtest/gtest.h>

#include "game/player/bulletDestroy.h"
#include "platform/engine/ObjectPool.h"
#include "tests/game/opponents/CombatScene.h"

namespace hf::test {
namespace {

using game::LevelState;

class EnemyTest : public CombatFixture {
protected:
    GameObject& PlayerBullet() {
        GameObject& b = world->CreateObject("hit");
        b.SetTag("playerBullet");
        return b;
    }
};

TEST_F(EnemyTest, SixHealthDiesOnTheSixthBulletOnceAndLaterHitsChangeNothing) {
    Build(LevelState::NormalLevel, {6, 10, 16});
    Expose();
    world->Step(1.0f / 60.0f);
    int deaths = 0;
    game::Enemy::OnDie(*world).Subscribe(this, [&deaths] { ++deaths; });
    game::Enemy& enemy = *enemies[0];
    GameObject& bullet = PlayerBullet();
    std::vector<std::string> texts;
    for (int i = 0; i < 8; ++i) {
        enemy.OnTriggerEnter(bullet);
        texts.push_back(enemy.healthTxt->text);
        EXPECT_EQ(deaths, i < 5 ? 0 : 1) << "hit " << i + 1;
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"5", "4", "3", "2", "1", "0", "0", "0"}));
    EXPECT_EQ(gm->stage, 1);
    EXPECT_TRUE(enemy.isEnemyDeath);
    EXPECT_FALSE(enemy.death);
}

TEST_F(EnemyTest, HitsAfterALossAndOtherTagsAreIgnored) {
    Build(LevelState::NormalLevel, {6, 10, 16});
    Expose();
    world->Step(1.0f / 60.0f);
    GameObject& stray = world->CreateObject("stray");
    stray.SetTag("bullet");
    enemies[0]->OnTriggerEnter(stray);
    EXPECT_EQ(enemies[0]->GetHealth(), 6);
    gm->gameState = game::GameState::Lose;
    enemies[0]->OnTriggerEnter(PlayerBullet());
    EXPECT_EQ(enemies[0]->GetHealth(), 6);
}

TEST_F(EnemyTest, EnemyBulletAtTheHeadKillsOnlyAnExposedUnshieldedPlayerInPlay) {
    struct Case {
        const char* name;
        bool canDie;
        bool shield;
        game::GameState state;
        bool backInPool;
        game::GameState after;
        /// A boss level whose boss has just died: its win is declared 2 s later.
        bool bossDead = false;
    };
    const Case cases[] = {
        {"in cover", false, false, game::GameState::Play, true, game::GameState::Play},
        {"under the umbrella", true, true, game::GameState::Play, true, game::GameState::Play},
        {"after a win", true, false, game::GameState::Win, false, game::GameState::Win},
        {"exposed", true, false, game::GameState::Play, false, game::GameState::Lose},
        {"after the boss's death", true, false, game::GameState::Play, true, game::GameState::Play,
         true},
    };
    const Prefab enemyBullet("enemy bullet", [](World& w) -> GameObject& {
        GameObject& b = w.CreateObject("enemy bullet");
        b.SetTag("bullet");
        b.AddComponent<Rigidbody>();
        b.AddComponent<game::bulletDestroy>();
        return b;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        enemies.clear();
        boss = nullptr;
        if (c.bossDead) {
            Build(LevelState::BossLevel, {1});
        } else {
            Build(LevelState::NormalLevel, {6, 10, 16});
        }
        Expose();
        world->Step(1.0f / 60.0f);
        if (c.bossDead) boss->OnTriggerEnter(PlayerBullet());
        controller->canDie = c.canDie;
        controller->shieldControl = c.shield;
        gm->gameState = c.state;
        auto& pool = world->Module<ObjectPool>();
        GameObject* shot = pool.Take(enemyBullet, Vec3(0.0f), IdentityRotation());
        ASSERT_NE(shot, nullptr);
        GameObject& head = world->CreateObject("head");
        head.SetTag("playerHead");
        shot->GetComponent<game::bulletDestroy>()->OnCollisionEnter(head);
        EXPECT_EQ(pool.IsInPool(*shot), c.backInPool);
        EXPECT_EQ(gm->gameState, c.after);
        EXPECT_EQ(controller->playerState == game::PlayerState::Die,
                  c.after == game::GameState::Lose);
        if (!c.backInPool) {
            // Whatever happened, the lifetime brings the bullet back within 5 s.
            StepGameSeconds(5.1);
            EXPECT_TRUE(pool.IsInPool(*shot));
        }
    }
}

}  // namespace
}  // namespace hf::test
