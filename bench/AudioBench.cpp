// Sound: mixing one frame (1/60 s) with every effect voice busy (budget: 0.2 ms), and building
// every sound of content/sounds.json at start-up (budget in the browser: 100 ms).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/SoundsFile.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Synth.h"

namespace {

void BM_MixOneFrame32Voices(benchmark::State& state) {
    hf::Mixer mixer;
    hf::SoundRecipe recipe;
    recipe.sustain = 3.0f;
    recipe.noise = 0.3f;
    const hf::SoundId id = mixer.AddClip("long", hf::Synthesize(recipe, hf::kSampleRate));
    const hf::SoundId music = mixer.AddClip("music", hf::Synthesize(recipe, hf::kSampleRate));
    mixer.PlayMusic(music);
    std::vector<std::int16_t> out(2 * hf::kSampleRate / 60);
    std::size_t frames = 0;
    for (auto _ : state) {
        // Keep every voice busy at an uneven pitch (interpolated), restarting the ones that end.
        while (mixer.activeVoices() < hf::Mixer::kEffectVoices + 1) {
            mixer.Play(id, hf::AudioCategory::Effects, 0.5f,
                       1.0f + 0.01f * static_cast<float>(frames % 7), 0.2f);
        }
        mixer.Mix(out.data(), out.size() / 2);
        benchmark::DoNotOptimize(out.data());
        ++frames;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(out.size() / 2));
}
BENCHMARK(BM_MixOneFrame32Voices)->Unit(benchmark::kMicrosecond);

void SynthesizeShipped(benchmark::State& state, bool music) {
    hf::app::SoundsFileResult sounds =
        hf::app::ReadSoundsFile(std::string(HOLDFIRE_CONTENT_DIR) + "/sounds.json");
    if (!music) sounds.music.clear();
    if (music) sounds.effects.clear();
    for (auto _ : state) {
        hf::Mixer mixer;
        hf::app::BuildSounds(sounds, mixer);
        benchmark::DoNotOptimize(mixer.clipCount());
    }
}

void BM_SynthesizeAllEffects(benchmark::State& state) { SynthesizeShipped(state, false); }
void BM_SynthesizeBothMusicLoops(benchmark::State& state) { SynthesizeShipped(state, true); }
BENCHMARK(BM_SynthesizeAllEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SynthesizeBothMusicLoops)->Unit(benchmark::kMillisecond);

}  // namespace
