// Engine core: the frame loop over many behaviours, and scene build and teardown.

#include <benchmark/benchmark.h>

#include "platform/engine/World.h"

namespace {

// A small behaviour: moves its object a little every frame.
struct Drifter : hf::Behaviour {
    float speed = 1.0f;
    void Update() override {
        hf::Vec3 p = transform().localPosition();
        p.x += speed * time().deltaTime;
        transform().SetLocalPosition(p);
    }
};

void BM_EngineFrame1000Behaviours(benchmark::State& state) {
    hf::World world;
    for (int i = 0; i < 1000; ++i) world.CreateObject("o").AddComponent<Drifter>();
    world.Step(0.016f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_EngineFrame1000Behaviours)->Unit(benchmark::kMicrosecond);

void BM_EngineScene200CreateDestroy(benchmark::State& state) {
    hf::World world;
    hf::SceneList list;
    list.Add("a", "level");
    list.Add("b", "level");
    world.SetSceneList(list);
    world.SetSceneBuilder([](hf::World& w, const hf::SceneInfo&) {
        // 20 roots of 10 objects, like a level's props and their parts.
        for (int r = 0; r < 20; ++r) {
            hf::GameObject& root = w.CreateObject("root");
            for (int c = 0; c < 9; ++c) {
                w.CreateObject("part", &root.transform()).AddComponent<Drifter>();
            }
        }
    });
    int next = 0;
    for (auto _ : state) {
        world.LoadScene(next);  // unloads the previous 200 objects, builds 200 new ones
        next ^= 1;
        world.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_EngineScene200CreateDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
