#pragma once
// The audio device: an OpenAL stream fed from the Mixer once a frame (see Audio.h). Only the
// windowed front ends make one; the game never sees it.
//
// Buffer settings: kBuffers buffers of kBufferFrames frames at kSampleRate are kept queued, so
// a sound started during a frame is heard after at most that much audio (4 x 441 frames = 40 ms)
// plus the device's own period, asked for at 100 updates a second.

#include <array>
#include <cstdint>

#include "platform/audio/Audio.h"

namespace hf {

class Mixer;

class OpenAlOutput {
public:
    static constexpr int kBuffers = 4;
    static constexpr int kBufferFrames = 441;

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
