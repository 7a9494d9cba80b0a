// The enemy health table and its scene-load setter.

#include <gtest/gtest.h>

#include "game/flow/Keys.h"
#include "game/opponents/EnemyHealthSO.h"
#include "game/opponents/SetEnemyHealths.h"
#include "tests/game/opponents/CombatScene.h"

namespace hf::test {
namespace {

using game::LevelState;

// Checks the health table's rows directly, then loads scenes to see which opponents receive a row.
// The scene builder reads `kind` and `withSetter` afresh on each load, so a test sets these fields
// and the stored level first, calls Load, and then reads the healths back from the world.
// UseScenes must run before the first Load.
class HealthTableTest : public GameWorldFixture {
protected:
    /// Each load builds a manager of `kind`, three enemies of health 1 or a boss of health 1,
    /// and (when `withSetter`) a health setter.
    void UseScenes() {
        world->SetSceneBuilder([this](World& w, const SceneInfo&) {
            World::BuildScope scope(w);
            w.CreateObject("GameManager").AddComponent<game::GameManager>().currentLevel = kind;
            if (kind == LevelState::BossLevel) {
                w.CreateObject("SmallBoss")
                    .AddComponent<game::BossControllerForSmallScenes>()
                    .bossHealth = 1;
            } else {
                for (int i = 0; i < 3; ++i) {
                    // No row expected in these tests holds a 1, so a 1 read back after a load
                    // shows that the table was not applied.
                    w.CreateObject("Enemy").AddComponent<game::Enemy>().healt = 1;
                }
            }
            if (withSetter) w.CreateObject("Setter").AddComponent<game::SetEnemyHealths>();
        });
    }
    // The tests compare this list by position, so it must come back in creation order: enemy1,
    // enemy2, enemy3.
    std::vector<std::int32_t> EnemyHealths() const {
        std::vector<std::int32_t> out;
        for (auto* e : world->FindObjectsOfType<game::Enemy>()) out.push_back(e->GetHealth());
        return out;
    }
    // Gives -1 when the scene has no boss, which no expected health can match.
    std::int32_t BossHealth() const {
        auto* b = world->FindObjectOfType<game::BossControllerForSmallScenes>();
        return b != nullptr ? b->GetHealthBoss() : -1;
    }

    LevelState kind = LevelState::NormalLevel;
    bool withSetter = true;
};

TEST_F(HealthTableTest, RowsOfTheTable) {
    struct Case {
        std::int32_t level, enemy1, enemy2, enemy3, boss;
    };
    // Levels 39 and 40 differ only in the boss, 90 against 100. Level 51 is the last row, so 60
    // gets its values too.
    const Case cases[] = {
        {1, 6, 10, 16, 24},
        {5, 6, 10, 16, 24},
        {6, 10, 14, 20, 45},
        {39, 28, 32, 40, 90},
        {40, 28, 32, 40, 100},
        {51, 35, 40, 45, 100},
        {60, 35, 40, 45, 100},
        // damaged saves: below 1 uses the first row, the 32-bit ends clamp without overflow
        {0, 6, 10, 16, 24},
        {INT32_MIN, 6, 10, 16, 24},
        {INT32_MAX, 35, 40, 45, 100},
    };
    const game::EnemyHealthSO table;
    ASSERT_EQ(table.EnemyHealthsList.size(), 51u);
    // Rows are contiguous from level 1: index 39 holds level 40.
    for (std::size_t i = 0; i < table.EnemyHealthsList.size(); ++i) {
        EXPECT_EQ(table.EnemyHealthsList[i].levelNo, static_cast<std::int32_t>(i) + 1);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const auto& row = table.RowForLevel(c.level);
        EXPECT_EQ(row.enemy1, c.enemy1);
        EXPECT_EQ(row.enemy2, c.enemy2);
        EXPECT_EQ(row.enemy3, c.enemy3);
        EXPECT_EQ(row.boss, c.boss);
    }
}

TEST_F(HealthTableTest, SceneLoadAppliesTheStoredLevelsRowByLevelKind) {
    UseScenes();
    store.SetInt(game::keys::Level, 40);
    kind = LevelState::NormalLevel;
    Load(1);
    EXPECT_EQ(EnemyHealths(), (std::vector<std::int32_t>{28, 32, 40}));
    kind = LevelState::BossLevel;
    Load(2);
    EXPECT_EQ(BossHealth(), 100);
    // A daily quest keeps the healths its scene was built with, even with level 40 stored.
    kind = LevelState::DailyQuest;
    Load(3);
    EXPECT_EQ(EnemyHealths(), (std::vector<std::int32_t>{1, 1, 1}));
    // The same normal level that got 28, 32, 40 as scene 1 is left alone as scene 0.
    kind = LevelState::NormalLevel;
    Load(0);
    EXPECT_EQ(EnemyHealths(), (std::vector<std::int32_t>{1, 1, 1}));
}

TEST_F(HealthTableTest, RegistrationOutlivesTheSetter) {
    UseScenes();
    store.SetInt(game::keys::Level, 1);
    Load(1);
    EXPECT_TRUE(game::SetEnemyHealths::IsRegistered(*world));
    // The next scene has no setter at all: the first one is gone with its scene.
    withSetter = false;
    // Moving the stored level from 1 to 12 shows that the surviving registration reads the store
    // at each load: level 1 would give 6, 10, 16.
    store.SetInt(game::keys::Level, 12);
    Load(2);
    EXPECT_EQ(world->FindObjectOfType<game::SetEnemyHealths>(), nullptr);
    EXPECT_EQ(EnemyHealths(), (std::vector<std::int32_t>{15, 24, 30}));
}

}  // namespace
}  // namespace hf::test
