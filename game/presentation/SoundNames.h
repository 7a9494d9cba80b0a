#pragma once
// The names content/sounds.json gives the game's sounds, written once: the game looks each up
// when its audio starts, and `holdfire validate` checks that the file makes every one.

#include <array>
#include <cstdint>
#include <string_view>

namespace hf::game {

/// Every moment of the game that has a sound of its own (see GameAudio).
enum class Cue : std::uint8_t {
    Press,
    LeanOut,
    LeanBack,
    EnemyShot,
    Whiz,
    Hit,
    Kill,
    BossHit,
    BossDeath,
    Umbrella,
    PlayerHit,
    SecondChance,
    Coin,
    CoinRunUp,
    ChestOpen,
    Key,
    Button,
    Panel,
    Purchase,
    NoCoins,
    Win,
    Lose,
};
inline constexpr std::size_t kCueCount = 22;

namespace sounds {

/// The sound of each Cue, in the enum's order.
inline constexpr std::array<std::string_view, kCueCount> kCueNames{
    "press",    "leanOut",   "leanBack",  "enemyShot", "whiz",      "hit",
    "kill",     "bossHit",   "bossDeath", "umbrella",  "playerHit", "secondChance",
    "coin",     "coinRunUp", "chestOpen", "key",       "button",    "panel",
    "purchase", "noCoins",   "win",       "lose",
};
/// One shot sound per weapon, indexed by the stored "SelectWeapon".
inline constexpr std::array<std::string_view, 6> kShotNames{"shot0", "shot1", "shot2",
                                                            "shot3", "shot4", "shot5"};
/// The two music loops.
inline constexpr std::string_view kMenuMusic = "menu";
inline constexpr std::string_view kPlayMusic = "play";

}  // namespace sounds
}  // namespace hf::game
