#include <benchmark/benchmark.h>

#include "platform/engine/World.h"

static void BM_Empty(benchmark::State& state) {
    hf::World world;
    for (auto _ : state) world.Step(0.016f);
}
BENCHMARK(BM_Empty);
