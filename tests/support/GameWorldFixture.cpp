#include "tests/support/GameWorldFixture.h"

namespace hf::test {

SceneList GameSceneList() {
    SceneList list;
    list.Add("Loader", "loader");
    for (int n = 1; n <= 120; ++n) list.Add("LEVEL" + std::to_string(n), "level");
    for (int n = 0; n <= 30; ++n) list.Add("NewBossLevel" + std::to_string(n), "boss");
    for (int n = 1; n <= 7; ++n) list.Add("DailyQuest" + std::to_string(n), "daily");
    return list;
}

void GameWorldFixture::SetUp() {
    SingleInstances::ResetAll();
    Log::SetStderrEnabled(false);
    Services services;
    services.store = &store;
    world = std::make_unique<World>(services);
    world->SetSceneList(GameSceneList());
    world->SetSceneBuilder(&game::BuildScene);
    links().SetAds(&ads);
}

void GameWorldFixture::TearDown() {
    world.reset();
    SingleInstances::ResetAll();
}

void GameWorldFixture::StepGameSeconds(double gameSeconds) {
    const double end = world->time().time + gameSeconds;
    int guard = 0;
    while (world->time().time < end - 1e-9 && guard++ < 100000) world->Step(1.0f / 60.0f);
}

}  // namespace hf::test
