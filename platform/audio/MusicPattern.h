#pragma once
// The music sequencer: instrument recipes played from note patterns into one seamless loop.
// See Audio.h.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Synth.h"

namespace hf {

/// A step of a pattern: a MIDI note number (60 is middle C), or one of these.
inline constexpr int kRestStep = -1;
inline constexpr int kHoldStep = -2;

/// Reads a pattern: steps separated by spaces, each a note ("C4", "F#3", "Bb5"), "." for a
/// rest or "-" to hold the note before. Gives the problem instead when a step is not one of
/// these or the pattern is empty.
std::optional<std::string> ParseNotePattern(std::string_view text, std::vector<int>& steps);

struct MusicPart {
    SoundRecipe instrument;
    std::vector<int> steps;
    float gain = 1.0f;
};

struct MusicTrack {
    float tempo = 120.0f;  // beats per minute
    int stepsPerBeat = 4;
    /// Each part repeats to the length of the longest.
    std::vector<MusicPart> parts;
};

/// The loop of `track` (mono, kSampleRate): as long as its longest part, the tails of the last
/// notes sounding over its beginning. Empty when the track has no steps.
std::vector<float> RenderMusic(const MusicTrack& track, int sampleRate);

}  // namespace hf
