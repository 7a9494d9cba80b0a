// What the fight shows, in a real level built from its prefabs: an opponent's attack marker
// while its attack window is open, its flash and flinch on a hit, the punch-in on the level's
// last kill, the boss's health label gone a moment after its death, and the red edge and shake
// when the character is hit (turned down by the stored
// "ReducedMotion" flag). None of it may change what the game does.

#include <gtest/gtest.h>

#include <vector>

#include "game/flow/AnimatorParams.h"
#include "game/flow/Keys.h"
#include "game/opponents/BossControllerForSmallScenes.h"
#include "game/opponents/Enemy.h"
#include "game/player/PlayerController.h"
#include "game/presentation/OpponentLook.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderable.h"
#include "platform/ui/Text.h"
#include "tests/support/GameWorldFixture.h"

namespace hf::game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class FightLookTest : public test::GameWorldFixture {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(kFrame);
    }
    std::vector<Enemy*> Enemies() { return world->FindObjectsOfType<Enemy>(); }
    static GameObject* Marker(Enemy& e) {
        Transform* t = e.transform().Find("AttackTell");
        return t != nullptr ? &t->gameObject() : nullptr;
    }
    /// The first level, settled, with the stored motion setting; its main camera.
    Camera* LoadFirstLevel(bool reducedMotion) {
        keys::SetFlag(store, keys::ReducedMotion, reducedMotion);
        Load(1);
        Frames(2);
        return Camera::Main(*world);
    }
    /// A shot of the character's, for opponents to take as a hit.
    GameObject& PlayerShot() {
        GameObject& shot = world->CreateObject("Shot");
        shot.SetTag("playerBullet");
        return shot;
    }
};

TEST_F(FightLookTest, AttackMarkerFollowsTheAttackParameterAndHitsFlashAndFlinch) {
    Load(1);
    Frames(2);
    const std::vector<Enemy*> enemies = Enemies();
    ASSERT_FALSE(enemies.empty());
    Enemy& enemy = *enemies[0];
    GameObject* marker = Marker(enemy);
    ASSERT_NE(marker, nullptr);
    auto* anim = enemy.gameObject().GetComponent<Animator>();
    auto* body = enemy.gameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(body, nullptr);

    // The enemy's own window sets the parameter each frame; here the test sets it instead.
    enemy.SetEnabled(false);
    anim->SetBool(anim::Attack, true);
    Frames(1);
    EXPECT_TRUE(marker->activeSelf()) << "the tell shows the frame the window opens";
    anim->SetBool(anim::Attack, false);
    Frames(1);
    EXPECT_FALSE(marker->activeSelf());

    enemy.SetHealth(enemy.Health() - 1);
    Frames(1);
    EXPECT_GT(body->tint.r, 1.5f) << "flash";
    EXPECT_GT(anim->flinch, 0.5f);
    Frames(30);
    EXPECT_FLOAT_EQ(body->tint.r, 1.0f) << "the flash fades";
    EXPECT_FLOAT_EQ(anim->flinch, 0.0f);
}

TEST_F(FightLookTest, OnlyTheLastKillPunchesInUnlessMotionIsReduced) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        Camera* camera = LoadFirstLevel(reduced);
        ASSERT_NE(camera, nullptr);
        const std::vector<Enemy*> enemies = Enemies();
        ASSERT_GE(enemies.size(), 2u);
        GameObject& bullet = PlayerShot();
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            enemies[i]->SetHealth(1);
            enemies[i]->OnTriggerEnter(bullet);
            ASSERT_FALSE(enemies[i]->Alive());
            Frames(1);
            const bool last = i + 1 == enemies.size();
            EXPECT_EQ(camera->zoom > 1.01f, last && !reduced) << "after kill " << i;
        }
        Frames(60);
        EXPECT_FLOAT_EQ(camera->zoom, 1.0f) << "the punch-in eases out";
    }
}

TEST_F(FightLookTest, TheBossHealthLabelGoesAMomentAfterItsDeath) {
    Load(121);
    Frames(2);
    auto* boss = world->FindObjectOfType<BossControllerForSmallScenes>();
    ASSERT_NE(boss, nullptr);
    Text* label = boss->healthText.get();
    ASSERT_NE(label, nullptr);
    GameObject& bullet = PlayerShot();
    boss->bossHealth = 1;
    boss->OnTriggerEnter(bullet);
    Frames(1);
    EXPECT_TRUE(label->gameObject().activeInHierarchy()) << "the death shows its 0 first";
    EXPECT_EQ(label->text, "0");
    Frames(static_cast<int>(OpponentLook::kLabelSeconds / kFrame) + 2);
    EXPECT_FALSE(label->gameObject().activeInHierarchy()) << "no 0 over the win panel";
}

TEST_F(FightLookTest, BeingHitFlashesTheEdgesAndShakesUnlessMotionIsReduced) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        Camera* camera = LoadFirstLevel(reduced);
        ASSERT_NE(camera, nullptr);
        auto* player = world->FindObjectsOfType<PlayerController>().front();
        player->gameObject().GetComponent<Animator>()->SetTrigger(anim::Dead);
        Frames(2);
        EXPECT_GT(camera->edgeFlash, 0.3f);
        EXPECT_LE(camera->edgeFlash, reduced ? 0.5f : 1.0f);
        EXPECT_EQ(glm::length(camera->shake) > 0.0f, !reduced);
        Frames(60);
        EXPECT_FLOAT_EQ(camera->edgeFlash, 0.0f);
        EXPECT_EQ(camera->shake, Vec3(0.0f));
    }
}

}  // namespace
}  // namespace hf::game
