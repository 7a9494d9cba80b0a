/*
 * Turns a recipe into samples: an oscillator with a moving pitch, optional added noise, a low-pass
 * and a high-pass filter, then an envelope and the volume. Synthesize and SynthesizeInto both
 * clamp the recipe first, because Render divides and allocates nothing itself but relies on fields
 * in range. Render hands each sample to a callback, so one caller can fill a new clip while the
 * other adds into an existing loop. No state outlives a call, so equal arguments give equal
 * samples.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace hf {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kMaxSeconds = 4.0f;
constexpr std::size_t kControlSamples = 32;

// NaN and both infinities give `lo`. Without the test a NaN would pass through std::max and
// std::min, since every comparison with it is false.
float Clamp(float v, float lo, float hi) {
    if (!std::isfinite(v)) return lo;
    return std::min(std::max(v, lo), hi);
}

// Limits each field on its own. Attack, sustain and decay may still add up to 12 seconds, so
// Length and Render cap their sum again.
SoundRecipe Clamped(const SoundRecipe& r) {
    SoundRecipe c = r;
    c.frequency = Clamp(r.frequency, 10.0f, 20000.0f);
    c.slide = Clamp(r.slide, -40.0f, 40.0f);
    c.slideChange = Clamp(r.slideChange, -400.0f, 400.0f);
    c.duty = Clamp(r.duty, 0.05f, 0.95f);
    c.attack = Clamp(r.attack, 0.0f, kMaxSeconds);
    c.sustain = Clamp(r.sustain, 0.0f, kMaxSeconds);
    c.decay = Clamp(r.decay, 0.0f, kMaxSeconds);
    c.punch = Clamp(r.punch, 0.0f, 1.0f);
    c.vibratoDepth = Clamp(r.vibratoDepth, 0.0f, 24.0f);
    c.vibratoRate = Clamp(r.vibratoRate, 0.0f, 100.0f);
    c.arpeggio = Clamp(r.arpeggio, -48.0f, 48.0f);
    c.arpeggioAt = Clamp(r.arpeggioAt, 0.0f, kMaxSeconds);
    c.noise = Clamp(r.noise, 0.0f, 1.0f);
    c.lowPass = Clamp(r.lowPass, 0.0f, 20000.0f);
    c.highPass = Clamp(r.highPass, 0.0f, 20000.0f);
    c.volume = Clamp(r.volume, 0.0f, 1.0f);
    return c;
}

/// A small deterministic noise source (xorshift), so clips never depend on the game's random.
struct Noise {
    // Must not be zero: xorshift would then stay at zero for good, which is why Render turns seed
    // 0 into 1.
    std::uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Keeps the top 24 bits, which a float holds exactly. They scale to 0 up to just under 2,
        // so the result lies in -1 up to just under 1.
        return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
};

/// One-pole coefficient for a cutoff at `hz`.
float OnePole(float hz, int sampleRate) {
    // The share of the remaining distance the filter covers per sample: 0 at 0 Hz, nearing 1 for
    // high cutoffs. At 44100 samples a second, 1000 Hz gives about 0.13.
    return 1.0f - std::exp(-2.0f * kPi * hz / static_cast<float>(sampleRate));
}

/// Renders `r` (already clamped) at `frequency`, calling `emit(index, sample)` per sample.
template <class Emit>
void Render(const SoundRecipe& r, float frequency, int sampleRate, Emit emit) {
    const float rate = static_cast<float>(sampleRate);
    const float length = std::min(r.attack + r.sustain + r.decay, kMaxSeconds);
    const auto count = static_cast<std::size_t>(length * rate);
    Noise noise{r.seed == 0 ? 1u : r.seed};
    // A coefficient of 1 makes `low` follow the wave exactly, which is how a cutoff of 0 means no
    // filter.
    const float lowK = r.lowPass > 0.0f ? OnePole(r.lowPass, sampleRate) : 1.0f;
    // Never below 20 Hz: an uneven square would otherwise carry a DC offset into the mix.
    const float highK = OnePole(std::max(r.highPass, 20.0f), sampleRate);
    float low = 0.0f, highBase = 0.0f;
    double phase = 0.0;
    float heldNoise = 0.0f;
    float hz = frequency;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        // The pitch moves at a control rate (every kControlSamples, under a millisecond): the
        // ear hears no steps, and start-up spends its time on the waves, not on exponentials.
        if (i % kControlSamples == 0) {
            // Octaves of slide so far (the slide itself drifting by slideChange).
            const float octaves = r.slide * t + 0.5f * r.slideChange * t * t;
            // With slide 1 and slideChange 2, t = 0.5 gives 0.5 + 0.25 = 0.75 octaves, so 9
            // semitones; 440 Hz becomes about 740 Hz.
            float semis = 12.0f * octaves;
            if (r.vibratoDepth > 0.0f) {
                semis += r.vibratoDepth * std::sin(2.0f * kPi * r.vibratoRate * t);
            }
            if (r.arpeggioAt > 0.0f && t >= r.arpeggioAt) semis += r.arpeggio;
            // The upper limit stays under half the sample rate, so the phase moves less than half
            // a cycle per sample and the noise case below cannot step over a half.
            hz = Clamp(frequency * std::exp2(semis / 12.0f), 10.0f, rate * 0.45f);
        }
        const double before = phase;
        phase += static_cast<double>(hz / rate);
        // Keeps the phase in 0 up to 1. It is a double so that small steps add up without audible
        // drift over a long clip.
        phase -= std::floor(phase);
        const auto p = static_cast<float>(phase);
        float wave = 0.0f;
        switch (r.wave) {
            case Waveform::Square: wave = p < r.duty ? 0.8f : -0.8f; break;
            case Waveform::Saw: wave = 1.0f - 2.0f * p; break;
            case Waveform::Triangle: wave = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p; break;
            case Waveform::Sine: wave = std::sin(2.0f * kPi * p); break;
            case Waveform::Noise:
                // Noise pitched by the oscillator: a new value each cycle half.
                if (phase < before || (before < 0.5 && phase >= 0.5)) heldNoise = noise.Next();
                wave = heldNoise;
                break;
        }
        if (r.noise > 0.0f) wave = wave * (1.0f - r.noise) + noise.Next() * r.noise;
        low += lowK * (wave - low);
        // `highBase` follows the slow part of the signal; taking it away leaves what lies above
        // the cutoff.
        highBase += highK * (low - highBase);
        const float filtered = low - highBase;

        float env = 0.0f;
        if (t < r.attack) {
            env = t / r.attack;
        } else if (t < r.attack + r.sustain) {
            const float into = r.sustain > 0.0f ? (t - r.attack) / r.sustain : 1.0f;
            // Punch fades over the hold: with punch 0.5 the level starts at 1.5 and reaches 1 as
            // the decay begins. The final clamp cuts any sample this lifts past full scale.
            env = 1.0f + r.punch * (1.0f - into);
        } else {
            const float into = r.decay > 0.0f ? (t - r.attack - r.sustain) / r.decay : 1.0f;
            // A squared fall, quick at first: halfway through the decay the level is 0.25.
            env = (1.0f - into) * (1.0f - into);
        }
        emit(i, Clamp(filtered * env * r.volume, -1.0f, 1.0f));
    }
}

}  // namespace

float SoundRecipe::Length() const {
    const SoundRecipe c = Clamped(*this);
    return std::min(c.attack + c.sustain + c.decay, kMaxSeconds);
}

std::vector<float> Synthesize(const SoundRecipe& recipe, int sampleRate) {
    const SoundRecipe r = Clamped(recipe);
    // Clamping twice changes nothing, so Length yields the same duration that Render works out and
    // the sizes agree.
    std::vector<float> out(static_cast<std::size_t>(r.Length() * static_cast<float>(sampleRate)));
    Render(r, r.frequency, sampleRate, [&out](std::size_t i, float s) {
        if (i < out.size()) out[i] = s;
    });
    return out;
}

void SynthesizeInto(const SoundRecipe& recipe, float frequency, float hold, float gain,
                    int sampleRate, std::vector<float>& out, std::size_t start) {
    if (out.empty()) return;
    SoundRecipe r = recipe;
    // `hold` goes in before the clamp, so it is limited to 0 to 4 seconds like any sustain.
    r.sustain = hold;
    r = Clamped(r);
    const std::size_t size = out.size();
    // Adds rather than assigns, so notes can overlap. In a loop of 1000 samples, a note started at
    // 900 puts its sample 150 at (900 + 150) % 1000 = 50. The sum is not limited here.
    Render(r, Clamp(frequency, 10.0f, 20000.0f), sampleRate,
           [&](std::size_t i, float s) { out[(start + i) % size] += s * gain; });
}

}  // namespace hf
