// The level's chest key is offered only in key scenes, after a fresh load, below three keys.

#include <gtest/gtest.h>

#include "game/economy/InstantiateKey.h"
#include "game/flow/Keys.h"
#include "tests/support/GameWorldFixture.h"

namespace hf::game {
namespace {

// Builds its own world and store for each case, so that no scene, key count or single instance
// carries over from one row to the next.
TEST(InstantiateKeyTest, SpawnsUnderItsPointOnlyWhenAKeyIsOffered) {
    struct Case {
        const char* scene;
        bool fresh;  // "KeySceneControl" 1: the level was loaded by the level manager
        int chestKeys;
        bool spawns;
    };
    // With a fresh load, 2 keys still give a spawn and 3 do not. The last row has the same values
    // as the first and differs only in the scene name, which lacks the underscore.
    const Case cases[] = {
        {"LEVEL_7", true, 0, true},   {"LEVEL_7", true, 2, true}, {"LEVEL_7", true, 3, false},
        {"LEVEL_7", false, 0, false}, {"LEVEL7", true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << c.fresh << c.chestKeys);
        SingleInstances::ResetAll();
        test::TestStore store;
        Services services;
        services.store = &store;
        World world(services);
        SceneList list;
        list.Add(c.scene, "empty");
        world.SetSceneList(list);
        world.LoadScene(0);
        // Written after the load, so nothing stored during loading can replace it.
        if (c.fresh) store.SetInt(keys::KeySceneControl, 1);
        store.SetInt(keys::ChestKeys, c.chestKeys);

        GameObject& point = world.CreateObject("Point");
        auto& spawner = world.CreateObject("Spawner").AddComponent<InstantiateKey>();
        spawner.spawnPoint = &point.transform();
        GameObject* key = spawner.InstantiateNewKey();
        EXPECT_EQ(key != nullptr, c.spawns);
        if (key != nullptr) {
            EXPECT_EQ(key->transform().parent(), &point.transform());
        }
    }
    // Clears what the last pass registered, since its world is already gone.
    SingleInstances::ResetAll();
}

}  // namespace
}  // namespace hf::game
