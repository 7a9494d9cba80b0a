/*
 * Parses note patterns into steps and renders a track's parts into one mono loop. The longest part
 * sets the loop's length and shorter ones repeat beneath it. Each note is synthesized straight
 * into the shared buffer at its step's offset.
 */
#include "platform/audio/MusicPattern.h"

#include <algorithm>
#include <cmath>

namespace hf {

namespace {

// Returns the MIDI note number: C4 is 12 * (4 + 1) + 0 = 60 and F#3 is 48 + 6 = 54. A bare "C#"
// fails the length test before its missing octave digit is read.
std::optional<int> ParseNote(std::string_view word) {
    static constexpr int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (word.size() < 2 || word.size() > 3) return std::nullopt;
    const char letter = word[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semis = kLetters[letter - 'A'];
    std::size_t at = 1;
    if (word[at] == '#') {
        ++semis;
        ++at;
    } else if (word[at] == 'b') {
        --semis;
        ++at;
    }
    if (at + 1 != word.size() || word[at] < '0' || word[at] > '8') return std::nullopt;
    return 12 * (word[at] - '0' + 1) + semis;
}

}  // namespace

// Returns nothing on success and a message on failure; after a bad word, `steps` still holds the
// words before it.
std::optional<std::string> ParseNotePattern(std::string_view text, std::vector<int>& steps) {
    steps.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(i, end - i);
        if (word == ".") {
            steps.push_back(kRestStep);
        } else if (word == "-") {
            steps.push_back(kHoldStep);
        } else if (auto note = ParseNote(word)) {
            steps.push_back(*note);
        } else {
            return "step " + std::to_string(steps.size() + 1) + " '" + std::string(word) +
                   "' is not a note (like C4, F#3, Bb5), '.' or '-'";
        }
        i = end;
    }
    if (steps.empty()) return std::string("has no steps");
    return std::nullopt;
}

std::vector<float> RenderMusic(const MusicTrack& track, int sampleRate) {
    std::size_t length = 0;
    for (const MusicPart& part : track.parts) length = std::max(length, part.steps.size());
    const float tempo =
        std::clamp(std::isfinite(track.tempo) ? track.tempo : 120.0f, 20.0f, 400.0f);
    const int perBeat = std::clamp(track.stepsPerBeat, 1, 16);
    // Whole samples per step, so every note starts on the same sample in every repeat.
    const auto stepSamples =
        static_cast<std::size_t>(std::lround(60.0 / tempo / perBeat * sampleRate));
    std::vector<float> loop(length * stepSamples, 0.0f);
    if (loop.empty()) return loop;
    const float stepSeconds = static_cast<float>(stepSamples) / static_cast<float>(sampleRate);
    for (const MusicPart& part : track.parts) {
        const std::size_t n = part.steps.size();
        if (n == 0) continue;
        for (std::size_t s = 0; s < length; ++s) {
            // A part whose length does not divide the loop's is cut at the end: 6 steps in a loop
            // of 16 play twice, then their first 4.
            const int note = part.steps[s % n];
            if (note < 0) continue;
            std::size_t held = 1;
            while (held < length && part.steps[(s + held) % n] == kHoldStep) ++held;
            const float hz = 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f);
            // The attack is taken out of the held time so the two together fill the note's steps;
            // an attack longer than the note leaves a hold of 0.
            const float hold =
                std::max(0.0f, static_cast<float>(held) * stepSeconds - part.instrument.attack);
            SynthesizeInto(part.instrument, hz, hold, part.gain, sampleRate, loop, s * stepSamples);
        }
    }
    return loop;
}

}  // namespace hf
