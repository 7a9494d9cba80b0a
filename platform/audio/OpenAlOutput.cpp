/*
 * Plays the mixer's output through one OpenAL source fed by a small ring of queued buffers. The
 * constructor opens the device, context, source and buffers in that order, fills the whole queue
 * and starts playback; after that, Pump takes back each played buffer, has Fill mix fresh audio
 * into it and queues it again. A source_ of 0 marks silent running, and Pump, running and Resume
 * test it first.
 */
#include "platform/audio/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The Web Audio context behind the browser's OpenAL (plain comparisons: the macro's text is
// re-spaced, which would split "!==").
EM_JS(int, hf_audio_context_running, (), {
    var ctx = (typeof AL == 'object' && AL.currentCtx) ? AL.currentCtx.audioCtx : null;
    return (ctx && ctx.state == 'running') ? 1 : 0;
});
EM_JS(void, hf_audio_context_resume, (), {
    var ctx = (typeof AL == 'object' && AL.currentCtx) ? AL.currentCtx.audioCtx : null;
    if (ctx && ctx.state != 'running') ctx.resume();
});
#endif

namespace hf {

OpenAlOutput::OpenAlOutput(Mixer& mixer) : mixer_(mixer) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        Log::Warning("Audio: no audio device; the game plays on silently");
        return;
    }
#if defined(__EMSCRIPTEN__)
    // The page's audio runs at the browser's own rate (it resamples our buffers) and refuses a
    // refresh setting.
    ALCcontext* context = alcCreateContext(device, nullptr);
#else
    const ALCint attributes[] = {ALC_FREQUENCY, mixer.sampleRate(), ALC_REFRESH, kDeviceRefresh, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
#endif
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        Log::Warning("Audio: the audio device gave no context; the game plays on silently");
        // The members are not set yet, so the destructor would not release these two; it has to
        // happen here.
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        return;
    }
    device_ = device;
    context_ = context;
    // Clears any earlier error, so the check below speaks only for the two calls in between.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    alGenBuffers(kBuffers, buffers_.data());
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("Audio: the audio device refused a stream; the game plays on silently");
        if (source != 0) alDeleteSources(1, &source);
        return;
    }
    source_ = source;
    alSourcef(source_, AL_GAIN, 1.0f);
    // The queue is full before playback starts: 3 x 441 = 1323 frames of lead.
    for (ALuint b : buffers_) Fill(b);
    alSourcePlay(source_);
}

OpenAlOutput::~OpenAlOutput() {
    if (source_ != 0) {
        alSourceStop(source_);
        // Empties the stopped source's queue, as OpenAL refuses to delete a buffer that a source
        // still uses.
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
        alDeleteBuffers(kBuffers, buffers_.data());
    }
    if (context_ != nullptr) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context_));
    }
    if (device_ != nullptr) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

// Mixes the next block into pcm_, which all the buffers share because alBufferData copies it: 441
// frames x 2 channels x 2 bytes = 1764 bytes. The buffer must be out of the queue when this is
// called.
void OpenAlOutput::Fill(unsigned buffer) {
    mixer_.Mix(pcm_.data(), kBufferFrames);
    alBufferData(buffer, AL_FORMAT_STEREO16, pcm_.data(),
                 static_cast<ALsizei>(pcm_.size() * sizeof(std::int16_t)), mixer_.sampleRate());
    alSourceQueueBuffers(source_, 1, &buffer);
}

void OpenAlOutput::Pump() {
    if (source_ == 0) return;
    ALint processed = 0;
    // Played buffers leave from the front of the queue and rejoin at its back, which keeps the
    // audio in order.
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        if (buffer != 0) Fill(buffer);
    }
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // A frame longer than the queue drains it and the source stops: start it again.
    if (state != AL_PLAYING) alSourcePlay(source_);
}

bool OpenAlOutput::running() const {
    if (source_ == 0) return false;
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
#if defined(__EMSCRIPTEN__)
    if (hf_audio_context_running() == 0) return false;
#endif
    return state == AL_PLAYING;
}

void OpenAlOutput::Resume() {
#if defined(__EMSCRIPTEN__)
    if (source_ != 0) hf_audio_context_resume();
#endif
}

}  // namespace hf
