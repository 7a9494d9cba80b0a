#pragma once
// The game's state folded into 64 bits, and the pinned run whose hashes are committed: the same
// build and inputs must give the same hashes natively and in the browser. Only what the game
// plays with counts (where the character, the enemies, the boss and the bullets are, their
// healths, the stage and state of the level, every stored value), never the picture, so a change
// to how things look leaves the hashes alone while a change to how the game plays moves them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/SceneList.h"

namespace hf {
class KeyValueStore;
class World;
}  // namespace hf

namespace hf::app {

/// Positions are counted in whole tenths of a millimetre, so a value that differs in its last
/// bits between two compilers' maths libraries still hashes the same.
std::uint64_t GameStateHash(World& world, const KeyValueStore& store);

struct PinnedLevelHash {
    std::string scene;
    std::uint64_t hash = 0;
};

/// The pinned run: each of a few shipped scenes started on a fresh memory store with seed 1 and
/// played by the steady bot for a fixed number of frames, its state hashed every few seconds and
/// the hashes folded together.
std::vector<PinnedLevelHash> PinnedStateHashes(const SceneList& scenes,
                                               const std::string& contentDir);

/// "scene hash" lines, the hash as 16 hexadecimal digits: the committed file's form.
std::string PinnedHashLines(const std::vector<PinnedLevelHash>& hashes);

}  // namespace hf::app
