#pragma once
// The audio device: an OpenAL stream fed from the Mixer once a frame (see Audio.h). Only the
// windowed front ends make one; the game never sees it.
//
// Buffer settings: kBuffers buffers of kBufferFrames frames at kSampleRate are kept queued, so
// a sound started during a frame is heard after at most that much audio (3 x 441 frames = 30 ms,
// nearly two frames at 60 a second, so one late frame does not run it dry) plus the device's own
// buffer, asked for at kDeviceRefresh updates a second (OpenAL Soft keeps three: 15 ms).

#include <array>
#include <cstdint>

#include "platform/audio/Audio.h"

namespace hf {

class Mixer;

class OpenAlOutput {
public:
    static constexpr int kBuffers = 3;
    static constexpr int kBufferFrames = 441;
    static constexpr int kDeviceRefresh = 200;

    /// Opens the default device and starts the stream. Without a device (or a context) it logs
    /// one line and stays silent: Pump then does nothing.
    explicit OpenAlOutput(Mixer& mixer);
    ~OpenAlOutput();
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    /// Refills every buffer the device has finished with; restarts the stream after a stall.
    /// Never blocks. Call once a frame.
    void Pump();
    /// A device is open and its stream plays (in the browser: and the page lets it be heard).
    bool running() const;
    /// The browser keeps a page's sound suspended until the player has touched it: asks for it
    /// to start (a no-op once running, and on the desktop).
    void Resume();
    bool open() const { return source_ != 0; }

private:
    void Fill(unsigned buffer);

    Mixer& mixer_;
    void* device_ = nullptr;
    void* context_ = nullptr;
    unsigned source_ = 0;
    std::array<unsigned, kBuffers> buffers_{};
    std::array<std::int16_t, kBufferFrames * 2> pcm_{};
};

}  // namespace hf
