/*
 * Mirrors the daily tracker on the side panel. Start writes the title, then Update polls the store
 * and either repeats the finished look or fills the bar from today's counter. Both reach the
 * tracker through DailyChallangeManager::instance and leave the display alone when there is none.
 * OpenClosePanel is independent of the tracker: it flips the panel flag and passes the new state
 * to the buttons, the game manager and the animator.
 */
#include "game/goals/DailyChallangeItemController.h"

#include "game/flow/AnimatorParams.h"
#include "game/flow/FlowLinks.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/goals/DailyChallangeManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hf::game {

void DailyChallangeItemController::Start() {
    if (DailyChallangeManager::instance == nullptr) {
        Log::Warning(
            "DailyChallangeItemController: no daily-challenge tracker; the item stays blank");
        return;
    }
    ShowTitle();
}

void DailyChallangeItemController::ShowTitle() {
    DailyChallangeManager* m = DailyChallangeManager::instance;
    if (m == nullptr) return;
    achievement = m->GetAchievement();
    if (titleLabel != nullptr) titleLabel->text = achievement.title;
    // The finished text replaces the title just written, so the normal title stays only while
    // DC_DailyControl is not 1.
    if (StoreOf(world()).GetInt(keys::DC_DailyControl) == 1) {
        if (titleLabel != nullptr) titleLabel->text = "Mission Complete";
        if (progressBar != nullptr) progressBar->SetFillAmount(1.0f);
    }
}

void DailyChallangeItemController::Update() {
    DailyChallangeManager* m = DailyChallangeManager::instance;
    if (m == nullptr) return;
    KeyValueStore& store = StoreOf(world());
    if (store.GetInt(keys::DC_DailyControl) == 1) {
        ShowTitle();
        return;
    }
    const std::int32_t count = store.GetInt(DailyChallangeManager::CounterKey(m->toDay));
    const std::int32_t target = DailyChallangeManager::BarTarget(m->toDay);
    // At the bar target the bar keeps its last fill: the tracker completes the day next.
    if (count == target || target <= 0 || progressBar == nullptr) return;
    // Both sides are converted before dividing to keep the fraction: a count of 1 against a target
    // of 4 fills 0.25, where integer division would give 0.
    progressBar->SetFillAmount(static_cast<float>(count) / static_cast<float>(target));
}

void DailyChallangeItemController::OpenClosePanel() {
    // The flag flips before anything else because every step below derives its value from the new
    // state.
    activeControl = !activeControl;
    if (shopBtn != nullptr) shopBtn->interactable = !activeControl;
    if (dailyQuestBtn != nullptr) dailyQuestBtn->interactable = !activeControl;
    if (GameManager* gm = GameManager::instance) {
        gm->attackPermission = activeControl ? AttackPermission::Open : AttackPermission::Close;
        gm->leftSidePanel = activeControl ? LeftSidePanel::DailyChallange : LeftSidePanel::None;
    }
    if (anim != nullptr) anim->SetBool(anim::Active, activeControl);
}

}  // namespace hf::game
