#pragma once
// content/sounds.json: the recipe of every effect and the note patterns of the two music
// loops, synthesized at start-up into the session's mixer (platform/audio). Every sound the
// game names (game/presentation/SoundNames.h) must be there; a problem leaves that sound silent.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ContentProblem.h"
#include "platform/audio/MusicPattern.h"
#include "platform/audio/Synth.h"

namespace hf {
class Mixer;
}

namespace hf::app {

inline constexpr std::string_view kSoundsFileName = "sounds.json";

struct SoundsFileResult {
    /// Only the entries without problems, in file order.
    std::vector<std::pair<std::string, SoundRecipe>> effects;
    std::vector<std::pair<std::string, MusicTrack>> music;
    ContentProblems problems;
    bool ok() const { return problems.empty(); }
};

/// Reads and checks the file at `path`; every problem is listed, nothing throws.
SoundsFileResult ReadSoundsFile(const std::string& path);

/// Synthesizes every sound of `sounds` into `mixer`.
void BuildSounds(const SoundsFileResult& sounds, Mixer& mixer);

/// Reads the sounds of `contentDir` and builds them into `mixer`; problems go to the log.
/// Returns how many.
std::size_t InstallSounds(Mixer& mixer, const std::string& contentDir);

}  // namespace hf::app
