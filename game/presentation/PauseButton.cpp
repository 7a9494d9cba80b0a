/*
 * Recomputes the button's visibility from the game state each frame, and passes a tap on as a
 * pause request.
 */
#include "game/presentation/PauseButton.h"

#include "game/flow/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiModule.h"

namespace hf::game {

void PauseButton::Update() {
    if (button == nullptr) return;
    const GameManager* gm = GameManager::instance;
    const bool playing = gm != nullptr && gm->gameState == GameState::Play;
    // With no settings object given, the play state alone decides.
    const bool show = playing && (settings == nullptr || !settings->activeSelf());
    if (button->activeSelf() != show) button->SetActive(show);
}

void PauseButton::Pause() {
    if (UiModule* ui = world().FindModule<UiModule>()) ui->RequestPause();
}

}  // namespace hf::game
