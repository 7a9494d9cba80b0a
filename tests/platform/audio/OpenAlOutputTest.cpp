// Without an audio device the game plays on silently: one log line, no crash, no stall.

#include <gtest/gtest.h>

#if defined(HOLDFIRE_HAS_OPENAL)

#include <cstdlib>

#include "platform/audio/Mixer.h"
#include "platform/audio/OpenAlOutput.h"
#include "platform/core/Log.h"

namespace hf {
namespace {

TEST(OpenAlOutput, WithoutADeviceItLogsOneLineAndPumpsNothing) {
    // OpenAL Soft reads its backends once per process: no backend at all is no device.
    ::setenv("ALSOFT_DRIVERS", "none", 1);
    Mixer mixer;
    const SoundId id = mixer.AddClip("tone", std::vector<float>(kSampleRate, 0.5f));
    mixer.Play(id, AudioCategory::Effects, 1.0f, 1.0f, 0.0f);
    LogCapture log;
    OpenAlOutput output(mixer);
    EXPECT_FALSE(output.open());
    EXPECT_FALSE(output.running());
    for (int i = 0; i < 100; ++i) output.Pump();
    output.Resume();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // Nothing pulled from the mixer: the sound is still where it started.
    EXPECT_EQ(mixer.activeVoices(), 1);
}

}  // namespace
}  // namespace hf

#endif
