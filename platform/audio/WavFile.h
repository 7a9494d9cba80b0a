#pragma once
// 16-bit stereo WAV files: the offline render of a run, and the reader its tests use.

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace hf {

/// Writes a WAV file frame by frame; the header's lengths are filled in by Close (or the
/// destructor). A file that cannot be opened logs one line and takes nothing.
class WavWriter {
public:
    WavWriter(const std::string& path, int sampleRate);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool ok() const { return out_.good(); }
    void Write(const std::int16_t* stereo, std::size_t frames);
    /// Finishes the header; false when anything failed to be written.
    bool Close();
    std::uint64_t framesWritten() const { return frames_; }

private:
    std::ofstream out_;
    std::string path_;
    int sampleRate_;
    std::uint64_t frames_ = 0;
    bool closed_ = false;
};

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    /// Interleaved samples.
    std::vector<std::int16_t> samples;
};

/// Reads a 16-bit PCM WAV file; nothing when it is not one.
std::optional<WavData> ReadWav(const std::string& path);

}  // namespace hf
