#pragma once
// Every word a player reads on the interface, in one table, so no object or scene name is ever
// shown by accident and the wording stays one voice. Numbers and amounts are composed by the
// helpers below ("Level 12", "+3 keys"); a builder that needs a new word adds it here.

#include <cstdint>
#include <string>
#include <string_view>

namespace hf::game::words {

// ---- Start-up ------------------------------------------------------------------------------
inline constexpr std::string_view GameTitle = "Hold Fire";
inline constexpr std::string_view Loading = "Loading";

// ---- Home screen and play ------------------------------------------------------------------
inline constexpr std::string_view Shop = "Shop";
inline constexpr std::string_view Challenge = "Challenge";
inline constexpr std::string_view Quests = "Quests";
inline constexpr std::string_view Rewards = "Rewards";
inline constexpr std::string_view Settings = "Settings";
inline constexpr std::string_view HoldToShoot = "Hold to shoot";
inline constexpr std::string_view ReleaseToHide = "Release to hide";
inline constexpr std::string_view LetGoWhenItAims = "Let go when it aims!";
inline constexpr std::string_view Fever = "Fever!";
inline constexpr std::string_view Boss = "Boss";
inline constexpr std::string_view Paused = "Paused";
inline constexpr std::string_view TapToResume = "Tap to resume";
inline constexpr std::string_view ProgressNotSaved = "Progress is not being saved";

// ---- Settings ------------------------------------------------------------------------------
inline constexpr std::string_view Vibration = "Vibration";
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view ReducedMotion = "Reduced motion";
inline constexpr std::string_view On = "On";
inline constexpr std::string_view Off = "Off";
inline constexpr std::string_view Close = "Close";

// ---- End of level --------------------------------------------------------------------------
inline constexpr std::string_view LevelComplete = "Level complete";
inline constexpr std::string_view BossDefeated = "Boss defeated";
inline constexpr std::string_view LevelFailed = "Level failed";
inline constexpr std::string_view EnemiesGotYou = "The enemies got you this time";
inline constexpr std::string_view SecondChance = "Second chance";
inline constexpr std::string_view WatchToRevive = "Watch a video to revive";
inline constexpr std::string_view Continue = "Continue";
inline constexpr std::string_view ClaimX3 = "Claim x3";
inline constexpr std::string_view GetWeapon = "Get weapon";
inline constexpr std::string_view NewWeapon = "New weapon!";
inline constexpr std::string_view NoThanks = "No thanks";
inline constexpr std::string_view Revive = "Revive";
inline constexpr std::string_view TryAgain = "Try again";

// ---- Daily panels --------------------------------------------------------------------------
inline constexpr std::string_view DailyReward = "Daily reward";
inline constexpr std::string_view DailyChallenge = "Daily challenge";
inline constexpr std::string_view DailyQuest = "Daily quest";
inline constexpr std::string_view Claim = "Claim";
inline constexpr std::string_view Claimed = "Claimed";
inline constexpr std::string_view Play = "Play";
inline constexpr std::string_view Done = "Done";

// ---- Shop and chests -----------------------------------------------------------------------
inline constexpr std::string_view Owned = "Owned";
inline constexpr std::string_view Worn = "Worn";
inline constexpr std::string_view Bought = "Bought!";
inline constexpr std::string_view NotEnoughCoins = "Not enough coins";
inline constexpr std::string_view BestReward = "Best reward";
inline constexpr std::string_view Weapons = "Weapons";
inline constexpr std::string_view Dances = "Dances";
inline constexpr std::string_view Outfits = "Outfits";
inline constexpr std::string_view Glasses = "Glasses";
inline constexpr std::string_view Caps = "Caps";
inline constexpr std::string_view Upgrades = "Upgrades";
inline constexpr std::string_view ChestRoomItems = "Chest room";
/// The caption of a chest-room item not found yet: no coins buy it.
inline constexpr std::string_view InChests = "In chests";
inline constexpr std::string_view Unlock = "Unlock";
inline constexpr std::string_view RandomItem = "Random item";
inline constexpr std::string_view WatchVideo = "Watch video";

/// The weapons by id, as the shop's grid and the boss award name them; an id past the list
/// reads as plain "Weapon".
inline std::string_view WeaponName(std::int32_t id) {
    // In the order of the weapons' models (see WeaponMesh), so a name says what its picture
    // shows.
    static constexpr std::string_view kNames[] = {"Pistol", "Machine pistol", "Shotgun",
                                                  "Rifle",  "Sniper rifle",   "Blaster"};
    constexpr auto kCount = static_cast<std::int32_t>(sizeof kNames / sizeof kNames[0]);
    return id >= 0 && id < kCount ? kNames[id] : std::string_view("Weapon");
}

/// "Level 12".
inline std::string LevelLabel(std::int32_t level) { return "Level " + std::to_string(level); }
/// "Lv 12": the unlock level on a shop tile, where "Level 12" has no room.
inline std::string LevelShort(std::int32_t level) { return "Lv " + std::to_string(level); }
/// "Day 3".
inline std::string DayLabel(std::int32_t day) { return "Day " + std::to_string(day); }
/// "Claim x3 (150)": the tripled amount shown with the offer.
inline std::string ClaimTriple(std::int32_t tripled) {
    return "Claim x3  " + std::to_string(tripled);
}
/// "Unlocks at level 8".
inline std::string UnlocksAt(std::int32_t level) {
    return "Unlocks at level " + std::to_string(level);
}
/// "+3 keys".
inline std::string PlusKeys(std::int32_t keys) { return "+" + std::to_string(keys) + " keys"; }

}  // namespace hf::game::words
