#pragma once
// Sound and music: the whole audio module in one page.
//
// Every sound is made by our own code at start-up: a SoundRecipe (Synth.h) describes an effect
// as an oscillator or noise under an envelope, with a pitch slide, vibrato, an arpeggio jump and
// two filters; a MusicTrack (MusicPattern.h) sequences instrument recipes from note patterns
// into one seamless loop. Both become mono clips at kSampleRate and are handed to the Mixer.
//
// The Mixer (Mixer.h) holds the clips and a fixed set of voices, allocated once, so playing a
// sound during a frame allocates nothing. Each voice has a category (effects, music,
// interface) whose gain multiplies it, its own gain, pitch (a playback rate) and pan. The sum
// runs through a peak limiter with instant attack, so however many shots overlap the output
// never exceeds the limiter's ceiling. While paused the mixer writes silence and every voice
// keeps its place.
//
// Who pulls samples decides the clock. The headless sim pulls one frame's worth after every
// game frame and writes them to a WAV file (WavFile.h): same seed, same bytes, no device. The
// windowed front ends pull from an OpenAL stream (OpenAlOutput.h, outside the game's reach)
// that keeps a few short buffers queued; without a device it logs one line and plays silently.
//
// The game reaches all of it through AudioService: find a sound by name once, then play it.

#include <cstdint>
#include <string_view>

namespace hf {

inline constexpr int kSampleRate = 44100;

enum class AudioCategory : std::uint8_t { Effects, Music, Interface };
inline constexpr int kAudioCategoryCount = 3;

/// A clip of the mixer; kNoSound plays nothing.
using SoundId = std::int32_t;
inline constexpr SoundId kNoSound = -1;

/// How the game plays sound. Every call is cheap and never allocates.
class AudioService {
public:
    virtual ~AudioService() = default;
    /// The clip made under `name`, or kNoSound (look it up once, not per frame).
    virtual SoundId FindSound(std::string_view name) const = 0;
    /// Plays a clip once. `gain` multiplies its level, `pitch` its playback rate (1 = as made),
    /// `pan` places it from -1 (left) to 1 (right). Out-of-range values are clamped.
    virtual void Play(SoundId sound, AudioCategory category, float gain, float pitch,
                      float pan) = 0;
    /// Loops `sound` as the music, fading out the one before; the same sound again changes
    /// nothing, kNoSound fades the music out.
    virtual void PlayMusic(SoundId sound) = 0;
    /// Multiplies a whole category (0 mutes it), applied at once.
    virtual void SetCategoryGain(AudioCategory category, float gain) = 0;
};

/// The world's audio when nobody installed one: it has no sounds and plays nothing.
class NullAudio final : public AudioService {
public:
    SoundId FindSound(std::string_view) const override { return kNoSound; }
    void Play(SoundId, AudioCategory, float, float, float) override {}
    void PlayMusic(SoundId) override {}
    void SetCategoryGain(AudioCategory, float) override {}
};

}  // namespace hf
