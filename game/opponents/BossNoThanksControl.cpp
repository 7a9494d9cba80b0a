#include "game/opponents/BossNoThanksControl.h"

#include "game/economy/AwardPanel.h"
#include "game/flow/GameManager.h"
#include "game/flow/StoredRange.h"
#include "game/flow/Tags.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace hf::game {

namespace {

/// The award shows its plain win button (every weapon owned), which moves on without a video.
bool AwardShowsItsWinButton(World& world) {
    const AwardPanel* award = world.FindObjectOfType<AwardPanel>(true);
    if (award == nullptr || !award->objUnlock) return false;
    const Button* win = award->winBtn.get();
    return win != nullptr && win->gameObject().activeInHierarchy();
}

}  // namespace

void BossNoThanksControl::Start() {
    if (GameObject* button = world().FindWithTag(tags::BossNoThanks)) {
        NoThanksButton = &button->transform();
        button->SetActive(false);
    }
}

void BossNoThanksControl::Update() {
    GameManager* gm = GameManager::instance;
    if (gm == nullptr || gm->currentLevel != LevelState::BossLevel ||
        gm->gameState != GameState::Win) {
        return;
    }
    NoThanksTime -= time().deltaTime;
    if (NoThanksTime > 0.0f) return;
    Transform* button = NoThanksButton.get();
    if (button == nullptr) return;
    if (StoredOpenWeapons(world()) == kAllWeaponsOpen) {
        if (AwardShowsItsWinButton(world())) return;
        // Without the decline button a weapon on offer leaves only its video, which may never
        // come: the stored count is not believed over what the award shows.
        if (!disbelieved_) {
            disbelieved_ = true;
            Log::Warning(
                "BossNoThanksControl: stored \"OpenWeapons\" says every weapon is open "
                "but the award has no win button; the decline button is shown");
        }
    }
    button->gameObject().SetActive(true);
}

}  // namespace hf::game
