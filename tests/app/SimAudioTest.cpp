// The offline render of a run's sound (`sim --audio-out`): it starts each event's sound within a
// frame of the event, keeps muted categories and paused frames silent, never clips, and is the
// same file for the same seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/GameSession.h"
#include "app/SceneListFile.h"
#include "app/SimBot.h"
#include "game/flow/GameEvents.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"
#include "platform/engine/SingleInstance.h"
#include "platform/store/MemoryStore.h"
#include "tests/app/RunHoldfire.h"

namespace hf::app {
namespace {

namespace fs = std::filesystem;
constexpr std::size_t kFrameSamples = kSampleRate / 60;

struct TempWav {
    explicit TempWav(const char* name)
        : path((fs::temp_directory_path() /
                (std::string("holdfire-") + name + "-" + std::to_string(::getpid()) + ".wav"))
                   .string()) {}
    ~TempWav() { fs::remove(path); }
    std::string path;
};

/// The frames at which the first shot and the first kill were raised.
struct FirstEvents {
    std::int64_t shot = -1;
    std::int64_t kill = -1;
};

/// The first level played by the steady bot for `frames` frames, rendered to `path`; `silence`
/// names a sound made silent for the run.
FirstEvents RenderFirstLevel(const std::string& path, std::int64_t frames, const char* silence) {
    SingleInstances::ResetAll();
    MemoryStore store;
    GameSessionConfig config;
    config.contentDir = HOLDFIRE_CONTENT_DIR;
    config.ads.emplace();
    config.audioOutPath = path;
    FirstEvents first;
    // The run's own log (its adverts, its levels) is not what this test is about.
    LogCapture log;
    {
        GameSession session(
            ReadSceneListFile(std::string(HOLDFIRE_CONTENT_DIR) + "/scenes.json").scenes, store,
            config);
        Mixer& mixer = session.mixer();
        if (silence != nullptr) mixer.AddClip(silence, {});
        // The music would hide where an effect begins.
        mixer.SetCategoryGain(AudioCategory::Music, 0.0f);
        game::GameEvents& events = game::GameEvents::Of(session.world());
        events.shoot.Subscribe(&first, [&](GameObject&) {
            if (first.shot < 0) first.shot = session.framesRun();
        });
        events.enemyDie.Subscribe(&first, [&] {
            if (first.kill < 0) first.kill = session.framesRun();
        });
        BotSettings settings;
        SimBot bot(settings, session.world(), session.ads());
        session.StartAt(1);
        for (std::int64_t i = 0; i < frames; ++i) {
            bot.BeforeFrame(static_cast<double>(session.framesRun()) / 60.0);
            session.StepFrame();
        }
        events.shoot.Unsubscribe(&first);
        events.enemyDie.Unsubscribe(&first);
    }
    SingleInstances::ResetAll();
    return first;
}

TEST(SimAudio, EachEventSoundStartsWithinOneFrameOfItsEvent) {
    Log::SetStderrEnabled(false);
    // With and without the sound, the runs are the same but for it: where the two files first
    // differ is where it started.
    struct Case {
        const char* sound;
        std::int64_t FirstEvents::*frame;
    };
    const Case cases[] = {{"shot0", &FirstEvents::shot}, {"kill", &FirstEvents::kill}};
    for (const Case& c : cases) {
        TempWav with("with"), without("without");
        const FirstEvents events = RenderFirstLevel(with.path, 900, nullptr);
        RenderFirstLevel(without.path, 900, c.sound);
        const std::int64_t at = events.*c.frame;
        ASSERT_GE(at, 0) << c.sound << ": the event never came";
        const auto a = ReadWav(with.path), b = ReadWav(without.path);
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->samples.size(), b->samples.size());
        EXPECT_EQ(a->samples.size(), 900 * kFrameSamples * 2);
        const auto differs =
            std::mismatch(a->samples.begin(), a->samples.end(), b->samples.begin());
        ASSERT_NE(differs.first, a->samples.end()) << c.sound << " never sounded";
        const auto firstFrame =
            static_cast<double>(differs.first - a->samples.begin()) / 2.0 / kFrameSamples;
        EXPECT_GE(firstFrame, static_cast<double>(at)) << c.sound;
        EXPECT_LE(firstFrame, static_cast<double>(at + 1)) << c.sound;
    }
    Log::SetStderrEnabled(true);
}

std::vector<std::int16_t> SimWav(const std::string& path, std::vector<std::string> extra) {
    std::vector<std::string> args{"sim",      "--bot", "steady",  "--scene",     "1",
                                  "--frames", "1200",  "--quiet", "--audio-out", path};
    args.insert(args.end(), extra.begin(), extra.end());
    const test::ProcessResult r = test::RunHoldfire(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto wav = ReadWav(path);
    EXPECT_TRUE(wav.has_value());
    if (!wav) return {};
    EXPECT_EQ(wav->sampleRate, kSampleRate);
    EXPECT_EQ(wav->channels, 2);
    return wav->samples;
}

int PeakOf(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    }
    return peak;
}

TEST(SimAudio, RendersTheSameFileForTheSameSeedAndNeverClips) {
    TempWav first("first"), second("second");
    const auto a = SimWav(first.path, {});
    const auto b = SimWav(second.path, {});
    ASSERT_EQ(a.size(), 1200 * kFrameSamples * 2);
    EXPECT_EQ(a, b);
    // The steady bot fires for most of the level: many shots overlapping, hits and kills.
    const int peak = PeakOf(a, 0, a.size());
    EXPECT_GT(peak, 8000);
    EXPECT_LE(peak, static_cast<int>(Mixer::kCeiling * 32767.0f) + 1);
}

TEST(SimAudio, MutedSwitchesAndPausedFramesAreSilent) {
    struct Case {
        std::vector<std::string> args;
        bool heard;
    };
    const Case cases[] = {
        {{"--sound", "no", "--music", "no"}, false},
        {{"--sound", "no"}, true},
        {{"--music", "no"}, true},
    };
    for (const Case& c : cases) {
        TempWav wav("muted");
        const auto s = SimWav(wav.path, c.args);
        EXPECT_EQ(PeakOf(s, 0, s.size()) > 0, c.heard) << c.args[0] << " " << c.args[1];
    }
    // Paused in mid-fight for two seconds: silence, and the fight sounds before and after.
    TempWav paused("paused");
    const auto s = SimWav(paused.path, {"--pause", "500:120"});
    ASSERT_EQ(s.size(), 1200 * kFrameSamples * 2);
    EXPECT_GT(PeakOf(s, 400 * kFrameSamples * 2, 500 * kFrameSamples * 2), 0);
    EXPECT_EQ(PeakOf(s, 500 * kFrameSamples * 2, 620 * kFrameSamples * 2), 0);
    EXPECT_GT(PeakOf(s, 620 * kFrameSamples * 2, 720 * kFrameSamples * 2), 0);
}

}  // namespace
}  // namespace hf::app
