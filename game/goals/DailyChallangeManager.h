#pragma once
// The daily-challenge tracker: one challenge per weekday, counted across levels in the store.
// On creation it makes the counter keys, reads the weekday from the wall clock (kept until the
// next creation) and reopens the challenge when the weekday differs from the last start. Every
// frame it checks today's counter against its completion target; on completion it resets the
// counter, sets "DC_DailyControl" to 1 and raises the notification once.
//
// Survives scene loads; a manager created later replaces `instance` (the older one is removed).
// Spelling "Challange" is kept on purpose: scene data and saved keys use it.

#include <cstdint>
#include <string_view>

#include "game/flow/GameTypes.h"
#include "game/goals/Achievement.h"
#include "platform/engine/Callbacks.h"
#include "platform/engine/Component.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/World.h"

namespace hf {
class KeyValueStore;
}

namespace hf::game {

class AchievementDatabase;
class PlayerController;

class DailyChallangeManager : public Behaviour, public SingleInstance<DailyChallangeManager> {
public:
    /// The seven challenge descriptions (index = weekday); the built-in set when left empty.
    const AchievementDatabase* database = nullptr;
    ChallangeDay toDay = ChallangeDay::Sunday;
    AchievementID achievementToShow = AchievementID::Day1;
    /// The level's player controller, refreshed after every scene load that has one.
    Ref<PlayerController> playerController;
    // "achivement" spelling kept: the notification banners bind to this name.
    static inline Callbacks<const Achievement&> achivementNotificationShowEvent;

    static inline std::int32_t BossToKill = 3;
    static inline std::int32_t EnemyToKill = 3;
    static inline std::int32_t LevelCountWithoutArmorDamage = 3;
    static inline std::int32_t LevelCountWithoutDying = 3;
    static inline std::int32_t FeverModeCount = 3;
    static inline std::int32_t ItemCountToBuy = 3;
    /// Thursday's shot goal: its completion and bar target, and the cap of direct writes.
    static constexpr std::int32_t BulletTarget = 250;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    /// Sunday: a won level was left; a death in it (even revived) resets the count.
    void PassThreeLevelWithoutDying();
    /// Monday: a boss died.
    void IncreaseKilledBossCount();
    /// Tuesday: an enemy died.
    void KillThreeEnemies();
    /// Saturday: the next normal level is loading; armour used in the level resets the count.
    void IncreaseLevelCountWithNoArmorDamage();

    /// Today's description (an empty record when the database has none).
    const Achievement& GetAchievement() const;
    /// Raises the completion notification with today's description.
    void ShowNotification();

    /// Whether today's challenge is complete ("DC_DailyControl" is 1).
    bool IsComplete();

    // ---- the rules for counting, shared with the parts that write counters directly ----------
    /// The counter key of a weekday.
    static std::string_view CounterKey(ChallangeDay day);
    /// The counter value that completes a weekday's challenge.
    static std::int32_t CompletionTarget(ChallangeDay day);
    /// The value the side panel's bar divides by.
    static std::int32_t BarTarget(ChallangeDay day);
    /// True when the tracker exists, today is `day` and today's challenge is still open: the
    /// condition every counting step checks before it writes.
    static bool Counts(World& world, ChallangeDay day);
    /// The direct-write steps of the player controller, firing and the shop, guarded by Counts:
    /// Wednesday +1; Thursday +1 while not at the goal; Friday +1 while not 1. Each returns
    /// whether it counted.
    static bool CountFever(World& world);
    static bool CountShot(World& world);
    static bool CountPurchase(World& world);

    /// Completes today's challenge when its counter has reached the completion target. Runs
    /// every frame and straight after each counting step, so two counts in one frame never
    /// step past the target.
    void CheckCompletion();

private:
    void OnSceneLoaded();
    KeyValueStore& Store();
    /// The player controller of the level being left, or nullptr (logged once per call site).
    PlayerController* LevelPlayer(const char* step);

    bool subscribed_ = false;
    // What the last check of Update saw: the frame's check looks again only once the store,
    // the day or its target changed.
    bool polled_ = false;
    std::uint64_t polledRevision_ = 0;
    ChallangeDay polledDay_{};
    std::int32_t polledTarget_ = 0;
};

}  // namespace hf::game
