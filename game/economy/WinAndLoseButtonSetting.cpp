/*
 * Finds the end-of-level buttons by object name in Start and subscribes what a press on them does.
 * A press then advances the stored level, leaves or replays through the level manager, or records
 * a reward kind and asks the game manager for a video. The managers are looked up at each press
 * rather than kept from Start. Two flags on the component, isLoadLevelPressed and leaving_, keep
 * repeated presses, and buttons that share a handler, from advancing or leaving twice.
 */
#include "game/economy/WinAndLoseButtonSetting.h"

#include <string_view>

#include "game/economy/AwardPanel.h"
#include "game/flow/FlowLinks.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/flow/LevelManager.h"
#include "game/flow/ObjectNames.h"
#include "game/opponents/BossCustomization.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace hf::game {

namespace {

/// The button of the showing object `name`; nullptr (with one error line when `required`) when
/// the object or its button is missing.
Button* FindButton(World& world, std::string_view name, bool required) {
    GameObject* object = world.Find(name);
    if (object == nullptr) {
        if (required) {
            Log::Error("WinAndLoseButtonSetting: no showing object \"", name,
                       "\"; its button is left unwired");
        }
        return nullptr;
    }
    Button* button = object->GetComponent<Button>();
    // An object that is found but carries no Button logs an error even when the button is
    // optional; `required` only governs a missing object.
    if (button == nullptr) {
        Log::Error("WinAndLoseButtonSetting: object \"", name, "\" has no button; left unwired");
    }
    return button;
}

void ShowAD() {
    if (LevelManager* lm = LevelManager::instance) {
        lm->ShowAD();
    } else {
        Log::Error("WinAndLoseButtonSetting: no level manager; the level cannot be left");
    }
}

void ReloadLevel() {
    if (LevelManager* lm = LevelManager::instance) {
        lm->ReloadLevel();
    } else {
        Log::Error("WinAndLoseButtonSetting: no level manager; the level cannot be replayed");
    }
}

/// Sets the pending reward and asks the game manager for the video.
void RequestRewarded(RewardController what) {
    GameManager* gm = GameManager::instance;
    if (gm == nullptr) {
        Log::Error("WinAndLoseButtonSetting: no game manager; rewarded request ignored");
        return;
    }
    // RequestRewarded takes no argument, so the reward kind has to be in place before the call.
    gm->rewardController = what;
    gm->RequestRewarded();
}

}  // namespace

void WinAndLoseButtonSetting::Start() {
    GameManager* gm = GameManager::instance;
    if (gm == nullptr) {
        Log::Error("WinAndLoseButtonSetting: no game manager at start; wiring as a normal level");
    }
    // Without a game manager this is false, so the win button gets the normal pair of handlers.
    // BossLevelValue, read further down, is separate and only decides how the decline button
    // replays.
    const bool bossLevel = gm != nullptr && gm->currentLevel == LevelState::BossLevel;

    winBtn = FindButton(world(), names::WinButton, true);
    loseBtn = FindButton(world(), names::LoseButton, true);
    loseBtn2 = FindButton(world(), names::NoThanks, true);
    continueBtn = FindButton(world(), names::Continue, true);

    if (Button* b = FindButton(world(), names::ClaimTriple, false)) {
        claimx3 = b;
        b->onClick.Subscribe(this, [this] { ClaimBtn(); });
    }
    if (Button* b = FindButton(world(), names::NoThanksOnWin, false)) {
        noThnx2 = b;
        b->onClick.Subscribe(this, [this] { LeaveLevel(); });
        b->onClick.Subscribe(this, [this] { LoadNextLevelByContinueButton(); });
    }
    if (Button* b = winBtn.get()) {
        if (bossLevel) {
            b->onClick.Subscribe(this, [this] { UnlockWeaponBtn(); });
            b->onClick.Subscribe(this, [this] { LoadNextLevelByContinueButton(); });
        } else {
            // The level advances before the level manager moves on, so the next scene sees it.
            b->onClick.Subscribe(this, [this] { LoadNextLevelByContinueButton(); });
            b->onClick.Subscribe(this, [this] { LeaveLevel(); });
        }
    }
    if (Button* b = loseBtn.get()) b->onClick.Subscribe(this, [] { ReloadLevel(); });
    if (Button* b = loseBtn2.get()) {
        Ref<BossCustomization> boss =
            BossLevelValue ? world().FindObjectOfType<BossCustomization>() : nullptr;
        if (BossLevelValue && !boss) {
            Log::Warning(
                "WinAndLoseButtonSetting: boss lose panel without a BossCustomization; "
                "\"NoThanks\" replays the level");
        }
        if (boss) {
            // The lambda keeps the Ref and resolves it on each press; if it has become null by
            // then, the press does nothing.
            b->onClick.Subscribe(this, [boss] {
                if (BossCustomization* c = boss.get()) c->ReloadBossLevel();
            });
        } else {
            b->onClick.Subscribe(this, [] { ReloadLevel(); });
        }
    }
    if (Button* b = continueBtn.get()) b->onClick.Subscribe(this, [this] { ReSpawnBtn(); });
    // Hidden only after the lookup and wiring, since a lookup by name finds showing objects only.
    if (Button* b = loseBtn2.get()) b->gameObject().SetActive(false);
}

void WinAndLoseButtonSetting::LoadNextLevelByContinueButton() {
    GameManager* gm = GameManager::instance;
    // The state is checked before the flag is set, so a press outside a won level does not use up
    // the one advance. A stored level of 7 becomes 8 on the first press in a won level; a second
    // press returns here and leaves it at 8.
    if (gm == nullptr || gm->gameState != GameState::Win || isLoadLevelPressed) return;
    isLoadLevelPressed = true;
    if (gm->currentLevel == LevelState::DailyQuest) return;
    if (LevelManager* lm = LevelManager::instance) lm->BeginStep();
    KeyValueStore& store = StoreOf(world());
    keys::AddInt(store, keys::Level, 1);
    store.Save();
}

void WinAndLoseButtonSetting::LeaveLevel() {
    if (leaving_) return;
    leaving_ = true;
    ShowAD();
}

void WinAndLoseButtonSetting::ClaimBtn() { RequestRewarded(RewardController::Claim); }

void WinAndLoseButtonSetting::ReSpawnBtn() { RequestRewarded(RewardController::Respawn); }

void WinAndLoseButtonSetting::UnlockWeaponBtn() {
    // With every weapon owned there is nothing to award: a video would pay nothing.
    AwardPanel* award = world().FindObjectOfType<AwardPanel>(true);
    // Only a panel that exists and has nothing on offer stops the request; with no panel found the
    // video is still asked for.
    if (award != nullptr && !award->weaponOnOffer()) {
        Log::Info("WinAndLoseButtonSetting: no weapon on offer; no weapon-award video");
        return;
    }
    RequestRewarded(RewardController::UnlockWeapon);
}

}  // namespace hf::game
