/*
 * Gives each test a new World wired to the fixture's own store and fake ads, with every
 * single-instance slot reset before and after. The shipped scene list is read once per process and
 * then copied out to the world and to name lookups.
 */
#include "tests/support/GameWorldFixture.h"

#include "app/SceneListFile.h"
#include "game/flow/GameEvents.h"

namespace hf::test {

SceneList GameSceneList() {
    // The shipped scene list itself, so the tests follow the same names and build indexes.
    static const SceneList list = [] {
        auto read = app::ReadSceneListFile(std::string(HOLDFIRE_CONTENT_DIR) + "/scenes.json");
        EXPECT_TRUE(read.problems.empty()) << "content/scenes.json does not load";
        return read.scenes;
    }();
    return list;
}

std::string SceneName(int buildIndex) {
    static const SceneList list = GameSceneList();
    const SceneInfo* s = list.ByIndex(buildIndex);
    return s != nullptr ? s->name : std::string("no scene ") + std::to_string(buildIndex);
}

void GameWorldFixture::SetUp() {
    SingleInstances::ResetAll();
    Services services;
    services.store = &store;
    world = std::make_unique<World>(services);
    world->SetSceneList(GameSceneList());
    world->SetSceneBuilder(&game::BuildScene);
    links().SetAds(&ads);
}

void GameWorldFixture::TearDown() {
    // The world goes first, while the store and ads it points to still exist.
    world.reset();
    SingleInstances::ResetAll();
}

void GameWorldFixture::ExpectGameEventsReleased() {
    for (GameObject* o : world->AllObjects()) {
        // Starts from roots only, skipping objects already destroyed.
        if (!o->destroyed() && o->transform().parent() == nullptr) world->DestroyImmediate(*o);
    }
    const game::GameEvents& events = game::GameEvents::Of(*world);
    EXPECT_TRUE(events.enemyDie.empty());
    EXPECT_TRUE(events.bossDie.empty());
    EXPECT_TRUE(events.shoot.empty());
    EXPECT_TRUE(events.changeWeapon.empty());
    EXPECT_TRUE(events.chestOpened.empty());
}

void GameWorldFixture::StepGameSeconds(double gameSeconds) {
    const double end = world->time().time + gameSeconds;
    // Caps the loop at 100000 frames, about 1667 wall seconds, so a test whose game time stands
    // still ends instead of hanging.
    int guard = 0;
    while (world->time().time < end - 1e-9 && guard++ < 100000) world->Step(1.0f / 60.0f);
}

}  // namespace hf::test
