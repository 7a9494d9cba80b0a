/*
 * Mixes clips into interleaved stereo. Play and PlayMusic only set up entries of the voice array;
 * Mix then advances those voices, sums them and passes the sum through the limiter. The first
 * kEffectVoices entries serve one-shots and the last two serve music, so a burst of effects cannot
 * steal a music voice. Sound ids are indices into a clip list that only grows, so an id stays
 * valid for the mixer's life.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace hf {

namespace {

/// Headroom before the limiter: one loud effect alone passes untouched.
constexpr float kMasterGain = 0.5f;
constexpr float kMusicFadeSeconds = 0.4f;
constexpr float kLimiterReleaseSeconds = 0.08f;

// Needed before each clamp, because a NaN passes through std::clamp unchanged and would spread
// into the output.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

// At 44100 Hz the release covers about 1/3528 of the remaining gap per frame, and a music fade
// lasts 17640 frames.
Mixer::Mixer(int sampleRate)
    : sampleRate_(std::clamp(sampleRate, 8000, 192000)),
      limiterRelease_(1.0f -
                      std::exp(-1.0f / (kLimiterReleaseSeconds * static_cast<float>(sampleRate_)))),
      fadeFrames_(kMusicFadeSeconds * static_cast<float>(sampleRate_)) {}

SoundId Mixer::AddClip(std::string name, std::vector<float> samples) {
    const SoundId existing = FindSound(name);
    if (existing != kNoSound) {
        // A voice may be playing the old clip: it starts over on the new one.
        for (Voice& v : voices_) {
            // MixVoice takes off only one clip length when a loop wraps, so a position kept from a
            // longer clip could index past the new one.
            if (v.sound == existing) v.position = 0.0;
        }
        // Replacing the samples in place keeps the id, so callers that looked the sound up earlier
        // get the new clip.
        clips_[existing].samples = std::move(samples);
        return existing;
    }
    clips_.push_back({std::move(name), std::move(samples)});
    return static_cast<SoundId>(clips_.size() - 1);
}

const std::vector<float>& Mixer::clip(SoundId id) const {
    static const std::vector<float> none;
    return id >= 0 && static_cast<std::size_t>(id) < clips_.size() ? clips_[id].samples : none;
}

std::string_view Mixer::clipName(SoundId id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= clips_.size()) return {};
    return clips_[id].name;
}

SoundId Mixer::FindSound(std::string_view name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == name) return static_cast<SoundId>(i);
    }
    return kNoSound;
}

Mixer::Voice* Mixer::FreeEffectVoice() {
    Voice* oldest = &voices_[0];
    for (int i = 0; i < kEffectVoices; ++i) {
        Voice& v = voices_[i];
        if (v.sound == kNoSound) return &v;
        if (v.started < oldest->started) oldest = &v;
    }
    // Every voice busy: the sound that started first gives way, it has had its moment.
    return oldest;
}

void Mixer::Play(SoundId sound, AudioCategory category, float gain, float pitch, float pan) {
    if (sound < 0 || static_cast<std::size_t>(sound) >= clips_.size()) return;
    if (clips_[sound].samples.empty()) return;
    // One-shots never use the Music category, so the music gain affects only the looping voices.
    if (category == AudioCategory::Music) category = AudioCategory::Effects;
    Voice& v = *FreeEffectVoice();
    const float p = std::clamp(Finite(pan, 0.0f), -1.0f, 1.0f);
    const float g = std::clamp(Finite(gain, 0.0f), 0.0f, 4.0f);
    // Equal-power pan: a sound keeps its loudness as it moves across.
    const float angle = (p + 1.0f) * 0.25f * 3.14159265f;
    v = Voice{};
    v.sound = sound;
    v.category = category;
    v.step = static_cast<double>(std::clamp(Finite(pitch, 1.0f), 0.125f, 8.0f));
    // The factor of root two makes the centre neutral: pan 0 gives an angle of pi/4 and 0.7071 *
    // 1.4142 = 1 on both sides. Hard left gives 1.414 and 0.
    v.left = g * std::cos(angle) * 1.41421356f;
    v.right = g * std::sin(angle) * 1.41421356f;
    // A running count rather than a time, so FreeEffectVoice can order even sounds started within
    // the same frame.
    v.started = ++playCount_;
}

void Mixer::PlayMusic(SoundId sound) {
    if (sound != kNoSound && (sound < 0 || static_cast<std::size_t>(sound) >= clips_.size())) {
        sound = kNoSound;
    }
    if (sound == music_) return;
    music_ = sound;
    Voice* spare = nullptr;
    for (int i = kEffectVoices; i < kEffectVoices + 2; ++i) {
        Voice& v = voices_[i];
        // A voice that is steady or fading in turns to fade out from its present level. One
        // already fading out is taken as the spare only if no free voice turns up, so a third
        // track started during a cross-fade cuts off the oldest.
        if (v.sound != kNoSound && v.fadeStep >= 0.0f) {
            v.fadeStep = -1.0f / fadeFrames_;
        } else if (v.sound == kNoSound || spare == nullptr) {
            spare = &v;
        }
    }
    if (sound == kNoSound || clips_[sound].samples.empty()) return;
    if (spare == nullptr) spare = &voices_[kEffectVoices];
    *spare = Voice{};
    spare->sound = sound;
    spare->category = AudioCategory::Music;
    spare->loop = true;
    spare->left = spare->right = 1.0f;
    spare->fade = 0.0f;
    spare->fadeStep = 1.0f / fadeFrames_;
}

void Mixer::SetCategoryGain(AudioCategory category, float gain) {
    const auto i = static_cast<std::size_t>(category);
    if (i < categoryGain_.size()) categoryGain_[i] = std::clamp(Finite(gain, 0.0f), 0.0f, 4.0f);
}

float Mixer::categoryGain(AudioCategory category) const {
    const auto i = static_cast<std::size_t>(category);
    return i < categoryGain_.size() ? categoryGain_[i] : 0.0f;
}

int Mixer::activeVoices() const {
    int n = 0;
    for (const Voice& v : voices_) n += v.sound != kNoSound ? 1 : 0;
    return n;
}

void Mixer::MixVoice(Voice& v, float* out, std::size_t frames) {
    const std::vector<float>& samples = clips_[v.sound].samples;
    if (samples.empty()) {
        // Its clip was replaced by an empty one while it played.
        v.sound = kNoSound;
        return;
    }
    const double size = static_cast<double>(samples.size());
    const float category = categoryGain_[static_cast<std::size_t>(v.category)];
    const float left = v.left * category, right = v.right * category;
    for (std::size_t f = 0; f < frames; ++f) {
        if (v.position >= size) {
            if (!v.loop) {
                v.sound = kNoSound;
                return;
            }
            // Subtracting the size instead of resetting to 0 keeps the fractional overshoot, so
            // the loop does not drift.
            v.position -= size;
        }
        const auto i = static_cast<std::size_t>(v.position);
        const auto frac = static_cast<float>(v.position - static_cast<double>(i));
        // Position 2.25 reads three quarters of sample 2 and one quarter of sample 3. Past the
        // last sample a loop blends into its first, while a one-shot repeats its last.
        const std::size_t next = i + 1 < samples.size() ? i + 1 : (v.loop ? 0 : i);
        float s = samples[i] + (samples[next] - samples[i]) * frac;
        if (v.fadeStep != 0.0f) {
            v.fade += v.fadeStep;
            if (v.fade >= 1.0f) {
                v.fade = 1.0f;
                // A step of 0 marks the voice as steady, which PlayMusic still counts as not
                // fading out.
                v.fadeStep = 0.0f;
            } else if (v.fade <= 0.0f) {
                v.sound = kNoSound;
                return;
            }
        }
        s *= v.fade;
        out[2 * f] += s * left;
        out[2 * f + 1] += s * right;
        v.position += v.step;
    }
}

void Mixer::Mix(float* stereo, std::size_t frames) {
    std::fill(stereo, stereo + 2 * frames, 0.0f);
    // Returning after the fill gives silence, and since neither voices nor limiter advance,
    // playback resumes where it stopped.
    if (paused_) return;
    for (Voice& v : voices_) {
        if (v.sound != kNoSound) MixVoice(v, stereo, frames);
    }
    // The limiter follows the louder side at once and lets go slowly, so a burst of shots is
    // held under the ceiling without pumping between them.
    for (std::size_t f = 0; f < frames; ++f) {
        float& l = stereo[2 * f];
        float& r = stereo[2 * f + 1];
        l *= kMasterGain;
        r *= kMasterGain;
        // Both sides share one gain, so limiting does not shift the stereo image. A summed peak of
        // 3.56 becomes 1.78 after the master gain, the target is 0.5, and the output lands on
        // 0.89.
        const float peak = std::max(std::fabs(l), std::fabs(r));
        const float target = peak > kCeiling ? kCeiling / peak : 1.0f;
        if (target < limiterGain_) {
            limiterGain_ = target;
        } else {
            limiterGain_ += (target - limiterGain_) * limiterRelease_;
        }
        // The gain never exceeds the target, so this clamp only catches rounding.
        l = std::clamp(l * limiterGain_, -kCeiling, kCeiling);
        r = std::clamp(r * limiterGain_, -kCeiling, kCeiling);
    }
}

void Mixer::Mix(std::int16_t* stereo, std::size_t frames) {
    while (frames > 0) {
        // The scratch buffer holds kChunk frames, so longer requests go through in pieces without
        // allocating; voices and limiter carry over between them.
        const std::size_t n = std::min(frames, kChunk);
        Mix(scratch_.data(), n);
        for (std::size_t i = 0; i < 2 * n; ++i) {
            const float s = scratch_[i] * 32767.0f;
            // Rounds to nearest, since the cast alone would truncate toward zero. The ceiling
            // keeps the result within about 29163, so it fits 16 bits.
            stereo[i] = static_cast<std::int16_t>(s + (s >= 0.0f ? 0.5f : -0.5f));
        }
        stereo += 2 * n;
        frames -= n;
    }
}

}  // namespace hf
