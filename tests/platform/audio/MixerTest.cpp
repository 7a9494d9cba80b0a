/*
 * Checks the path from a sound recipe or a line of note text to the samples that reach the output.
 * Synthesize and RenderMusic make mono clips, AddClip turns a clip into a SoundId, and Play or
 * PlayMusic starts a voice on that id. Mix then adds the voices into interleaved stereo and moves
 * them forward. Time passes only as frames are pulled, so the tests control it by how many frames
 * they ask for, and mostly judge the result by its peak.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/MusicPattern.h"
#include "platform/audio/Synth.h"

namespace hf {
namespace {

// Sample frames in a sixtieth of a second. The division is between integers, so a remainder would
// be dropped.
constexpr std::size_t kFrame = kSampleRate / 60;

/// A loud, punchy shot: the worst case for the limiter.
SoundRecipe Shot() {
    SoundRecipe r;
    r.wave = Waveform::Square;
    r.frequency = 300.0f;
    r.attack = 0.0f;
    r.sustain = 0.05f;
    r.decay = 0.2f;
    r.punch = 1.0f;
    r.volume = 1.0f;
    return r;
}

// Largest magnitude in the buffer, 0 for an empty one. A NaN sample would slip through, because
// std::max keeps the old peak when the comparison with NaN is false; tests about bad values
// therefore check isfinite on each sample.
float Peak(const std::vector<float>& v) {
    float peak = 0.0f;
    for (float s : v) peak = std::max(peak, std::fabs(s));
    return peak;
}

// Pulls the next stretch of output, two floats per frame with left before right. Each call also
// advances the voices, so some tests call it only to let time pass and drop the result.
std::vector<float> MixFrames(Mixer& mixer, std::size_t frames) {
    std::vector<float> out(2 * frames);
    mixer.Mix(out.data(), frames);
    return out;
}

// One shot sets the reference: clearly audible yet below the ceiling. The burst then shows that
// the limiter holds the sum down without making it quiet.
TEST(Mixer, ThirtyShotsAtOnceStayUnderTheCeilingAndOneShotIsUntouched) {
    Mixer one;
    const SoundId shot = one.AddClip("shot", Synthesize(Shot(), kSampleRate));
    one.Play(shot, AudioCategory::Effects, 1.0f, 1.0f, 0.0f);
    const float single = Peak(MixFrames(one, 4 * kFrame));
    EXPECT_GT(single, 0.3f);
    EXPECT_LT(single, Mixer::kCeiling);

    Mixer burst;
    const SoundId loud = burst.AddClip("shot", Synthesize(Shot(), kSampleRate));
    std::vector<float> all;
    // Thirty shots, several per frame, the voices overlapping and then stolen.
    for (int frame = 0; frame < 10; ++frame) {
        // Three plays in each of ten frames make thirty, each asked for at four times the volume
        // of the single shot, so the plain sum would go far past the ceiling.
        for (int i = 0; i < 3; ++i) burst.Play(loud, AudioCategory::Effects, 4.0f, 1.0f, 0.0f);
        const std::vector<float> part = MixFrames(burst, kFrame);
        all.insert(all.end(), part.begin(), part.end());
    }
    EXPECT_LE(Peak(all), Mixer::kCeiling);
    // The lower bound catches a limiter that meets the ceiling by turning everything down too far.
    EXPECT_GT(Peak(all), 0.8f * Mixer::kCeiling);

    std::vector<std::int16_t> pcm(2 * kFrame);
    for (int i = 0; i < 30; ++i) burst.Play(loud, AudioCategory::Effects, 4.0f, 1.0f, 0.0f);
    burst.Mix(pcm.data(), kFrame);
    // The 16-bit overload must stay off full scale as well. The magnitude is taken as an int, so a
    // sample of -32768 counts as 32768 and fails too.
    for (std::int16_t s : pcm) ASSERT_LT(std::abs(static_cast<int>(s)), 32767);
}

TEST(Mixer, MutedCategoryIsSilentWhileTheOthersPlay) {
    struct Case {
        AudioCategory muted;
        AudioCategory played;
        bool heard;
    };
    const Case cases[] = {
        {AudioCategory::Effects, AudioCategory::Effects, false},
        {AudioCategory::Effects, AudioCategory::Interface, true},
        {AudioCategory::Interface, AudioCategory::Interface, false},
        {AudioCategory::Music, AudioCategory::Effects, true},
    };
    for (const Case& c : cases) {
        // A new mixer for each case, so a category muted in one case cannot silence the next.
        Mixer mixer;
        const SoundId shot = mixer.AddClip("shot", Synthesize(Shot(), kSampleRate));
        mixer.SetCategoryGain(c.muted, 0.0f);
        mixer.Play(shot, c.played, 1.0f, 1.0f, 0.0f);
        EXPECT_EQ(Peak(MixFrames(mixer, kFrame)) > 0.0f, c.heard)
            << static_cast<int>(c.muted) << " muted, " << static_cast<int>(c.played) << " played";
    }
    Mixer mixer;
    const SoundId loop = mixer.AddClip("loop", std::vector<float>(kSampleRate, 0.5f));
    mixer.SetCategoryGain(AudioCategory::Music, 0.0f);
    // Music starts through PlayMusic and not Play, so its muting needs its own check. The clip is
    // a constant 0.5, so any leak would show in the peak.
    mixer.PlayMusic(loop);
    EXPECT_EQ(Peak(MixFrames(mixer, kSampleRate)), 0.0f);
}

// Two mixers play the same clip, and only one is paused along the way. Their second frames of
// sound must be equal sample by sample.
TEST(Mixer, PausedOutputIsSilentAndTheSoundResumesWhereItStopped) {
    Mixer paused, straight;
    std::vector<float> ramp(kSampleRate);
    // Every sample has its own value, for example 0.01 at index 1000, so equal output proves the
    // same position in the clip and not just the same loudness.
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 100000.0f;
    for (Mixer* m : {&paused, &straight}) {
        const SoundId id = m->AddClip("ramp", ramp);
        m->Play(id, AudioCategory::Effects, 1.0f, 1.0f, 0.0f);
    }
    const std::vector<float> before = MixFrames(paused, kFrame);
    paused.SetPaused(true);
    // Thirty frames are pulled while paused. If the voice moved on in that time, the comparison
    // below would fail.
    EXPECT_EQ(Peak(MixFrames(paused, 30 * kFrame)), 0.0f);
    paused.SetPaused(false);
    const std::vector<float> after = MixFrames(paused, kFrame);

    // Skips the first frame, which the other mixer played before its pause, so both comparisons
    // start at sample kFrame.
    MixFrames(straight, kFrame);
    EXPECT_EQ(after, MixFrames(straight, kFrame));
    EXPECT_GT(Peak(before), 0.0f);
}

TEST(Mixer, PanPitchAndBadValues) {
    Mixer mixer;
    const SoundId tone = mixer.AddClip("tone", std::vector<float>(kFrame * 4, 0.5f));
    mixer.Play(tone, AudioCategory::Effects, 1.0f, 1.0f, -1.0f);
    std::vector<float> left = MixFrames(mixer, 10);
    EXPECT_GT(left[0], 0.0f);
    // Even indexes are left and odd ones right. A pan of -1 leaves the right side at zero apart
    // from rounding.
    EXPECT_NEAR(left[1], 0.0f, 1e-6f);

    // Twice the pitch ends in half the time.
    Mixer fast;
    const SoundId id = fast.AddClip("tone", std::vector<float>(kFrame * 4, 0.5f));
    fast.Play(id, AudioCategory::Effects, 1.0f, 2.0f, 0.0f);
    // At pitch 2 the 4 * kFrame samples are used up in 2 * kFrame output frames. The extra frame
    // lets the voice pass its end before the count is read.
    MixFrames(fast, 2 * kFrame + 1);
    EXPECT_EQ(fast.activeVoices(), 0);

    // Nonsense from the caller is clamped or ignored, never a crash or a NaN in the output.
    Mixer odd;
    const SoundId s = odd.AddClip("tone", std::vector<float>(kFrame, 0.5f));
    odd.Play(s, AudioCategory::Effects, NAN, INFINITY, NAN);
    // AddClip never returned this id here, so the call must be ignored, as must the kNoSound and
    // 777 below.
    odd.Play(12345, AudioCategory::Effects, 1.0f, 1.0f, 0.0f);
    odd.Play(kNoSound, AudioCategory::Effects, 1.0f, 1.0f, 0.0f);
    odd.PlayMusic(777);
    for (float v : MixFrames(odd, kFrame)) ASSERT_TRUE(std::isfinite(v));
}

// Effect voices are limited to kEffectVoices, and music has one voice besides. Ten plays too many
// must neither raise the count nor push the music out.
TEST(Mixer, MoreSoundsThanVoicesStealTheOldestAndMusicKeepsItsOwn) {
    Mixer mixer;
    const SoundId loop = mixer.AddClip("loop", std::vector<float>(kSampleRate, 0.1f));
    const SoundId shot = mixer.AddClip("shot", std::vector<float>(kSampleRate, 0.1f));
    mixer.PlayMusic(loop);
    for (int i = 0; i < Mixer::kEffectVoices + 10; ++i) {
        mixer.Play(shot, AudioCategory::Effects, 1.0f, 1.0f, 0.0f);
    }
    EXPECT_EQ(mixer.activeVoices(), Mixer::kEffectVoices + 1);
    EXPECT_EQ(mixer.music(), loop);
    // The music loops on past its length.
    MixFrames(mixer, 3 * kSampleRate);
    // The shots last one second and three were pulled, so they have all ended and only the looping
    // music is left.
    EXPECT_EQ(mixer.activeVoices(), 1);
    mixer.PlayMusic(kNoSound);
    // The voice count is read only after another second of output, so the music need not end
    // within the PlayMusic call itself.
    MixFrames(mixer, kSampleRate);
    EXPECT_EQ(mixer.activeVoices(), 0);

    // A clip replaced while it plays: an empty one ends its voices, the music's too.
    mixer.PlayMusic(loop);
    mixer.Play(shot, AudioCategory::Effects, 1.0f, 1.0f, 0.0f);
    // Adding a clip under a name already in use replaces the samples behind the existing id. A
    // voice may then stand past the new end, here at length zero, and must finish without reading.
    mixer.AddClip("loop", {});
    mixer.AddClip("shot", {});
    EXPECT_EQ(Peak(MixFrames(mixer, kFrame)), 0.0f);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

// Noise comes from the recipe's seed alone: the same seed gives the same samples bit for bit, and
// another seed gives different ones.
TEST(Synth, RecipesMakeTheSameClipEveryTimeAndHoldTheirLength) {
    SoundRecipe r = Shot();
    r.wave = Waveform::Noise;
    r.noise = 0.5f;
    r.lowPass = 3000.0f;
    r.seed = 9;
    const std::vector<float> a = Synthesize(r, kSampleRate);
    EXPECT_EQ(a, Synthesize(r, kSampleRate));
    // The length in seconds times the rate is cut down to whole samples.
    EXPECT_EQ(a.size(), static_cast<std::size_t>(r.Length() * kSampleRate));
    EXPECT_LE(Peak(a), 1.0f);
    r.seed = 10;
    EXPECT_NE(a, Synthesize(r, kSampleRate));

    SoundRecipe wild;
    wild.frequency = -5.0f;
    // Taken as given, this sustain would ask for a buffer of a billion seconds; the clip may be
    // four seconds at most.
    wild.sustain = 1e9f;
    wild.volume = NAN;
    const std::vector<float> clamped = Synthesize(wild, kSampleRate);
    EXPECT_LE(clamped.size(), static_cast<std::size_t>(4 * kSampleRate));
    for (float v : clamped) ASSERT_TRUE(std::isfinite(v));
}

// ParseNotePattern returns an empty optional on success and a message otherwise. Notes come out as
// MIDI numbers, 12 * (octave + 1) plus the semitone: A4 is 60 + 9 = 69, F#3 is 48 + 6 = 54 and Bb5
// is 72 + 10 = 82.
TEST(MusicPattern, ReadsNotesRestsAndHoldsAndNamesTheBadStep) {
    struct Case {
        const char* text;
        std::vector<int> steps;
        bool ok;
    };
    const Case cases[] = {
        {"C4 - . A4", {60, kHoldStep, kRestStep, 69}, true},
        {"  F#3 Bb5  ", {54, 82}, true},
        {"C-1", {}, false},
        {"H4", {}, false},
        {"C4 x", {}, false},
        {"", {}, false},
    };
    for (const Case& c : cases) {
        std::vector<int> steps;
        const auto problem = ParseNotePattern(c.text, steps);
        EXPECT_EQ(!problem.has_value(), c.ok) << c.text;
        // After a failure the contents of steps are not checked, so callers should not build on
        // them.
        if (c.ok) {
            EXPECT_EQ(steps, c.steps) << c.text;
        }
    }
    std::vector<int> steps;
    // Steps are counted from 1 in the message, so the third token is step 3.
    EXPECT_NE(ParseNotePattern("C4 D4 Q9", steps)->find("step 3"), std::string::npos);
}

TEST(MusicPattern, TheLoopLastsItsStepsAndEveryNoteSounds) {
    MusicTrack track;
    track.tempo = 120.0f;
    track.stepsPerBeat = 2;
    MusicPart part;
    part.instrument.wave = Waveform::Sine;
    part.instrument.decay = 0.05f;
    // A note in step 0, a rest, a note in step 2 held through step 3, then four rests. At 120
    // beats a minute and two steps a beat, the notes cover 0 to 0.25 s and 0.5 to 1.0 s.
    ParseNotePattern("A4 . A4 - . . . .", part.steps);
    track.parts.push_back(part);
    const std::vector<float> loop = RenderMusic(track, kSampleRate);
    // Eight steps of a quarter second.
    ASSERT_EQ(loop.size(), static_cast<std::size_t>(2 * kSampleRate));
    // Loudest sample between two times in seconds, the end not included. It indexes the loop
    // unchecked, which is why the length is asserted first.
    auto peakIn = [&](double from, double to) {
        float peak = 0.0f;
        for (auto i = static_cast<std::size_t>(from * kSampleRate);
             i < static_cast<std::size_t>(to * kSampleRate); ++i) {
            peak = std::max(peak, std::fabs(loop[i]));
        }
        return peak;
    };
    EXPECT_GT(peakIn(0.0, 0.2), 0.1f);
    // The rest begins at 0.25 s, but the 0.05 s decay rings into it, so the window opens at 0.32
    // s. The last window starts at 1.2 s for the same reason.
    EXPECT_EQ(peakIn(0.32, 0.5), 0.0f);
    // The held note sounds on through its second step.
    EXPECT_GT(peakIn(0.8, 1.0), 0.1f);
    EXPECT_EQ(peakIn(1.2, 2.0), 0.0f);

    // A track without parts gives an empty loop, not a silent one.
    EXPECT_TRUE(RenderMusic(MusicTrack{}, kSampleRate).empty());
}

}  // namespace
}  // namespace hf
