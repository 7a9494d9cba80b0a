/*
 * Tracks one challenge per weekday. Awake seeds the counters and fixes the day, the counting
 * operations change that day's counter, and CheckCompletion turns a reached target into a finished
 * day by clearing the counter, setting DC_DailyControl to 1 and raising the banner. While that
 * flag is 1, Counts turns further events away. Progress is kept in the key-value store, so Update
 * also notices a counter that was changed elsewhere. Only the tracker held in `instance` counts
 * and polls.
 */
#include "game/goals/DailyChallangeManager.h"

#include "game/flow/FlowLinks.h"
#include "game/flow/Keys.h"
#include "game/flow/Tags.h"
#include "game/goals/AchievementDatabase.h"
#include "game/goals/DailyData.h"
#include "game/player/PlayerController.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/services/WallClock.h"
#include "platform/store/KeyValueStore.h"

namespace hf::game {

namespace {

// Gives 0, Sunday, when there is no clock or its weekday lies outside 0..6, so Awake can cast the
// result to ChallangeDay and use it as a database index.
int TodayFromClock(World& world) {
    const WallClock* clock = world.services().clock;
    if (clock == nullptr) return 0;
    const int weekday = clock->Now().weekday;
    if (weekday < 0 || weekday > 6) {
        Log::Error("DailyChallangeManager: the clock gave weekday ", weekday, "; using Sunday");
        return 0;
    }
    return weekday;
}

}  // namespace

// ---- the counting rules ------------------------------------------------------------------------

std::string_view DailyChallangeManager::CounterKey(ChallangeDay day) {
    switch (day) {
        case ChallangeDay::Sunday: return keys::DC_LevelsPlayedWithoutDying;
        case ChallangeDay::Monday: return keys::DC_KilledBossesCount;
        case ChallangeDay::Tuesday: return keys::DC_KilledEnemyCount;
        case ChallangeDay::Wednesday: return keys::DC_FeverMode;
        case ChallangeDay::Thursday: return keys::DC_BulletCount;
        case ChallangeDay::Friday: return keys::DC_BuyShop;
        case ChallangeDay::Saturday: return keys::DC_LevelsPlayedWithNoArmorDamage;
    }
    // Reached only by a value outside the named days, which then shares Sunday's counter.
    return keys::DC_LevelsPlayedWithoutDying;
}

std::int32_t DailyChallangeManager::CompletionTarget(ChallangeDay day) {
    switch (day) {
        case ChallangeDay::Sunday: return LevelCountWithoutDying;
        case ChallangeDay::Monday: return BossToKill;
        case ChallangeDay::Tuesday: return EnemyToKill;
        case ChallangeDay::Wednesday: return 3;
        case ChallangeDay::Thursday: return BulletTarget;
        case ChallangeDay::Friday: return 1;
        case ChallangeDay::Saturday: return LevelCountWithoutArmorDamage;
    }
    return 1;
}

// Serves the progress bar only; whether the day is done is decided by CompletionTarget. Wednesday
// and Friday name their own bar values, while the other days end up with the same number for both.
std::int32_t DailyChallangeManager::BarTarget(ChallangeDay day) {
    switch (day) {
        case ChallangeDay::Wednesday: return FeverModeCount;
        case ChallangeDay::Thursday: return BulletTarget;
        case ChallangeDay::Friday: return ItemCountToBuy;
        default: return CompletionTarget(day);
    }
}

// The gate in front of every counting operation: a tracker must exist, its day must be the one
// asked for, and today's challenge must be unfinished. A true result also means `instance` is not
// null, which is why the static callers use it without testing again.
bool DailyChallangeManager::Counts(World& world, ChallangeDay day) {
    const DailyChallangeManager* m = instance;
    if (m == nullptr || m->toDay != day) return false;
    return StoreOf(world).GetInt(keys::DC_DailyControl) != 1;
}

bool DailyChallangeManager::CountFever(World& world) {
    if (!Counts(world, ChallangeDay::Wednesday)) return false;
    keys::AddInt(StoreOf(world), keys::DC_FeverMode, 1);
    instance->CheckCompletion();
    return true;
}

bool DailyChallangeManager::CountShot(World& world) {
    if (!Counts(world, ChallangeDay::Thursday)) return false;
    KeyValueStore& store = StoreOf(world);
    // A counter already standing at the target is left for Update's check, and the shot is
    // reported as not counted.
    if (store.GetInt(keys::DC_BulletCount) == BulletTarget) return false;
    keys::AddInt(store, keys::DC_BulletCount, 1);
    instance->CheckCompletion();
    return true;
}

bool DailyChallangeManager::CountPurchase(World& world) {
    if (!Counts(world, ChallangeDay::Friday)) return false;
    KeyValueStore& store = StoreOf(world);
    if (store.GetInt(keys::DC_BuyShop) == 1) return false;
    // Friday completes at a count of 1, so a purchase that takes the counter from 0 to 1 finishes
    // the day in the check that follows, which sets the counter back to 0.
    keys::AddInt(store, keys::DC_BuyShop, 1);
    instance->CheckCompletion();
    return true;
}

// ---- lifecycle ---------------------------------------------------------------------------------

KeyValueStore& DailyChallangeManager::Store() { return StoreOf(world()); }

void DailyChallangeManager::Awake() {
    KeyValueStore& store = Store();
    store.CreateIfMissing(keys::DC_DailyControl, 0);
    store.CreateIfMissing(keys::DC_LevelsPlayedWithoutDying, 0);
    store.CreateIfMissing(keys::DC_KilledBossesCount, 0);
    store.CreateIfMissing(keys::DC_KilledEnemyCount, 0);
    store.CreateIfMissing(keys::DC_FeverMode, 0);
    store.CreateIfMissing(keys::DC_BulletCount, 1);  // Thursday counts from 1
    store.CreateIfMissing(keys::DC_BuyShop, 0);
    store.CreateIfMissing(keys::DC_LevelsPlayedWithNoArmorDamage, 0);

    // A later tracker (the loader scene opened again) takes over; the older one falls idle.
    Claim(this);
    // The tracker has to outlive scene changes, since it holds the day and listens for each scene
    // that loads.
    world().DontDestroyOnLoad(gameObject());
    // A database that is already set wins. Otherwise the pointer refers to the library's own list,
    // not a copy, so the library must stay alive as long as the tracker uses it.
    if (database == nullptr) database = &world().Module<DailyLibrary>().data().challenges;
    if (database->size() < 7) {
        Log::Error("DailyChallangeManager: ", database->size(),
                   " challenge descriptions, 7 needed; missing days show no title");
    }

    const int today = TodayFromClock(world());
    toDay = static_cast<ChallangeDay>(today);
    achievementToShow = static_cast<AchievementID>(today);

    if (!store.HasKey(keys::ChallangeDay)) {
        store.SetInt(keys::ChallangeDay, today);
    } else if (store.GetInt(keys::ChallangeDay) != today) {
        // A different weekday opens its challenge. The counters keep their values: each is
        // cleared only by its own completion.
        store.SetInt(keys::ChallangeDay, today);
        // Clearing the flag is what lets Counts accept events again after a finished day.
        store.SetInt(keys::DC_DailyControl, 0);
    }
}

void DailyChallangeManager::OnEnable() {
    world().sceneLoaded.Subscribe(this, [this](const SceneInfo&) { OnSceneLoaded(); });
    subscribed_ = true;
}

void DailyChallangeManager::OnDisable() {
    // The flag makes a disable without a matching enable harmless, and a repeated one too.
    if (!subscribed_) return;
    world().sceneLoaded.Unsubscribe(this);
    subscribed_ = false;
}

void DailyChallangeManager::OnDestroy() { Release(this); }

// Picks up the player of the newly loaded scene, whose death and armor flags the two level-based
// counts read.
void DailyChallangeManager::OnSceneLoaded() {
    GameObject* player = world().FindWithTag(tags::Player);
    if (player == nullptr) return;  // keep the previous controller
    if (auto* pc = player->GetComponent<PlayerController>()) playerController = pc;
}

void DailyChallangeManager::Update() {
    // A tracker that has been replaced must not poll, or it would work on the same store keys as
    // its successor.
    if (instance != this) return;
    // Skips the check while the store revision, the day and the target all match the last poll, as
    // the outcome could not differ. `polled_` forces the first check, when there is nothing to
    // compare with.
    if (polled_ && Store().revision() == polledRevision_ && toDay == polledDay_ &&
        CompletionTarget(toDay) == polledTarget_) {
        return;
    }
    CheckCompletion();
    polled_ = true;
    // Taken after the check because completing a day writes to the store; an earlier reading would
    // make those writes look like a new change on the next frame.
    polledRevision_ = Store().revision();
    polledDay_ = toDay;
    polledTarget_ = CompletionTarget(toDay);
}

// Compares today's counter with its target and finishes the day once it is reached.
// DC_DailyControl is not consulted here, so callers rely on the cleared counter to keep a finished
// day from completing twice.
void DailyChallangeManager::CheckCompletion() {
    KeyValueStore& store = Store();
    const std::string_view key = CounterKey(toDay);
    const std::int32_t count = store.GetInt(key);
    const std::int32_t target = CompletionTarget(toDay);
    if (count < target) return;
    if (count > target) {
        // Only a bad save gets past the target; take it as reached rather than never completing.
        Log::Warning("DailyChallangeManager: stored ", key, " ", count, " is past its target ",
                     target, "; completing");
    }
    // Both writes come before the banner, so a listener that reads the store already finds the day
    // finished.
    store.SetInt(key, 0);
    store.SetInt(keys::DC_DailyControl, 1);
    ShowNotification();
}

// ---- counting operations -----------------------------------------------------------------------

PlayerController* DailyChallangeManager::LevelPlayer(const char* step) {
    // Null as long as no loaded scene has supplied a player controller; the callers then leave the
    // counter as it is.
    PlayerController* pc = playerController.get();
    if (pc == nullptr) {
        Log::Warning("DailyChallangeManager: ", step,
                     " without a player in the level; not counted");
    }
    return pc;
}

// Counts a run of levels without a death. A death sets the run back to 0, so with a target above
// 2, two clean levels, a death and one more clean level leave the counter at 1.
void DailyChallangeManager::PassThreeLevelWithoutDying() {
    // Counts looks at the tracker in `instance`, which may not be this object; the second test
    // keeps a replaced tracker from counting the same event.
    if (!Counts(world(), ChallangeDay::Sunday) || instance != this) return;
    const PlayerController* pc = LevelPlayer("PassThreeLevelWithoutDying");
    if (pc == nullptr) return;
    KeyValueStore& store = Store();
    if (pc->isPlayerDiedInThisLevel) {
        store.SetInt(keys::DC_LevelsPlayedWithoutDying, 0);
    } else {
        keys::AddInt(store, keys::DC_LevelsPlayedWithoutDying, 1);
    }
    CheckCompletion();
}

// Works like the run without dying, but a level in which armor was used is what sets the counter
// back to 0.
void DailyChallangeManager::IncreaseLevelCountWithNoArmorDamage() {
    if (!Counts(world(), ChallangeDay::Saturday) || instance != this) return;
    const PlayerController* pc = LevelPlayer("IncreaseLevelCountWithNoArmorDamage");
    if (pc == nullptr) return;
    KeyValueStore& store = Store();
    if (pc->isArmorUsedInThisLevel) {
        store.SetInt(keys::DC_LevelsPlayedWithNoArmorDamage, 0);
    } else {
        keys::AddInt(store, keys::DC_LevelsPlayedWithNoArmorDamage, 1);
    }
    CheckCompletion();
}

void DailyChallangeManager::IncreaseKilledBossCount() {
    if (!Counts(world(), ChallangeDay::Monday) || instance != this) return;
    KeyValueStore& store = Store();
    if (store.GetInt(keys::DC_KilledBossesCount) < BossToKill) {
        keys::AddInt(store, keys::DC_KilledBossesCount, 1);
    } else {
        store.SetInt(keys::DC_KilledBossesCount, 0);
    }
    // Checking straight after the write lets the kill that reaches BossToKill finish the day
    // within the same call.
    CheckCompletion();
}

// Each call stands for one enemy, whatever the name suggests; the number needed is EnemyToKill.
void DailyChallangeManager::KillThreeEnemies() {
    if (!Counts(world(), ChallangeDay::Tuesday) || instance != this) return;
    KeyValueStore& store = Store();
    if (store.GetInt(keys::DC_KilledEnemyCount) < EnemyToKill) {
        keys::AddInt(store, keys::DC_KilledEnemyCount, 1);
    } else {
        store.SetInt(keys::DC_KilledEnemyCount, 0);
    }
    CheckCompletion();
}

// ---- descriptions ------------------------------------------------------------------------------

const Achievement& DailyChallangeManager::GetAchievement() const {
    // One shared empty record lets the function return a reference even when the database or
    // today's entry is absent; the title then shows blank.
    static const Achievement kNone{};
    if (database == nullptr) return kNone;
    const Achievement* a = database->At(achievementToShow);
    return a != nullptr ? *a : kNone;
}

void DailyChallangeManager::ShowNotification() {
    // Raised even when today has no description, in which case listeners receive the empty record.
    achivementNotificationShowEvent.Raise(GetAchievement());
}

bool DailyChallangeManager::IsComplete() { return Store().GetInt(keys::DC_DailyControl) == 1; }

}  // namespace hf::game
