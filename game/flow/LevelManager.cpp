/*
 * Decides which scene follows a level and gets there, with an interstitial in between when one can
 * be shown. ShowAD and ReloadLevel either load at once or set waitingForInterstitial_ and let
 * LoadAdLevel finish when the ad closes. Going forward runs through NextLevel, Advance and
 * ChooseNextLevel, which move the stored counters that space out boss levels. Those writes are
 * held in one store batch, the step, committed once the next scene has loaded, so that progress
 * and scene change are saved together. One instance survives scene loads and does all this.
 */
#include "game/flow/LevelManager.h"

#include <algorithm>

#include "game/flow/FlowLinks.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/flow/Progression.h"
#include "game/flow/SceneKinds.h"
#include "game/goals/DailyChallangeManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace hf::game {

void LevelManager::Awake() {
    const ProgressionData& progression = Progression::Of(world());
    LevelCount = progression.levelCount;
    BossLevelCount = progression.bossLevelCount();
    if (ClaimIfFree(this)) {
        world().DontDestroyOnLoad(gameObject());
        // The usual end of a step: the batch opened in the old scene is committed when the new one
        // has loaded.
        world().sceneLoaded.Subscribe(this, [this](const SceneInfo&) { CloseStep(); });
    } else {
        // The first manager keeps running; this copy came with a later scene.
        world().Destroy(gameObject());
    }
    // The daily-challenge tracker is told about level changes once it exists.
    ListOfLevels = std::make_unique<BossLevelListSO>(progression.bossLevels);
}

void LevelManager::OnEnable() {
    // Only the surviving manager listens: a duplicate on its way out must not advance too.
    if (instance != this) return;
    if (AdPort* ads = FlowLinks::Of(world()).ads()) {
        ads->InterstitialClosed().Subscribe(this, [this] { LoadAdLevel(); });
        subscribed_ = true;
    }
}

void LevelManager::OnDisable() {
    if (!subscribed_) return;
    if (AdPort* ads = FlowLinks::Of(world()).ads()) ads->InterstitialClosed().Unsubscribe(this);
    subscribed_ = false;
}

void LevelManager::OnDestroy() {
    if (instance == this) world().sceneLoaded.Unsubscribe(this);
    // Commits a step still open, so the store is not left inside a batch. On a duplicate no step
    // was opened and this does nothing.
    CloseStep();
    Release(this);
}

// Can be called twice for one change, as ShowAD and then NextLevel do; the flag keeps it to one
// BeginBatch for one CommitBatch.
void LevelManager::OpenStep() {
    if (stepOpen_) return;
    stepOpen_ = true;
    StoreOf(world()).BeginBatch();
}

void LevelManager::CloseStep() {
    if (!stepOpen_) return;
    stepOpen_ = false;
    StoreOf(world()).CommitBatch();
}

// True means an ad is on screen and the caller must wait for its closing event; no ad port counts
// as no ad.
bool LevelManager::ShowInterstitial() {
    AdPort* ads = FlowLinks::Of(world()).ads();
    return ads != nullptr && ads->ShowInterstitialVideo();
}

void LevelManager::DestroyBanner() {
    if (AdPort* ads = FlowLinks::Of(world()).ads()) ads->DestroyBanner();
}

LevelState LevelManager::LeavingKind() const {
    if (GameManager* gm = GameManager::instance) return gm->currentLevel;
    // No manager in the scene being left: go by the scene's own kind.
    return scenekind::ToLevelState(world().activeScene().kind).value_or(LevelState::NormalLevel);
}

void LevelManager::ShowAD() {
    if (waitingForInterstitial_) {
        Log::Warning("LevelManager: ShowAD while an interstitial holds a change back; ignored");
        return;
    }
    // Opened here, the step also holds what the win panel writes after asking to leave.
    OpenStep();
    if (FlowLinks::Of(world()).NetworkReachable()) {
        GameManager* gm = GameManager::instance;
        // A rewarded video already watched after the win replaces the interstitial. The flag is
        // used up here, so it excuses one ad only.
        if (gm != nullptr && gm->isRewardedAdWatchedAfterGameEnd) {
            Log::Info("ea_", "True");
            gm->isRewardedAdWatchedAfterGameEnd = false;
        } else if (ShowInterstitial()) {
            Log::Info("ReklamGosterdi");
            // The closing event has to arrive after this is set, because LoadAdLevel ignores one
            // that finds it false. The step stays open during the wait.
            waitingForInterstitial_ = true;
            return;
        }
    }
    NextLevel();
}

void LevelManager::LoadAdLevel() {
    Log::Info("Reklam Kapandı sahne yukle");
    // A closing we did not wait for (an event repeated or out of order) must not skip a level.
    if (!waitingForInterstitial_) {
        Log::Warning("LevelManager: interstitial closed with no level change waiting; ignored");
        return;
    }
    // Cleared before loading, so a second closing event for the same ad is ignored above.
    waitingForInterstitial_ = false;
    // playerDie is how ReloadLevel tells this handler that the ad came before a retry: the same
    // scene is loaded again and no counter moves.
    if (!playerDie) {
        NextLevel();
    } else {
        playerDie = false;
        world().LoadScene(world().activeScene().buildIndex);
    }
}

// Retries the current scene without touching stored progress. Offline, or with no ad to show, it
// loads at once.
void LevelManager::ReloadLevel() {
    if (waitingForInterstitial_) {
        Log::Warning(
            "LevelManager: ReloadLevel while an interstitial holds a change back; ignored");
        return;
    }
    if (FlowLinks::Of(world()).NetworkReachable()) {
        DestroyBanner();
        if (ShowInterstitial()) {
            playerDie = true;
            waitingForInterstitial_ = true;
            Log::Info("Wait");
            return;
        }
    }
    world().LoadScene(world().activeScene().buildIndex);
}

// Inside a frame the load is only pending, so the step is left for the sceneLoaded handler to
// commit. When LoadAdLevel comes here after ShowAD, the step is already open.
void LevelManager::NextLevel() {
    OpenStep();
    Advance();
    // Outside a frame the load has already happened; a load that failed leaves nothing to wait.
    if (!world().stepping() || !world().sceneLoadPending()) CloseStep();
}

void LevelManager::Advance() {
    DestroyBanner();
    if (DailyChallangeManager* dc = DailyChallangeManager::instance)
        dc->PassThreeLevelWithoutDying();
    KeyValueStore& store = StoreOf(world());
    const LevelState leaving = LeavingKind();
    if (leaving == LevelState::DailyQuest) {
        // GameManager::Awake stored this on entering the last scene that was not a daily quest.
        // The quest returns there without moving the boss or random-run counters.
        const std::int32_t saved = store.GetInt(keys::SaveLevel);
        if (scenekind::IsSavedLevelTarget(world().sceneList(), saved)) {
            world().LoadScene(saved);
        } else {
            Log::Warning("LevelManager: stored SaveLevel ", saved, " is not a level; loading 1");
            world().LoadScene(1);
        }
        return;
    }
    const bool firstPlay = store.GetInt(keys::FirstPlay) == 0;
    if (firstPlay && leaving == LevelState::BossLevel) {
        store.SetInt(keys::BossLevelSceneStatus, 0);
        // Choosing the boss deleted this counter; it restarts at 1 for the normal level about to
        // load.
        store.CreateIfMissing(keys::BossLevelControl, 1);
        world().LoadScene(LevelAfterFirstPlayBoss());
        return;
    }
    // Needed before ChooseNextLevel, which does not count a boss being left. Without it the next
    // normal level would start from a missing counter, not from 1, and the following boss would
    // come late.
    if (store.GetInt(keys::FirstPlay) == 1 && leaving == LevelState::BossLevel) {
        store.CreateIfMissing(keys::BossLevelControl, 1);
    }
    const Target target = ChooseNextLevel();
    store.SetInt(keys::BossLevelSceneStatus, 0);
    Load(target);
}

int LevelManager::LevelAfterFirstPlayBoss() const {
    // `level` is the build index of the normal level the boss was entered from in this run:
    // entered from 6, play goes on at 7. It is not stored, so after a restart the boss's place in
    // the list has to serve.
    if (level > 0) return level + 1;
    // Entered in an earlier run: the boss list entry p follows the (p + 1)th group of normal
    // levels, whatever the stored counters say.
    const std::vector<std::string>& bosses = ListOfLevels->BossLevels;
    const std::string& leaving = world().activeScene().name;
    const auto it = std::find(bosses.begin(), bosses.end(), leaving);
    if (it != bosses.end()) {
        const auto entry = static_cast<int>(it - bosses.begin());
        // Were LevelsPerBoss 3, entry 0 would follow levels 1 to 3 and lead to 4, and entry 1
        // would lead to 7.
        const int next = (entry + 1) * scenename::LevelsPerBoss + 1;
        if (next <= LevelCount) return next;
    }
    Log::Warning("LevelManager: boss level '", leaving,
                 "' has no place in the first play-through; loading 1");
    return 1;
}

void LevelManager::LoadLevel() { Load(ChooseNextLevel()); }

// Not a mere query: it advances the stored counters, so call it once per level change and load
// what it returns. A target is either a scene name or a build index.
LevelManager::Target LevelManager::ChooseNextLevel() {
    KeyValueStore& store = StoreOf(world());
    const int active = world().activeScene().buildIndex;
    const bool firstPlay = store.GetInt(keys::FirstPlay) == 0;
    store.SetInt(keys::KeySceneControl, 1);

    Target target;
    // The counter holds the place of the level being left within its group. Were LevelsPerBoss 3,
    // leaving the first level moves it from 1 to 2, the second from 2 to 3, and leaving the third
    // finds 3 and picks the boss.
    if (store.GetInt(keys::BossLevelControl) == scenename::LevelsPerBoss) {
        // Kept for LevelAfterFirstPlayBoss, which cannot work out the next normal level from the
        // boss scene's build index.
        level = active;
        if (!firstPlay) {
            const std::int32_t r = store.GetInt(keys::CurrentRandomLevel);
            target.name = scenename::Boss(r);
            // A damaged save can name a boss scene that does not exist; loading it would fail
            // and leave the player on the win panel with nowhere to go.
            if (world().sceneList().ByName(target.name) == nullptr) {
                const std::int32_t drawn = FlowLinks::Of(world()).RandomRange(1, BossLevelCount);
                Log::Warning("LevelManager: stored CurrentRandomLevel ", r,
                             " names no boss level; playing NewBossLevel", drawn);
                target.name = scenename::Boss(drawn);
            }
            // Ends the random run. If the key stayed, leaving the boss would look like the middle
            // of a run and load the build index after the boss scene.
            store.DeleteKey(keys::CurrentRandomLevel);
            store.DeleteKey(keys::RandomLevelCounter);
        } else {
            std::int32_t n = store.IncrementOrStart(keys::CurrentBossLevel);
            const auto count = static_cast<std::int32_t>(ListOfLevels->BossLevels.size());
            // Checked before n - 1 is used as an index; a damaged counter would otherwise read
            // outside the list.
            if (n < 1 || n > count) {
                Log::Warning("LevelManager: stored CurrentBossLevel ", n, " outside 1..", count,
                             "; restarting the boss list");
                n = 1;
                store.SetInt(keys::CurrentBossLevel, n);
            }
            target.name = ListOfLevels->BossLevels[static_cast<std::size_t>(n - 1)];
            if (n == BossLevelCount) store.SetInt(keys::CurrentBossLevel, 1);
        }
        // Without this, leaving the boss would find the counter still full and pick another boss;
        // CreateIfMissing in Advance would not reset it.
        store.DeleteKey(keys::BossLevelControl);
        return target;
    }

    if (firstPlay) {
        target.buildIndex = active + 1;
    } else if (store.HasKey(keys::CurrentRandomLevel)) {
        keys::AddInt(store, keys::RandomLevelCounter, 1);
        target.buildIndex = active + 1;
    } else {
        // One draw settles both ends of the run: with r = 2 it starts at RunStart(2), and the
        // stored value later picks Boss(2).
        const std::int32_t r = FlowLinks::Of(world()).RandomRange(1, BossLevelCount);
        store.SetInt(keys::CurrentRandomLevel, r);
        store.SetInt(keys::RandomLevelCounter, 1);
        target.name = scenename::RunStart(r);
    }
    // Only index targets are checked, since a run start is loaded by name. With LevelCount 30,
    // leaving level 30 would give 31, so play wraps to 1.
    if (target.name.empty() && target.buildIndex > LevelCount) {
        Log::Warning("LevelManager: no normal level after build index ", active, "; loading 1");
        target.buildIndex = 1;
    }
    if (DailyChallangeManager* dc = DailyChallangeManager::instance) {
        dc->IncreaseLevelCountWithNoArmorDamage();
    }
    // A boss being left is not counted, as Advance has already set the counter to 1 for the level
    // ahead.
    if (LeavingKind() != LevelState::BossLevel) store.IncrementOrStart(keys::BossLevelControl);
    return target;
}

void LevelManager::Load(const Target& target) {
    // The name wins whenever it is set; buildIndex is used only without one.
    if (!target.name.empty()) {
        world().LoadScene(target.name);
    } else {
        world().LoadScene(target.buildIndex);
    }
}

}  // namespace hf::game
