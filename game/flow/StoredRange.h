#pragma once
// Readers of the stored integers whose meaning ends at a range. A tampered or old save may hold
// any value; every place that decides on one of these keys reads it through its reader here, so
// they all agree on what the save means. A value outside the range reads as the nearest end,
// with one warning per key and world.

#include <cstdint>
#include <string_view>

#include "platform/engine/World.h"

namespace hf::game {

/// The stored integer under `key` held to [lo, hi].
std::int32_t StoredInRange(World& world, std::string_view key, std::int32_t lo, std::int32_t hi);

/// Keys held, "ChestKeys": 0..3.
inline constexpr std::int32_t kMostChestKeys = 3;
std::int32_t StoredChestKeys(World& world);

/// The count of open weapons, "OpenWeapons": 0..5, where 5 is every weapon open.
inline constexpr std::int32_t kAllWeaponsOpen = 5;
std::int32_t StoredOpenWeapons(World& world);

}  // namespace hf::game
