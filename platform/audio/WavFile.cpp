/*
 * Writes and reads 16-bit PCM WAV files, building each number byte by byte so that the host's byte
 * order does not matter. The writer first puts down a header for zero frames, appends samples
 * while counting frames, and on Close goes back to overwrite the header with the real lengths. The
 * reader loads the whole file, then walks its chunks until it reaches the samples, which it
 * accepts only after a format chunk that says 16-bit PCM.
 */
#include "platform/audio/WavFile.h"

#include <cstring>

#include "platform/core/Log.h"

namespace hf {

namespace {

void Put32(char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((v >> (8 * i)) & 0xffu);
}
void Put16(char* at, std::uint16_t v) {
    at[0] = static_cast<char>(v & 0xffu);
    at[1] = static_cast<char>(v >> 8);
}
std::uint32_t Get32(const unsigned char* at) {
    // The top byte is made unsigned before the shift, since 128 or more moved up 24 bits does not
    // fit a signed int.
    return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}
std::uint16_t Get16(const unsigned char* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

constexpr int kChannels = 2;
constexpr int kHeaderBytes = 44;

/// A chunk's four-letter tag (no terminator: the file has none).
void PutTag(char* at, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) at[i] = tag[i];
}

// Fills all 44 bytes. The RIFF length leaves out its own tag and length field, hence 44 - 8 = 36
// plus the data: 100 frames make 400 data bytes and a RIFF length of 436.
void Header(char* h, int sampleRate, std::uint64_t frames) {
    const auto data = static_cast<std::uint32_t>(frames * kChannels * 2);
    PutTag(h, "RIFF");
    Put32(h + 4, 36 + data);
    PutTag(h + 8, "WAVE");
    PutTag(h + 12, "fmt ");
    Put32(h + 16, 16);
    Put16(h + 20, 1);
    Put16(h + 22, kChannels);
    Put32(h + 24, static_cast<std::uint32_t>(sampleRate));
    Put32(h + 28, static_cast<std::uint32_t>(sampleRate * kChannels * 2));
    Put16(h + 32, kChannels * 2);
    Put16(h + 34, 16);
    PutTag(h + 36, "data");
    Put32(h + 40, data);
}

}  // namespace

WavWriter::WavWriter(const std::string& path, int sampleRate)
    : out_(path, std::ios::binary | std::ios::trunc), path_(path), sampleRate_(sampleRate) {
    if (!out_) {
        Log::Error("Audio: cannot write the WAV file ", path);
        // Makes Write and Close do nothing; Close then returns false, as the stream has failed.
        closed_ = true;
        return;
    }
    char h[kHeaderBytes];
    // Holds the place of the final header, so samples start at byte 44.
    Header(h, sampleRate, 0);
    out_.write(h, kHeaderBytes);
}

WavWriter::~WavWriter() { Close(); }

void WavWriter::Write(const std::int16_t* stereo, std::size_t frames) {
    if (closed_ || !out_) return;
    char bytes[512];
    std::size_t done = 0;
    while (done < frames * kChannels) {
        // Counts samples, not frames, at most 256 a round: 300 frames are 600 samples, written as
        // 256, 256 and 88.
        const std::size_t n = std::min<std::size_t>(frames * kChannels - done, sizeof bytes / 2);
        for (std::size_t i = 0; i < n; ++i) {
            Put16(bytes + 2 * i, static_cast<std::uint16_t>(stereo[done + i]));
        }
        out_.write(bytes, static_cast<std::streamsize>(2 * n));
        done += n;
    }
    frames_ += frames;
}

bool WavWriter::Close() {
    if (closed_) return out_.good();
    // Set before the work, so the destructor's call after an explicit Close does not write again.
    closed_ = true;
    char h[kHeaderBytes];
    Header(h, sampleRate_, frames_);
    out_.seekp(0);
    out_.write(h, kHeaderBytes);
    out_.close();
    // Checked after closing, because buffered bytes may fail only when they are flushed.
    if (!out_) Log::Error("Audio: writing the WAV file ", path_, " failed");
    return out_.good();
}

std::optional<WavData> ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    WavData wav;
    // The first chunk follows the RIFF tag, the length and the WAVE tag. The length itself is not
    // compared with the file's.
    std::size_t at = 12;
    bool pcm16 = false;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = Get32(bytes.data() + at + 4);
        const unsigned char* body = bytes.data() + at + 8;
        // A chunk claiming more bytes than the file holds rejects the file before its body is
        // read.
        if (at + 8 + size > bytes.size()) return std::nullopt;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            pcm16 = Get16(body) == 1 && Get16(body + 14) == 16;
            wav.channels = Get16(body + 2);
            wav.sampleRate = static_cast<int>(Get32(body + 4));
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // Also rejects a data chunk that comes before the format chunk.
            if (!pcm16) return std::nullopt;
            // An odd last byte is dropped.
            wav.samples.resize(size / 2);
            for (std::size_t i = 0; i < wav.samples.size(); ++i) {
                wav.samples[i] = static_cast<std::int16_t>(Get16(body + 2 * i));
            }
            return wav;
        }
        // Chunks start at even offsets, so an odd size has a padding byte: size 5 moves on by 8 +
        // 5 + 1 = 14.
        at += 8 + size + (size & 1u);
    }
    return std::nullopt;
}

}  // namespace hf
