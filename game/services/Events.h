#pragma once
// Every attribution and analytics event the game sends, one call per event, so game code writes
// `Events::LevelStart(world(), level)` and no event name is spelled twice. Sends go through the
// world's flow links to the analytics service and the attribution tracker; the tracker receives
// the event's configured token (an event without a valid token is not tracked).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hf {
class World;
}

namespace hf::game::Events {

// Attribution events by configuration name.
inline constexpr std::string_view kDailyQuestStart = "evtDailyQuestStart";
inline constexpr std::string_view kRewardedRequested = "evtRewardedRequested";
inline constexpr std::string_view kRewardedWatched = "evtRewardedWatched";
inline constexpr std::string_view kClaimTripleCoins = "evtClaimTripleCoins";
inline constexpr std::string_view kSecondChance = "evtSecondChance";
inline constexpr std::string_view kUnlockWeaponReward = "evtUnlockWeaponReward";
inline constexpr std::string_view kChestKeysRewardA = "evtChestKeysRewardA";
inline constexpr std::string_view kChestKeysRewardB = "evtChestKeysRewardB";
/// Milestone events are this prefix followed by the level: "evtLevelMilestone11".
inline constexpr std::string_view kLevelMilestonePrefix = "evtLevelMilestone";
/// The stored levels that have a milestone event.
inline constexpr std::int32_t kMilestoneLevels[] = {3, 6, 11, 21, 31, 51, 101, 151, 201};

// Progression names.
inline constexpr std::string_view kLevelStart = "LevelStart";
inline constexpr std::string_view kLevelComplete = "LevelComplete";
inline constexpr std::string_view kLevelFail = "LevelFail";

/// Every attribution configuration name, in a fixed order: the tokens a build must supply.
const std::vector<std::string>& AttributionEventNames();
/// The milestone event name of `level`, or empty when the level has none.
std::string MilestoneEventName(std::int32_t level);

// ---- Analytics progression (score: the stored "level") --------------------------------------
void LevelStart(World& world, std::int32_t level);
void LevelComplete(World& world, std::int32_t level);
void LevelFail(World& world, std::int32_t level);

// ---- Attribution ------------------------------------------------------------------------------
void DailyQuestStart(World& world);
void RewardedRequested(World& world);
void RewardedWatched(World& world);
void ClaimTripleCoins(World& world);
void SecondChance(World& world);
void UnlockWeaponReward(World& world);
void ChestKeysRewardA(World& world);
void ChestKeysRewardB(World& world);
/// Sends the milestone event of a won level's stored `level`; returns whether it had one.
bool LevelMilestone(World& world, std::int32_t level);

}  // namespace hf::game::Events
