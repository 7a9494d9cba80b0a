/*
 * Holds stored integers to a range at the moment of reading and leaves the store itself unchanged,
 * while a per-world module remembers which keys have been reported.
 */
#include "game/flow/StoredRange.h"

#include <string>
#include <vector>

#include "game/flow/FlowLinks.h"
#include "game/flow/Keys.h"
#include "platform/core/Log.h"

namespace hf::game {

namespace {

/// The keys already warned about in one world.
class StoredRangeWarnings : public WorldModule {
public:
    std::vector<std::string> warned;
};

}  // namespace

std::int32_t StoredInRange(World& world, std::string_view key, std::int32_t lo, std::int32_t hi) {
    const std::int32_t stored = StoreOf(world).GetInt(key);
    if (stored >= lo && stored <= hi) return stored;
    // Only values outside the range get this far, so one comparison picks the end: with 0..3, a
    // stored 7 reads as 3 and a stored -2 as 0.
    const std::int32_t read = stored < lo ? lo : hi;
    auto& warnings = world.Module<StoredRangeWarnings>();
    for (const std::string& k : warnings.warned) {
        if (k == key) return read;
    }
    warnings.warned.emplace_back(key);
    Log::Warning(key, ": stored value ", stored, " is outside ", lo, "..", hi, "; read as ", read);
    return read;
}

std::int32_t StoredChestKeys(World& world) {
    return StoredInRange(world, keys::ChestKeys, 0, kMostChestKeys);
}

std::int32_t StoredOpenWeapons(World& world) {
    return StoredInRange(world, keys::OpenWeapons, 0, kAllWeaponsOpen);
}

}  // namespace hf::game
