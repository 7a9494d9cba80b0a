#pragma once
// The effect synthesizer: one SoundRecipe in, one mono clip at kSampleRate out. See Audio.h.

#include <cstdint>
#include <vector>

namespace hf {

enum class Waveform : std::uint8_t { Square, Saw, Triangle, Sine, Noise };

/// One effect. Times in seconds, frequencies in Hz; Synthesize clamps every field into range.
struct SoundRecipe {
    Waveform wave = Waveform::Square;
    float frequency = 440.0f;
    /// Pitch sweep in octaves per second (negative falls), and its own change per second.
    float slide = 0.0f;
    float slideChange = 0.0f;
    /// Pulse width of the square wave (0.5 is an even square).
    float duty = 0.5f;
    /// Envelope: rise, hold at full level, fall to silence; `punch` lifts the start of the hold.
    float attack = 0.002f;
    float sustain = 0.05f;
    float decay = 0.1f;
    float punch = 0.0f;
    /// Vibrato depth in semitones and rate in Hz.
    float vibratoDepth = 0.0f;
    float vibratoRate = 0.0f;
    /// A pitch jump of `arpeggio` semitones after `arpeggioAt` seconds (0: none).
    float arpeggio = 0.0f;
    float arpeggioAt = 0.0f;
    /// White noise mixed over the wave, 0 to 1.
    float noise = 0.0f;
    /// One-pole filters; 0 leaves the sound unfiltered.
    float lowPass = 0.0f;
    float highPass = 0.0f;
    /// Peak level, 0 to 1.
    float volume = 0.5f;
    /// Seeds the noise, so a recipe always makes the same clip.
    std::uint32_t seed = 1;

    /// Seconds the clip lasts.
    float Length() const;
};

/// The clip of `recipe` (mono floats in -1..1), at most 4 seconds long.
std::vector<float> Synthesize(const SoundRecipe& recipe, int sampleRate);

/// Adds the clip of `recipe` at `frequency` into `out` from `start`, wrapping past the end (a
/// loop's tail sounds over its beginning). Music notes use this; `hold` replaces the recipe's
/// sustain.
void SynthesizeInto(const SoundRecipe& recipe, float frequency, float hold, float gain,
                    int sampleRate, std::vector<float>& out, std::size_t start);

}  // namespace hf
