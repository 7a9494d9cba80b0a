#include "game/economy/AwardPanel.h"

#include "game/economy/WinAndLoseButtonSetting.h"
#include "game/flow/FlowLinks.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/flow/LevelManager.h"
#include "game/flow/ObjectNames.h"
#include "game/opponents/BossControllerForSmallScenes.h"
#include "game/services/Events.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace hf::game {

void AwardPanel::OnEnable() {
    BossControllerForSmallScenes::OnDie(world()).Subscribe(this, [this] { Award(); });
    if (AdPort* ads = FlowLinks::Of(world()).ads()) {
        ads->RewardedResults().Subscribe(
            this, [this](RewardedAdResult r) { RewardedAdResultCallback(r); });
        resultsSubscribed_ = true;
    }
    // A panel first shown after the boss died (it sits under the win panel) missed the event.
    if (!awarded_) {
        auto* boss = world().FindObjectOfType<BossControllerForSmallScenes>(true);
        if (boss != nullptr && boss->isDie) Award();
    }
}

void AwardPanel::OnDisable() {
    BossControllerForSmallScenes::OnDie(world()).Unsubscribe(this);
    if (resultsSubscribed_) {
        if (AdPort* ads = FlowLinks::Of(world()).ads()) ads->RewardedResults().Unsubscribe(this);
        resultsSubscribed_ = false;
    }
}

void AwardPanel::Award() {
    // The boss dies once; a repeated event must not count the owned weapons twice.
    if (awarded_) return;
    awarded_ = true;
    const int weapons = static_cast<int>(weaponItemControl.size());
    const KeyValueStore& store = StoreOf(world());
    for (int i = 0; i < weapons; ++i) {
        const auto at = static_cast<std::size_t>(i);
        weaponItemControl[at] = store.GetInt(keys::WeaponShopBuyId(i));
        if (weaponItemControl[at] == 0) {
            if (at < awardList.size() && awardList[at] != nullptr) {
                awardList[at]->SetActive(true);
            } else {
                Log::Warning("AwardPanel: no award display for weapon ", i);
            }
            selectWeaponId = i;
            break;
        }
        counter += 1;
        if (counter == weapons) allWeaponUnlock = true;
        if (allWeaponUnlock) ShowWinButtons();
    }
    if (GameManager* gm = GameManager::instance) {
        gm->coinControl = true;
    } else {
        Log::Error("AwardPanel: no game manager when the boss died");
    }
}

void AwardPanel::ShowWinButtons() {
    for (GameObject* o : unlockObj) {
        if (o != nullptr) o->SetActive(false);
    }
    objUnlock = true;
    for (GameObject* o : winObj) {
        if (o == nullptr) continue;
        if (o->name() == names::ClaimTriple) {
            // No triple claim pays in a boss level (see the header): no video for nothing.
            o->SetActive(false);
            continue;
        }
        o->SetActive(true);
        if (o->name() != names::WinButton) continue;
        Button* button = o->GetComponent<Button>();
        if (button == nullptr) {
            Log::Error("AwardPanel: \"win bottom\" has no button");
            continue;
        }
        winBtn = button;
        button->onClick.Subscribe(this, [this] {
            // The level counter advances before the level manager moves on, as on the win
            // panel; the panel's own guard keeps it to one advance.
            if (auto* panel = world().FindObjectOfType<WinAndLoseButtonSetting>(true)) {
                panel->LoadNextLevelByContinueButton();
                panel->LeaveLevel();
            } else if (LevelManager* lm = LevelManager::instance) {
                Log::Warning("AwardPanel: no win panel; \"level\" is not advanced");
                lm->ShowAD();
            } else {
                Log::Error("AwardPanel: no level manager; the level cannot be left");
            }
        });
    }
}

void AwardPanel::RewardedAdResultCallback(RewardedAdResult result) {
    GameManager* gm = GameManager::instance;
    if (result != RewardedAdResult::Finished || gm == nullptr || gm->gameState != GameState::Win ||
        gm->rewardController != RewardController::UnlockWeapon) {
        return;
    }
    // Without an offer the grant would store weapon 0 as selected; a second grant would move on
    // twice.
    if (!weaponOnOffer() || granted_) {
        Log::Warning("AwardPanel: weapon-award video with no weapon on offer; nothing granted");
        return;
    }
    granted_ = true;
    gm->isRewardedAdWatchedAfterGameEnd = true;
    KeyValueStore& store = StoreOf(world());
    store.SetInt(keys::WeaponShopBuyId(selectWeaponId), 1);
    store.SetInt(keys::SelectWeapon, selectWeaponId);
    Events::RewardedWatched(world());
    Events::UnlockWeaponReward(world());
    if (LevelManager* lm = LevelManager::instance) {
        lm->NextLevel();
    } else {
        Log::Error("AwardPanel: no level manager; the level cannot be left");
    }
}

}  // namespace hf::game
