#pragma once
// The game's shared enumerations, each a 32-bit integer with fixed values (saved data and level
// data use the numbers).

#include <cstdint>

namespace hf::game {

enum class GameState : std::int32_t { Play = 0, Win = 1, Lose = 2 };
enum class LevelState : std::int32_t { NormalLevel = 0, BossLevel = 1, DailyQuest = 2 };
enum class RewardController : std::int32_t {
    None = 0,
    Respawn = 1,
    Claim = 2,
    UnlockWeapon = 3,
    ChestRoom = 4,
    UnlockRandom = 5,
    UnlockWeaponShop = 6,
};
enum class PlayerState : std::int32_t { None = 0, Move = 1, Attack = 2, Die = 3 };
enum class PlayerAimRotation : std::int32_t { None = 0, Right = 1, Left = 2, Bottom = 3 };
enum class AttackPermission : std::int32_t { Close = 0, Open = 1 };
// Spelling kept on purpose: the game's own names ("ChallangeDay" is also a stored key).
enum class LeftSidePanel : std::int32_t { None = 0, DailyChallange = 1, TheOtherTwo = 2 };
enum class ShopSystem : std::int32_t { Dance = 0, Short = 1, accessory = 2 };
enum class BulletSelectType : std::int32_t { DefaultBullet = 0, EffectBullet = 1 };
enum class ChallangeDay : std::int32_t {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6,
};
enum class AdInterstitiaControl : std::int32_t { True = 0, False = 1 };
enum class RewardedAdResult : std::int32_t { Failed = 0, Skipped = 1, Finished = 2 };
enum class BannerPosition : std::int32_t { TOP = 0, BOTTOM = 1 };
enum class AchievementID : std::int32_t { Day1 = 0, Day2, Day3, Day4, Day5, Day6, Day7 };

}  // namespace hf::game
