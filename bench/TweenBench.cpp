// Tweens: one frame of 1,000 running tweens (budget: under 50 microseconds for the moves).

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/World.h"
#include "platform/tween/TweenWorld.h"
#include "platform/tween/Tweens.h"

namespace {

/// 1,000 objects, each with an endless back-and-forth tween made by `make`.
template <class Make>
void TweenFrame(benchmark::State& state, Make make) {
    hf::World world;
    for (int i = 0; i < 1000; ++i) {
        hf::Transform& t = world.CreateObject("o").transform();
        // The position is set before `make` runs because the path maker reads it to build its
        // points.
        t.SetPosition(hf::Vec3(static_cast<float>(i), 0.0f, 0.0f));
        make(t, i).SetLoops(-1, hf::LoopType::Yoyo);
    }
    world.Step(1.0f / 60.0f);  // every tween has started
    hf::TweenWorld& tweens = world.Module<hf::TweenWorld>();
    // Only FrameUpdate is timed, so creating the objects and the first step stay outside the
    // measurement. The endless loops keep all 1,000 tweens running however many iterations the
    // library picks.
    for (auto _ : state) tweens.FrameUpdate(world);
    // One item is one tween in one frame, so 50 iterations report 50,000 items and the rate reads
    // as tweens per second.
    state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_TweenFrame1000Moves(benchmark::State& state) {
    TweenFrame(state, [](hf::Transform& t, int i) {
        return hf::Tweens::Move(t, hf::Vec3(0.0f, 1.0f, static_cast<float>(i)), 2.0f)
            .SetEase(hf::Ease::InOutQuad);
    });
}
BENCHMARK(BM_TweenFrame1000Moves)->Unit(benchmark::kMicrosecond);

void BM_TweenFrame1000Paths(benchmark::State& state) {
    TweenFrame(state, [](hf::Transform& t, int) {
        const hf::Vec3 p = t.position();
        // The points are offsets from the object's own start, so every path has the same shape
        // wherever its object stands.
        std::vector<hf::Vec3> points = {p + hf::Vec3(0, 0, 2), p + hf::Vec3(2, 0, 4),
                                        p + hf::Vec3(0, 1, 6), p + hf::Vec3(-2, 0, 8)};
        return hf::Tweens::Path(t, std::move(points), 30.0f, hf::PathType::CatmullRom, 10)
            .SetEase(hf::Ease::Linear);
    });
}
BENCHMARK(BM_TweenFrame1000Paths)->Unit(benchmark::kMicrosecond);

}  // namespace
