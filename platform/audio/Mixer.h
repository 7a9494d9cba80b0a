#pragma once
// The mixer: clips, a fixed set of voices, per-category gain and a peak limiter. See Audio.h.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"

namespace hf {

class Mixer final : public AudioService {
public:
    /// Voices for effects and interface sounds; two more are kept for the music's cross-fade.
    static constexpr int kEffectVoices = 32;
    /// The limiter's ceiling: no output sample is louder than this (full scale is 1).
    static constexpr float kCeiling = 0.89f;

    explicit Mixer(int sampleRate = kSampleRate);

    /// Adds a clip (mono, at the mixer's rate) under `name`, replacing one of the same name.
    /// For start-up: this allocates.
    SoundId AddClip(std::string name, std::vector<float> samples);
    std::size_t clipCount() const { return clips_.size(); }
    const std::vector<float>& clip(SoundId id) const;
    std::string_view clipName(SoundId id) const;

    SoundId FindSound(std::string_view name) const override;
    void Play(SoundId sound, AudioCategory category, float gain, float pitch, float pan) override;
    void PlayMusic(SoundId sound) override;
    void SetCategoryGain(AudioCategory category, float gain) override;
    float categoryGain(AudioCategory category) const;

    /// While paused the output is silent and every voice, the music's too, holds its place.
    void SetPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    /// Writes the next `frames` stereo frames (left, right, left ...), in -kCeiling..kCeiling.
    void Mix(float* stereo, std::size_t frames);
    /// The same as 16-bit samples.
    void Mix(std::int16_t* stereo, std::size_t frames);

    int sampleRate() const { return sampleRate_; }
    int activeVoices() const;
    SoundId music() const { return music_; }

private:
    struct Clip {
        std::string name;
        std::vector<float> samples;
    };
    struct Voice {
        SoundId sound = kNoSound;
        AudioCategory category = AudioCategory::Effects;
        bool loop = false;
        double position = 0.0;
        double step = 1.0;
        float left = 0.0f, right = 0.0f;
        /// Fade level and its change per frame; a fading-out voice stops at 0.
        float fade = 1.0f;
        float fadeStep = 0.0f;
        std::uint64_t started = 0;
    };
    static constexpr std::size_t kChunk = 256;

    Voice* FreeEffectVoice();
    void MixVoice(Voice& v, float* out, std::size_t frames);

    int sampleRate_;
    std::vector<Clip> clips_;
    std::array<Voice, kEffectVoices + 2> voices_{};
    std::array<float, kAudioCategoryCount> categoryGain_{1.0f, 1.0f, 1.0f};
    std::array<float, kChunk * 2> scratch_{};
    SoundId music_ = kNoSound;
    std::uint64_t playCount_ = 0;
    float limiterGain_ = 1.0f;
    float limiterRelease_;
    float fadeFrames_;
    bool paused_ = false;
};

}  // namespace hf
