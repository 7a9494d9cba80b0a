/*
 * Checks that the level bar sums the opponents' health on its first frame, fills by the share lost
 * since then, and shows the stored level and the next. Build creates the scene and then disables
 * the opponents, so that their own updates do not interfere. The tests change health and call
 * Frame before reading the bar. The fixture's pointers refer to objects owned by the world and
 * must be reset when a test rebuilds it.
 */
#include "game/flow/LevelBar.h"

#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/opponents/BossControllerForSmallScenes.h"
#include "game/opponents/Enemy.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/GameWorldFixture.h"

namespace hf::test {
namespace {

using game::LevelState;

/// A level with the bar's fill and labels, and enemies (switched off) or one boss.
class LevelBarTest : public GameWorldFixture {
protected:
    void TearDown() override {
        ExpectGameEventsReleased();
        GameWorldFixture::TearDown();
    }

    void Build(LevelState kind, std::vector<std::int32_t> health) {
        {
            // The scope closes before the opponents are disabled. By the time Build returns,
            // without a frame, the bar has already listed its enemies.
            World::BuildScope scope(*world);
            auto& gm = world->CreateObject("GameManager").AddComponent<game::GameManager>();
            gm.currentLevel = kind;
            if (kind == LevelState::BossLevel) {
                GameObject& b = world->CreateObject("Boss");
                b.SetTag("Boss");
                boss = &b.AddComponent<game::BossControllerForSmallScenes>();
                // A boss uses only the first health value; at() throws if the list is empty.
                boss->bossHealth = health.at(0);
            } else {
                for (std::size_t i = 0; i < health.size(); ++i) {
                    GameObject& e = world->CreateObject("Enemy-" + std::to_string(i));
                    auto& enemy = e.AddComponent<game::Enemy>();
                    enemy.id = static_cast<std::int32_t>(i);
                    enemy.healt = health[i];
                    // Gives the enemy the child it expects for its health text; without it a
                    // warning is logged.
                    world->CreateObject("Canvas", &e.transform());
                    world->CreateObject("Aim" + std::to_string(i));
                    enemies.push_back(&enemy);
                }
            }
            fill = &world->CreateObject("LevelBarFill").AddComponent<Image>();
            current = &world->CreateObject("levelCurrentText").AddComponent<Text>();
            next = &world->CreateObject("levelNextText").AddComponent<Text>();
            bar = &world->CreateObject("LevelBar").AddComponent<game::LevelBar>();
        }
        for (auto* e : enemies) e->SetEnabled(false);
        if (boss != nullptr) boss->SetEnabled(false);
    }
    void Frame() { world->Step(1.0f / 60.0f); }

    game::LevelBar* bar = nullptr;
    game::BossControllerForSmallScenes* boss = nullptr;
    std::vector<game::Enemy*> enemies;
    Image* fill = nullptr;
    Text* current = nullptr;
    Text* next = nullptr;
};

// The full sum is 10 + 20 + 30 = 60, so losing the first enemy fills 10/60. Removing its object
// leaves a sum of 50 against the same 60, and the fill stays; taking the full sum again would drop
// it to 0. Lowering the second from 20 to 5 leaves 35, a loss of 25.
TEST_F(LevelBarTest, SumsThreeEnemiesAndKeepsTheFillWhenADeadOneIsRemoved) {
    Build(LevelState::NormalLevel, {10, 20, 30});
    ASSERT_EQ(bar->enemy.size(), 3u);
    EXPECT_EQ(game::LevelBar::instance, bar);
    Frame();
    EXPECT_EQ(bar->firstSum, 60);
    EXPECT_EQ(fill->fillAmount(), 0.0f);

    enemies[0]->SetHealth(0);
    Frame();
    EXPECT_EQ(bar->enemyHealthSum, 50);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 10.0f / 60.0f);

    world->Destroy(enemies[0]->gameObject());
    Frame();  // the object goes at the end of this frame
    Frame();
    EXPECT_EQ(bar->enemy.size(), 2u);
    EXPECT_EQ(bar->enemyHealth, (std::vector<std::int32_t>{20, 30}));
    EXPECT_EQ(bar->firstSum, 60);  // the full amount is never taken again
    EXPECT_FLOAT_EQ(fill->fillAmount(), 10.0f / 60.0f);

    enemies[1]->SetHealth(5);
    Frame();
    EXPECT_FLOAT_EQ(bar->x, 25.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 25.0f / 60.0f);
}

TEST_F(LevelBarTest, BossHealthDrivesTheFill) {
    Build(LevelState::BossLevel, {100});
    Frame();
    EXPECT_TRUE(bar->enemy.empty());
    EXPECT_EQ(bar->firstSum, 100);
    // From 100 down to 25 is a loss of 75, hence a fill of 0.75.
    boss->SetHealtBoss(25);
    Frame();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.75f);
    EXPECT_EQ(bar->enemyHealthSum, 25);
}

TEST_F(LevelBarTest, LabelsShowTheStoredLevelAndTheNextInEveryKind) {
    for (LevelState kind :
         {LevelState::NormalLevel, LevelState::BossLevel, LevelState::DailyQuest}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TearDown();
        SetUp();
        // These still point into the world just destroyed. Build walks the whole list and tests
        // `boss`, so both must be emptied before it runs.
        enemies.clear();
        boss = nullptr;
        store.SetInt(game::keys::Level, 7);
        Build(kind, {10, 10, 10});
        Frame();
        EXPECT_EQ(current->text, "7");
        EXPECT_EQ(next->text, "8");
    }
}

TEST_F(LevelBarTest, ALevelWithoutThreeEnemiesShowsAnEmptyBarAndSaysSoOnce) {
    // Opened before Build so that a message logged while the bar is created is counted as well.
    LogCapture log;
    Build(LevelState::NormalLevel, {10, 20});
    Frame();
    enemies[0]->SetHealth(0);
    Frame();
    // With a full sum of 0 there is no ratio to show, so the fill stays 0 even after an enemy is
    // hit.
    EXPECT_EQ(bar->firstSum, 0);
    EXPECT_EQ(fill->fillAmount(), 0.0f);
    EXPECT_EQ(log.Count("built for 3"), 1);
}

}  // namespace
}  // namespace hf::test
