#include "game/opponents/BossNoThanksControl.h"

#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/flow/Tags.h"
#include "platform/engine/GameObject.h"

namespace hf::game {

namespace {
constexpr std::int32_t kAllWeaponsOpen = 5;
}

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
    if (NoThanksTime <= 0.0f && services().store->GetInt(keys::OpenWeapons) != kAllWeaponsOpen) {
        if (Transform* button = NoThanksButton.get()) button->gameObject().SetActive(true);
    }
}

}  // namespace hf::game
