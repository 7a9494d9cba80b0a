#pragma once
// Small combat scenes for the firing, projectile, enemy and boss tests: a game manager, a level
// bar, the player (controller switched off, so the test decides exposure and state), and either
// enemies at stages 0..n-1 or one boss. The world's game events must have no handler left when the
// fixture ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/flow/LevelBar.h"
#include "game/opponents/BossControllerForSmallScenes.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/HeadBone.h"
#include "game/player/DefaultBullet.h"
#include "game/player/EffectBullet.h"
#include "game/player/Grenade.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFire.h"
#include "game/presentation/VibrationControl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TouchInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Text.h"
#include "tests/support/GameWorldFixture.h"
#include "tests/support/LogExpectations.h"

namespace hf::test {

/// Keeps the player's firing gate open on every frame, as the controller does while it handles
/// the touch.
class FireDriver final : public Behaviour {
public:
    game::PlayerFire* fire = nullptr;
    void Update() override {
        if (fire != nullptr) fire->fireOpen = true;
    }
};

class CombatFixture : public GameWorldFixture {
protected:
    void TearDown() override {
        game::PlayerFire::OnShoot(*world).Unsubscribe(this);
        game::Enemy::OnDie(*world).Unsubscribe(this);
        game::BossControllerForSmallScenes::OnDie(*world).Unsubscribe(this);
        ExpectGameEventsReleased();
        GameWorldFixture::TearDown();
        game::VibrationControl::VibrationValue = 1;
    }

    /// A model with the head bone path, tagged and named as asked.
    GameObject& Model(const std::string& name, std::string_view tag, Vec3 at) {
        GameObject& o = world->CreateObject(name);
        o.SetTag(tag);
        o.transform().SetPosition(at);
        Transform* parent = &o.transform();
        std::string_view path = game::kHeadBonePath;
        while (!path.empty()) {
            const std::size_t slash = path.find('/');
            GameObject& bone = world->CreateObject(std::string(path.substr(0, slash)), parent);
            bone.transform().SetLocalPosition(Vec3(0.0f, 0.3f, 0.0f));
            parent = &bone.transform();
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        return o;
    }

    Prefab BulletPrefab(bool effect) {
        return Prefab(effect ? "effect bullet" : "default bullet",
                      [effect](World& w) -> GameObject& {
                          GameObject& b = w.CreateObject("bullet");
                          b.SetTag("playerBullet");
                          auto& body = b.AddComponent<Rigidbody>();
                          body.useGravity = false;
                          b.AddComponent<SphereCollider>().isTrigger = true;
                          if (effect) {
                              b.AddComponent<game::EffectBullet>();
                          } else {
                              b.AddComponent<game::DefaultBullet>();
                          }
                          return b;
                      });
    }

    /// Builds the scene; enemies get `health` in stage order (boss levels: one boss of health[0]).
    void Build(game::LevelState kind, std::vector<std::int32_t> health) {
        World::BuildScope scope(*world);
        GameObject& gmObject = world->CreateObject("GameManager");
        gm = &gmObject.AddComponent<game::GameManager>();
        gm->currentLevel = kind;
        if (kind == game::LevelState::BossLevel) {
            // The boss stands where it is built: these scenes give it no path to walk.
            AllowLogLine(LogLevel::Error, "no path objects; the boss stands still");
            GameObject& b = Model("SmallBoss", "Boss", Vec3(0.0f, 0.0f, 10.0f));
            boss = &b.AddComponent<game::BossControllerForSmallScenes>();
            boss->bossHealth = health.at(0);
            GameObject& text = world->CreateObject("bossHealthText", &b.transform());
            boss->healthText = &text.AddComponent<Text>();
        } else {
            for (std::size_t i = 0; i < health.size(); ++i) {
                const Vec3 at(0.0f, 0.0f, 10.0f + 10.0f * static_cast<float>(i));
                GameObject& e = Model("Enemy-" + std::to_string(i + 1), "Enemy", at);
                auto& enemy = e.AddComponent<game::Enemy>();
                enemy.id = static_cast<std::int32_t>(i);
                enemy.healt = health[i];
                GameObject& canvas = world->CreateObject("Canvas", &e.transform());
                GameObject& text = world->CreateObject("health", &canvas.transform());
                enemy.healthTxt = &text.AddComponent<Text>();
                world->CreateObject("Aim" + std::to_string(i)).transform().SetPosition(Vec3(0.0f));
                enemies.push_back(&enemy);
            }
        }
        GameObject& player = world->CreateObject("Player");
        player.SetTag("Player");
        driver = &player.AddComponent<FireDriver>();
        controller = &player.AddComponent<game::PlayerController>();
        fire = &player.AddComponent<game::PlayerFire>();
        fire->bullets = {BulletPrefab(false), BulletPrefab(true)};
        fire->grenade = Prefab("grenade", [](World& w) -> GameObject& {
            GameObject& g = w.CreateObject("grenade");
            g.SetTag("Grenade");
            g.AddComponent<Rigidbody>().useGravity = false;
            g.AddComponent<SphereCollider>().isTrigger = true;
            g.AddComponent<game::Grenade>();
            return g;
        });
        driver->fire = fire;
        world->CreateObject("LevelBar").AddComponent<game::LevelBar>();
    }

    /// The test plays the controller: the player stands exposed at a stage.
    void Expose() {
        controller->SetEnabled(false);
        controller->canDie = true;
        controller->playerState = game::PlayerState::Attack;
        if (boss != nullptr) controller->boss = boss;
        if (!enemies.empty()) controller->enemyTransform = enemies.front();
    }

    void CountShots() {
        game::PlayerFire::OnShoot(*world).Subscribe(this, [this](GameObject&) { ++shots; });
    }
    TouchInput& touch() { return world->Module<TouchInput>(); }

    game::GameManager* gm = nullptr;
    game::PlayerController* controller = nullptr;
    game::PlayerFire* fire = nullptr;
    FireDriver* driver = nullptr;
    game::BossControllerForSmallScenes* boss = nullptr;
    std::vector<game::Enemy*> enemies;
    int shots = 0;
};

}  // namespace hf::test
