/*
 * Runs one level from scene load to pay-out. Kills advance the stage count until the level is won,
 * and the win is paid either by a finished rewarded video in Claim or, failing that, when the
 * manager is disabled; getCoinControl keeps the two from both paying. Rewarded videos answer
 * later: the caller sets rewardController, RequestRewarded shows the ad, and the result comes back
 * through the subscription made in OnEnable. Awake has to create the stored level before the other
 * callbacks read it.
 */
#include "game/flow/GameManager.h"

#include "game/economy/InstantiateKey.h"
#include "game/economy/ShopBtnAnimation.h"
#include "game/flow/FlowLinks.h"
#include "game/flow/Keys.h"
#include "game/flow/ObjectNames.h"
#include "game/flow/Progression.h"
#include "game/flow/RewardedShop.h"
#include "game/flow/Tags.h"
#include "game/services/Events.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace hf::game {

namespace {

/// The stored level as the level pays read it. A sound save never holds a level below 1; a
/// damaged one pays as level 1, so a win can never take coins away.
std::int64_t PayLevel(std::int32_t stored) {
    // Returned as 64 bits so that the callers' multiplication cannot overflow, even for the
    // largest stored level.
    if (stored >= 1) return stored;
    Log::Warning("GameManager: stored level ", stored, " is below 1; the level pays as level 1");
    return 1;
}

}  // namespace

void GameManager::Awake() {
    // Qualified because this class's own Claim(RewardedAdResult) hides the inherited one.
    SingleInstance<GameManager>::Claim(this);
    KeyValueStore& store = StoreOf(world());
    store.CreateIfMissing(keys::Level, 1);
    // LevelManager returns to SaveLevel after a daily quest, so the quest's own scene must not
    // overwrite it.
    if (currentLevel != LevelState::DailyQuest) {
        store.SetInt(keys::SaveLevel, world().activeScene().buildIndex);
    }
    // Applies to the whole world's clock: at 1.25, five game seconds pass in four wall seconds.
    world().time().timeScale = kTimeScale;
    if (currentLevel == LevelState::DailyQuest) {
        Events::DailyQuestStart(world());
    }
}

void GameManager::Start() {
    shop = FindShop();
    settingBtn = world().FindWithTag(tags::Setting);
    shieldBar = world().FindWithTag(tags::Shieldbar);
    InsKey = world().FindObjectOfType<InstantiateKey>();
    // OnDisable pays from this snapshot, so a stored level that changes before the scene goes does
    // not alter the pay. `keys::` still means the namespace despite the member of that name, since
    // lookup before `::` ignores data members.
    currentLevelCoin = keys::GetLevel(StoreOf(world()));
    keys = world().FindWithTag(tags::Keys);
    if (keys != nullptr) keys->SetActive(false);
}

void GameManager::OnEnable() {
    if (AdPort* ads = FlowLinks::Of(world()).ads()) {
        ads->RewardedResults().Subscribe(this, [this](RewardedAdResult r) { Claim(r); });
        subscribed_ = true;
    }
    Events::LevelStart(world(), keys::GetLevel(StoreOf(world())));
}

void GameManager::OnDisable() {
    FlowLinks& links = FlowLinks::Of(world());
    // Remembers whether OnEnable found an ad port, so that only a subscription really made is
    // taken back.
    if (subscribed_) {
        if (AdPort* ads = links.ads()) ads->RewardedResults().Unsubscribe(this);
        subscribed_ = false;
    }
    // Paid once per scene: a manager disabled and enabled again must not pay the level twice.
    // A shutdown is not leaving the level: the won level has not been advanced past, so it is
    // played again next run and pays then.
    if (world().tearingDown()) return;
    if (!getCoinControl && gameState == GameState::Win && !paidOnLeave_) {
        paidOnLeave_ = true;
        KeyValueStore& store = StoreOf(world());
        // Level 7 pays 2 * 7 + 100 = 114 and a daily quest a flat 200. If Start never ran,
        // currentLevelCoin is still 0 and PayLevel turns the pay into 102.
        const std::int64_t pay =
            currentLevel == LevelState::DailyQuest ? 200 : 2 * PayLevel(currentLevelCoin) + 100;
        keys::AddCoin(store, pay);
        Events::LevelComplete(world(), keys::GetLevel(store));
    }
}

void GameManager::OnDestroy() { Release(this); }

// Finds the first active object with a component that casts to RewardedShop, whatever its concrete
// type. Inactive objects are skipped, so a null result at Start can become a hit later; Claim
// therefore looks again.
RewardedShop* GameManager::FindShop() {
    for (GameObject* o : world().AllObjects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            if (auto* s = dynamic_cast<RewardedShop*>(c.get())) return s;
        }
    }
    return nullptr;
}

void GameManager::UpgradeStage() {
    stage += 1;
    // LevelManager reads FirstPlay 0 as the first play-through still running; 1 switches it to
    // randomly drawn runs of levels.
    if (world().activeScene().buildIndex == Progression::Of(world()).levelCount) {
        StoreOf(world()).SetInt(keys::FirstPlay, 1);
    }
    // Tested for equality, so the win is set once: with finalStage 3 the third call wins, and a
    // fourth neither sets it again nor repeats the milestone event.
    if (stage == finalStage) {
        gameState = GameState::Win;
        if (currentLevel != LevelState::DailyQuest) AttributionControlLevelEvent();
    }
}

void GameManager::AttributionControlLevelEvent() {
    Events::LevelMilestone(world(), keys::GetLevel(StoreOf(world())));
}

void GameManager::CloseLeftBtn() {
    if (!closeOneButton) return;
    // Cleared before the work, so later calls return at once and no second key is spawned.
    closeOneButton = false;
    for (std::size_t i = 0; i < 4 && i < leftButtons.size(); ++i) {
        GameObject* button = leftButtons[i];
        ShopBtnAnimation* slide =
            button != nullptr ? button->GetComponent<ShopBtnAnimation>() : nullptr;
        if (slide == nullptr) {
            Log::Warning("GameManager: left button ", i, " has no ShopBtnAnimation");
            continue;
        }
        slide->OpenClose();
    }
    if (shieldBar != nullptr) shieldBar->SetActive(true);
    if (settingBtn != nullptr) settingBtn->SetActive(false);
    if (keys != nullptr) keys->SetActive(true);
    if (InsKey != nullptr) InsKey->InstantiateNewKey();
}

// Pays nothing itself. If no ad can be shown, rewardController stays as the caller set it and no
// request event is sent.
void GameManager::RequestRewarded() {
    FlowLinks& links = FlowLinks::Of(world());
    AdPort* ads = links.ads();
    if (ads == nullptr || !ads->ShowRewardedVideo()) {
        Log::Info("Gosterilecek odul reklamı yok");
        return;
    }
    Events::RewardedRequested(world());
}

void GameManager::Claim(RewardedAdResult result) {
    KeyValueStore& store = StoreOf(world());
    // coinControl blocks the triple pay only; the ordinary pay in OnDisable does not look at it.
    if (gameState == GameState::Win && result == RewardedAdResult::Finished && !coinControl &&
        rewardController == RewardController::Claim) {
        // LevelManager::ShowAD reads this to spare the player an interstitial right after the
        // rewarded video.
        isRewardedAdWatchedAfterGameEnd = true;
        coinControl = false;
        OnClaimCoin.Raise();
        // Three times the leaving pay: level 7 gives 6 * 7 + 300 = 342 against 114, a daily quest
        // 600 against 200.
        const std::int64_t pay = currentLevel == LevelState::DailyQuest
                                     ? 600
                                     : 6 * PayLevel(keys::GetLevel(store)) + 300;
        keys::AddCoin(store, pay);
        // Stops OnDisable from paying the same win again.
        getCoinControl = true;
        if (GameObject* button = world().Find(names::ClaimTriple)) button->SetActive(false);
        Events::RewardedWatched(world());
        Events::ClaimTripleCoins(world());
        // With the pending reward cleared, a repeated Finished result matches no branch and pays
        // nothing.
        rewardController = RewardController::None;
        return;
    }
    if (result != RewardedAdResult::Finished) return;
    if (rewardController == RewardController::UnlockRandom) {
        // The coins are credited whether or not a shop is found below.
        keys::AddCoin(store, 3000);
        if (shop == nullptr) shop = FindShop();
        if (shop != nullptr) shop->UnlockRandomItem();
    } else if (rewardController == RewardController::UnlockWeaponShop) {
        if (shop == nullptr) shop = FindShop();
        if (shop != nullptr) shop->WeaponBuyButton();
    }
}

}  // namespace hf::game
