// A new kind of opponent needs nothing but its own behaviour: the health table fills it, the level
// bar counts it, the player picks it at its stage and leans to its side, and the shots fly at its
// head, all through the opponent interface.

#include <gtest/gtest.h>

#include "game/flow/Keys.h"
#include "game/opponents/Opponent.h"
#include "game/opponents/SetEnemyHealths.h"
#include "platform/engine/ObjectPool.h"
#include "tests/game/opponents/CombatScene.h"
#include "tests/support/LogExpectations.h"

namespace hf::test {
namespace {

using game::LevelState;
using game::PlayerAimRotation;

/// A kind of opponent the game has never heard of.
class Turret final : public game::Opponent {
public:
    std::int32_t stage = 0;
    std::int32_t health = 1;
    bool alive = true;
    bool firing = false;
    PlayerAimRotation side = PlayerAimRotation::None;

    bool Alive() const override { return alive; }
    std::int32_t Health() const override { return health; }
    void SetHealth(std::int32_t newHealth) override { health = newHealth; }
    bool Attacking() const override { return firing; }
    std::int32_t Stage() const override { return stage; }
    PlayerAimRotation LeanSide() const override { return side; }
};

class OpponentTest : public CombatFixture {
protected:
    /// A normal level of three turrets at stages 0..2, leaning Left, Right, None.
    void BuildTurrets() {
        // The turrets' level has no play interface, so no shield gauge.
        test::AllowLogLine(LogLevel::Error, "no shield gauge image");
        World::BuildScope scope(*world);
        gm = &world->CreateObject("GameManager").AddComponent<game::GameManager>();
        gm->currentLevel = LevelState::NormalLevel;
        const PlayerAimRotation sides[] = {PlayerAimRotation::Left, PlayerAimRotation::Right,
                                           PlayerAimRotation::None};
        for (int i = 0; i < 3; ++i) {
            GameObject& o = Model("Turret" + std::to_string(i), "Enemy",
                                  Vec3(0.0f, 0.0f, 10.0f + 10.0f * static_cast<float>(i)));
            Turret& t = o.AddComponent<Turret>();
            t.stage = i;
            t.side = sides[i];
            turrets.push_back(&t);
        }
        GameObject& player = world->CreateObject("Player");
        player.SetTag("Player");
        controller = &player.AddComponent<game::PlayerController>();
        fire = &player.AddComponent<game::PlayerFire>();
        fire->bullets = {BulletPrefab(false)};
        bar = &world->CreateObject("LevelBar").AddComponent<game::LevelBar>();
    }
    static Transform& HeadOf(Turret& t) { return game::HeadBone(t.transform()); }

    std::vector<Turret*> turrets;
    game::LevelBar* bar = nullptr;
};

TEST_F(OpponentTest, ANewKindIsFilledCountedTargetedAndShotAtThroughTheInterfaceAlone) {
    store.SetInt(game::keys::Level, 1);
    BuildTurrets();
    game::SetEnemyHealths::ApplyOnSceneLoad(*world, 1);
    EXPECT_EQ(turrets[0]->health, 6);
    EXPECT_EQ(turrets[1]->health, 10);
    EXPECT_EQ(turrets[2]->health, 16);

    world->Step(1.0f / 60.0f);
    ASSERT_EQ(bar->enemy.size(), 3u);
    EXPECT_EQ(bar->firstSum, 32);
    EXPECT_EQ(controller->enemyTransform.get(), turrets[0]);
    EXPECT_TRUE(controller->leftSide);
    EXPECT_EQ(fire->target.get(), &HeadOf(*turrets[0]));

    // A homing bullet taken now flies at the current stage's turret's head.
    GameObject* shot = world->Module<ObjectPool>().Take(fire->bullets[0], Vec3(0.0f, 1.0f, 0.0f),
                                                        IdentityRotation());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetComponent<game::DefaultBullet>()->targetHead.get(), &HeadOf(*turrets[0]));

    turrets[0]->health = 0;
    turrets[0]->alive = false;
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(bar->enemyHealthSum, 26);

    gm->stage = 1;
    controller->UpdateEnemy();
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(controller->enemyTransform.get(), turrets[1]);
    EXPECT_TRUE(controller->rightSide);
    EXPECT_FALSE(controller->leftSide);
}

}  // namespace
}  // namespace hf::test
