/*
 * Turns each game event into one call on the world's flow links: progression events pass a status,
 * a name and the level, attribution events a name alone. Milestones are the one case with a
 * choice, since LevelMilestone sends nothing when MilestoneEventName gives an empty string. The
 * list of attribution names builds its milestone entries through that same function, so listed and
 * sent names cannot drift apart.
 */
#include "game/services/Events.h"

#include "game/flow/FlowLinks.h"

namespace hf::game::Events {
namespace {

void Track(World& world, std::string_view name) { FlowLinks::Of(world).TrackAttribution(name); }

void Progress(World& world, ProgressionStatus status, std::string_view name, std::int32_t level) {
    FlowLinks::Of(world).SendProgression(status, name, level);
}

}  // namespace

const std::vector<std::string>& AttributionEventNames() {
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = {
            std::string(kDailyQuestStart),  std::string(kRewardedRequested),
            std::string(kRewardedWatched),  std::string(kClaimTripleCoins),
            std::string(kSecondChance),     std::string(kUnlockWeaponReward),
            std::string(kChestKeysRewardA), std::string(kChestKeysRewardB),
        };
        for (std::int32_t level : kMilestoneLevels) all.push_back(MilestoneEventName(level));
        return all;
    }();
    return names;
}

std::string MilestoneEventName(std::int32_t level) {
    // Only an exact match counts: 11 gives "evtLevelMilestone11", while 12 falls through to the
    // empty string that LevelMilestone takes as "no event".
    for (std::int32_t milestone : kMilestoneLevels) {
        if (milestone == level) return std::string(kLevelMilestonePrefix) + std::to_string(level);
    }
    return {};
}

void LevelStart(World& world, std::int32_t level) {
    Progress(world, ProgressionStatus::Start, kLevelStart, level);
}
void LevelComplete(World& world, std::int32_t level) {
    Progress(world, ProgressionStatus::Complete, kLevelComplete, level);
}
void LevelFail(World& world, std::int32_t level) {
    Progress(world, ProgressionStatus::Fail, kLevelFail, level);
}

void DailyQuestStart(World& world) { Track(world, kDailyQuestStart); }
void RewardedRequested(World& world) { Track(world, kRewardedRequested); }
void RewardedWatched(World& world) { Track(world, kRewardedWatched); }
void ClaimTripleCoins(World& world) { Track(world, kClaimTripleCoins); }
void SecondChance(World& world) { Track(world, kSecondChance); }
void UnlockWeaponReward(World& world) { Track(world, kUnlockWeaponReward); }
void ChestKeysRewardA(World& world) { Track(world, kChestKeysRewardA); }
void ChestKeysRewardB(World& world) { Track(world, kChestKeysRewardB); }

bool LevelMilestone(World& world, std::int32_t level) {
    const std::string name = MilestoneEventName(level);
    if (name.empty()) return false;
    Track(world, name);
    return true;
}

}  // namespace hf::game::Events
