/*
 * Puts a ready-made player scene on top of the shared world fixture. SetUp swaps in recording
 * vibration and haptics services, and a test then calls Build itself, so it can choose the level
 * kind and prepare the world first. Build fills the raw pointers below, which own nothing and stay
 * null until then. Tests drive the scene through touch() and read the result from those pointers,
 * the two visibility helpers and the recorders.
 */
#pragma once
// A small level scene for the player's tests: a game manager, three enemies (switched off, so
// nothing fires back) at stages 0..2, the level bar, the tagged panels and gauge, and the
// character with its controller, path movement, firing (switched off) and animator.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/flow/LevelBar.h"
#include "game/opponents/BossControllerForSmallScenes.h"
#include "game/opponents/Enemy.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFire.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/VibrationControl.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TouchInput.h"
#include "platform/services/Haptics.h"
#include "platform/services/Vibrator.h"
#include "platform/ui/Image.h"
#include "tests/support/GameWorldFixture.h"

namespace hf::test {

class PlayerSceneFixture : public GameWorldFixture {
protected:
    // The base goes first because the lines after it already use `world`.
    void SetUp() override {
        GameWorldFixture::SetUp();
        world->services().vibrator = &vibrator;
        world->services().haptics = &haptics;
    }

    void TearDown() override {
        ExpectGameEventsReleased();
        GameWorldFixture::TearDown();
    }

    // Returns the transform rather than the object, so that a caller can hang children on it, as
    // Build does with the shield bar.
    Transform& Tagged(const std::string& name, std::string_view tag) {
        GameObject& o = world->CreateObject(name);
        o.SetTag(tag);
        return o.transform();
    }

    // Call it once per test: `enemies` and the controller's umbrellas are appended to, never
    // cleared, so a second call would leave six enemies in the list.
    void Build(game::LevelState kind = game::LevelState::NormalLevel) {
        {
            World::BuildScope scope(*world);
            gm = &world->CreateObject("GameManager").AddComponent<game::GameManager>();
            gm->currentLevel = kind;
            // The index doubles as the enemy's stage, so enemies[i] is the one for stage i. Enemy
            // 0 aims Left, 1 and 2 aim Right.
            for (std::int32_t i = 0; i < 3; ++i) {
                GameObject& e = world->CreateObject("Enemy-" + std::to_string(i));
                e.SetTag("Enemy");
                auto& enemy = e.AddComponent<game::Enemy>();
                enemy.id = i;
                enemy.healt = 5;
                enemy.aim = i == 0 ? game::PlayerAimRotation::Left : game::PlayerAimRotation::Right;
                world->CreateObject("Canvas", &e.transform());
                world->CreateObject("Aim" + std::to_string(i));
                enemies.push_back(&enemy);
            }
            diePanel = &Tagged("DiePanel", "DiePanel");
            winPanel = &Tagged("WinPanel", "WinPanel");
            secondPanel = &Tagged("SecondPanel", "SecondPanel");
            chestPanel = &Tagged("ChestPanel", "ChestPanel");
            gameCanvas = &Tagged("Game_Canvas", "Game_Canvas");
            Transform& shield = Tagged("Shieldbar", "Shieldbar");
            gauge = &world->CreateObject("fill", &shield).AddComponent<Image>();
            gauge->SetFillAmount(0.0f);
            levelBarObject = &world->CreateObject("LevelBar").transform();
            levelBarObject->gameObject().AddComponent<game::LevelBar>();

            GameObject& player = world->CreateObject("Player");
            player.SetTag("Player");
            controller = &player.AddComponent<game::PlayerController>();
            movement = &player.AddComponent<game::PlayerMovement>();
            fire = &player.AddComponent<game::PlayerFire>();
            anim = &player.AddComponent<Animator>();
            // Both start hidden and are added in order, so Umbrellas[i] is the object named
            // "Umbrella" plus i; UmbrellaShowing counts on this.
            for (int i = 0; i < 2; ++i) {
                GameObject& u =
                    world->CreateObject("Umbrella" + std::to_string(i), &player.transform());
                u.SetActive(false);
                controller->Umbrellas.emplace_back(&u.transform());
            }
        }
        // Switched off only after the build scope has closed, when the whole scene exists.
        for (auto* e : enemies) e->SetEnabled(false);
        fire->SetEnabled(false);
    }

    // Counts the parents too: a panel under an inactive parent is not showing. UmbrellaShowing
    // reads just the umbrella's own flag, and its at() throws for an index past the last umbrella.
    bool Showing(const Transform* t) const { return t->gameObject().activeInHierarchy(); }
    bool UmbrellaShowing(std::size_t i) const {
        return controller->Umbrellas.at(i)->gameObject().activeSelf();
    }
    TouchInput& touch() { return world->Module<TouchInput>(); }

    // SetUp hands out the addresses of these two, so they are members and last through the whole
    // test.
    RecordingVibrator vibrator;
    RecordingHaptics haptics;
    game::GameManager* gm = nullptr;
    std::vector<game::Enemy*> enemies;
    Transform* diePanel = nullptr;
    Transform* winPanel = nullptr;
    Transform* secondPanel = nullptr;
    Transform* chestPanel = nullptr;
    Transform* gameCanvas = nullptr;
    Transform* levelBarObject = nullptr;
    Image* gauge = nullptr;
    game::PlayerController* controller = nullptr;
    game::PlayerMovement* movement = nullptr;
    game::PlayerFire* fire = nullptr;
    Animator* anim = nullptr;
};

}  // namespace hf::test
