// Prefabs by name: the registry's rules, every name the shipped content and scene assembly ask for
// registered in the programs (the linker keeps the prefab files), and a level's enemy kinds built
// by whatever prefab the data names.

#include "game/scenes/PrefabRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/LevelFiles.h"
#include "app/SceneListFile.h"
#include "game/scenes/LevelBuild.h"
#include "game/scenes/SceneBuilder.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "tests/support/GameWorldFixture.h"

namespace hf::game {
namespace {

// A shape of the tests' own, so these cases leave the game's tables alone.
using CountingPrefab = void(int&);

TEST(PrefabRegistryTest, NamesAreFoundRefusedTwiceAndUnknownOnesBuildNothing) {
    using Registry = PrefabRegistry<CountingPrefab>;
    LogCapture log;
    EXPECT_TRUE(Registry::Register("Twice", [](int& n) { n += 2; }));
    EXPECT_TRUE(Registry::Register("Once", [](int& n) { n += 1; }));
    // The second builder under a taken name is refused and the first keeps the name.
    EXPECT_FALSE(Registry::Register("Twice", [](int& n) { n += 100; }));
    EXPECT_TRUE(log.Contains("'Twice' is registered twice"));
    EXPECT_FALSE(Registry::Register("Empty", nullptr));
    EXPECT_EQ(Registry::Names(), (std::vector<std::string>{"Once", "Twice"}));

    int built = 0;
    EXPECT_TRUE(Registry::Build("Twice", built));
    EXPECT_EQ(built, 2);
    ASSERT_NE(Registry::Find("Once"), nullptr);
    EXPECT_EQ(Registry::Find("Empty"), nullptr);

    log.Clear();
    EXPECT_FALSE(Registry::Build("Thrice", built));
    EXPECT_EQ(built, 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("no prefab 'Thrice'"));
    EXPECT_TRUE(log.Contains("known: Once, Twice"));
}

TEST(PrefabRegistryTest, EveryNameTheShippedContentAndSceneAssemblyUseIsRegistered) {
    auto list = app::ReadSceneListFile(std::string(HOLDFIRE_CONTENT_DIR) + "/scenes.json");
    ASSERT_TRUE(list.ok());
    app::LevelFolderResult read = app::ReadLevelFolder(HOLDFIRE_CONTENT_DIR, list.scenes);
    ASSERT_TRUE(read.problems.empty()) << read.problems[0];
    std::set<std::string> enemyKinds;
    std::set<std::string> bossKinds;
    for (const LevelData& level : read.levels) {
        if (level.normal) {
            for (const EnemyData& e : level.normal->enemies) enemyKinds.insert(e.kind);
        }
        if (level.boss) bossKinds.insert(level.boss->kind);
    }
    EXPECT_FALSE(enemyKinds.empty());
    EXPECT_FALSE(bossKinds.empty());
    for (const std::string& kind : enemyKinds) {
        EXPECT_NE(PrefabRegistry<EnemyPrefab>::Find(kind), nullptr) << "enemy kind " << kind;
    }
    for (const std::string& kind : bossKinds) {
        EXPECT_NE(PrefabRegistry<BossPrefab>::Find(kind), nullptr) << "boss kind " << kind;
    }
    for (std::string_view part : kLevelPartPrefabs) {
        EXPECT_NE(PrefabRegistry<LevelPartPrefab>::Find(part), nullptr) << part;
    }
    EXPECT_NE(PrefabRegistry<LevelPartPrefab>::Find(kPlayerPrefab), nullptr);
    EXPECT_NE(PrefabRegistry<WallPrefab>::Find(kWallPrefab), nullptr);
    EXPECT_NE(PrefabRegistry<ScenePrefab>::Find(kLoaderPrefab), nullptr);
}

// An enemy kind that lives only in this file: what a new kind's prefab file does.
void BuildTarget(World& world, LevelBuild&, const EnemyData& data) {
    world.CreateObject("Target" + std::to_string(data.id)).SetTag("Enemy");
}
[[maybe_unused]] const bool targetRegistered =
    PrefabRegistry<EnemyPrefab>::Register("TestTarget", &BuildTarget);

class LevelKindsTest : public test::GameWorldFixture {};

TEST_F(LevelKindsTest, EachEnemyIsBuiltByTheKindItsDataNamesAndAnUnknownKindIsLeftOut) {
    struct Case {
        const char* kind;
        const char* builtObject;  // the middle enemy's object, or null when none is built
    };
    const Case cases[] = {
        {"Enemy", "Enemy1"},
        {"TestTarget", "Target1"},
        {"Sniper", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TearDown();
        SetUp();
        LevelData level;
        level.scene = "LEVEL1";
        level.normal = DefaultNormalLevel();
        level.normal->enemies[1].kind = c.kind;
        world->Module<LevelLibrary>().Add(level);
        LogCapture log;
        ASSERT_TRUE(world->LoadScene("LEVEL1"));
        // The stages before and after are built whatever the middle one is.
        EXPECT_NE(world->Find("Enemy0"), nullptr);
        EXPECT_NE(world->Find("Enemy2"), nullptr);
        EXPECT_NE(world->Find("Player"), nullptr);
        if (c.builtObject != nullptr) {
            EXPECT_NE(world->Find(c.builtObject), nullptr);
            EXPECT_EQ(log.Count("no prefab"), 0);
        } else {
            EXPECT_EQ(world->Find("Enemy1"), nullptr);
            EXPECT_EQ(log.Count("no prefab 'Sniper'"), 1);
        }
    }
}

}  // namespace
}  // namespace hf::game
