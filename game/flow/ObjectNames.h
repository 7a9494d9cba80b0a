#pragma once
// The names of scene objects the game's code looks up by name, written once: the scenes create
// them under these names and the behaviours find them by the same ones.

#include <string_view>

namespace hf::game::names {

inline constexpr std::string_view ShopCamPosition = "ShopCamPosition";
inline constexpr std::string_view ClaimTriple = "claimx3";
inline constexpr std::string_view HealthCanvas = "Canvas";
inline constexpr std::string_view Award = "Award";
inline constexpr std::string_view LevelBar = "LevelBar";
inline constexpr std::string_view ArmorVestImage = "ArmorVestImage";
inline constexpr std::string_view SmallBoss = "SmallBoss";
inline constexpr std::string_view SnipeImage = "snipeImage";
inline constexpr std::string_view FakeBullet = "FakeBullet";
inline constexpr std::string_view ThirdEnemy = "Enemy-3";

// --- the level bar
// ---------------------------------------------------------------------------------
inline constexpr std::string_view LevelBarFill = "LevelBarFill";
inline constexpr std::string_view LevelCurrentText = "levelCurrentText";
inline constexpr std::string_view LevelNextText = "levelNextText";

// --- the end-of-level panels' buttons
// ---------------------------------------------------------------
inline constexpr std::string_view WinButton = "win bottom";
inline constexpr std::string_view LoseButton = "lose bottom";
inline constexpr std::string_view NoThanks = "NoThanks";
inline constexpr std::string_view NoThanksOnWin = "NoThanks2";
inline constexpr std::string_view Continue = "Continue";

}  // namespace hf::game::names
