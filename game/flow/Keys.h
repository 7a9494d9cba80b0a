#pragma once
// Every key the game stores, written once. Keys are case-sensitive and used exactly as spelled
// here (saved data uses them, misspellings included). Values are 32-bit integers except
// "DailyReward", which is text; flags are 0 and 1. A missing key reads 0 through GetInt and
// every reader treats 0 as the natural starting state.
//
// Composed keys are a prefix followed directly by the index in decimal digits, no separator
// and no leading zeros: WeaponShopBuyId(3) is "WeaponShopBuyId3".

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"

namespace hf::game::keys {

// --- progression ---------------------------------------------------------------------------
inline constexpr std::string_view Level = "level";
inline constexpr std::string_view SaveLevel = "SaveLevel";
inline constexpr std::string_view FirstPlay = "FirstPlay";
inline constexpr std::string_view FirstLogin = "FirstLogin";
inline constexpr std::string_view BossLevelControl = "BossLevelControl";
inline constexpr std::string_view CurrentBossLevel = "CurrentBossLevel";
inline constexpr std::string_view CurrentRandomLevel = "CurrentRandomLevel";
inline constexpr std::string_view RandomLevelCounter = "RandomLevelCounter";
inline constexpr std::string_view BossLevelSceneStatus = "BossLevelSceneStatus";
inline constexpr std::string_view BossRandomShortId = "BossRandomShortId";
inline constexpr std::string_view BossRandomGlassesId = "BossRandomGlassesId";
inline constexpr std::string_view BossRandomCapId = "BossRandomCapId";
inline constexpr std::string_view KeySceneControl = "KeySceneControl";
inline constexpr std::string_view ChestKeys = "ChestKeys";
inline constexpr std::string_view FirstGame = "FirstGame";

// --- economy and shop ----------------------------------------------------------------------
inline constexpr std::string_view Coin = "Coin";
inline constexpr std::string_view DanceShopValue = "DanceShopValue";
inline constexpr std::string_view ShortShopValue = "ShortShopValue";
inline constexpr std::string_view GlassesShopValue = "GlassesShopValue";
inline constexpr std::string_view CapShopValue = "CapShopValue";
inline constexpr std::string_view PlayerColorValue = "PlayerColorValue";
inline constexpr std::string_view SelectWeapon = "SelectWeapon";
inline constexpr std::string_view OpenWeapons = "OpenWeapons";
inline constexpr std::string_view ArmorsShopValue = "ArmorsShopValue";

inline constexpr std::string_view DanceShopBuyIdPrefix = "DanceShopBuyId";
inline constexpr std::string_view WeaponShopBuyIdPrefix = "WeaponShopBuyId";
inline constexpr std::string_view ShortShopBuyIdPrefix = "ShortShopBuyId";
inline constexpr std::string_view GlassesShopBuyIdPrefix = "GlassesShopBuyId";
inline constexpr std::string_view CapShopBuyIdPrefix = "CapShopBuyId";

// --- daily ---------------------------------------------------------------------------------
// "Challange" is kept as saved data spells it.
inline constexpr std::string_view ChallangeDay = "ChallangeDay";
inline constexpr std::string_view DC_DailyControl = "DC_DailyControl";
inline constexpr std::string_view DC_LevelsPlayedWithoutDying = "DC_LevelsPlayedWithoutDying";
inline constexpr std::string_view DC_KilledBossesCount = "DC_KilledBossesCount";
inline constexpr std::string_view DC_KilledEnemyCount = "DC_KilledEnemyCount";
inline constexpr std::string_view DC_FeverMode = "DC_FeverMode";
inline constexpr std::string_view DC_BulletCount = "DC_BulletCount";
inline constexpr std::string_view DC_BuyShop = "DC_BuyShop";
inline constexpr std::string_view DC_LevelsPlayedWithNoArmorDamage =
    "DC_LevelsPlayedWithNoArmorDamage";
inline constexpr std::string_view DQ_Todo = "DQ_Todo";
inline constexpr std::string_view DailyReward = "DailyReward";  // text: a short date
inline constexpr std::string_view Open = "Open";
inline constexpr std::string_view Day = "Day";  // read with default 1
inline constexpr std::string_view DailyRewardCount = "DailyRewardCount";
inline constexpr std::string_view ClaimedDay = "ClaimedDay";

// --- settings ------------------------------------------------------------------------------
inline constexpr std::string_view VibrationValue = "VibrationValue";
// Sound effects and music on (1, created 1) or off (0); reduced motion on (1) or off (0, created
// 0).
inline constexpr std::string_view SoundValue = "SoundValue";
inline constexpr std::string_view MusicValue = "MusicValue";
inline constexpr std::string_view ReducedMotion = "ReducedMotion";
// Attack windows the player has come through alive while the coaching line was offered.
inline constexpr std::string_view CoachWindows = "CoachWindows";
// Each achievement stores a flag under its own configured text id; those ids are data.

// --- composed keys -------------------------------------------------------------------------
/// `prefix` followed by `n` in decimal (negative indexes keep their sign; callers pass n >= 0).
inline std::string Composed(std::string_view prefix, int n) {
    std::string key(prefix);
    key += std::to_string(n);
    return key;
}
inline std::string DanceShopBuyId(int n) { return Composed(DanceShopBuyIdPrefix, n); }
inline std::string WeaponShopBuyId(int n) { return Composed(WeaponShopBuyIdPrefix, n); }
inline std::string ShortShopBuyId(int n) { return Composed(ShortShopBuyIdPrefix, n); }
inline std::string GlassesShopBuyId(int n) { return Composed(GlassesShopBuyIdPrefix, n); }
inline std::string CapShopBuyId(int n) { return Composed(CapShopBuyIdPrefix, n); }

// --- typed helpers -------------------------------------------------------------------------
/// A flag key: any non-zero value reads as set.
inline bool GetFlag(const KeyValueStore& store, std::string_view key) {
    return store.GetInt(key) != 0;
}
inline void SetFlag(KeyValueStore& store, std::string_view key, bool on) {
    store.SetInt(key, on ? 1 : 0);
}

/// `a + b` held to the 32-bit range: a stored value from a tampered or old save must never
/// make arithmetic overflow.
inline std::int32_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    const std::int64_t sum = a + b;
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    if (sum > hi) return static_cast<std::int32_t>(hi);
    if (sum < lo) return static_cast<std::int32_t>(lo);
    return static_cast<std::int32_t>(sum);
}

/// Adds `delta` to the stored integer (missing reads 0), held to the 32-bit range. Returns the
/// new value.
inline std::int32_t AddInt(KeyValueStore& store, std::string_view key, std::int64_t delta) {
    const std::int32_t next = SaturatingAdd(store.GetInt(key), delta);
    store.SetInt(key, next);
    return next;
}

/// The coin balance and its one write path for credits and debits.
inline std::int32_t GetCoin(const KeyValueStore& store) { return store.GetInt(Coin); }
inline std::int32_t AddCoin(KeyValueStore& store, std::int64_t delta) {
    return AddInt(store, Coin, delta);
}

/// The player's 1-based level number as stored (0 before the first level scene creates it).
inline std::int32_t GetLevel(const KeyValueStore& store) { return store.GetInt(Level); }

}  // namespace hf::game::keys
