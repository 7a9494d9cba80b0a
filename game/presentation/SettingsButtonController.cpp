#include "game/presentation/SettingsButtonController.h"

#include "platform/engine/Animator.h"

namespace hf::game {

void SettingsButtonController::OnClickSettingsButton() {
    isOpen = !isOpen;
    if (anim == nullptr) return;
    anim->SetBool("isOpen", isOpen);
    anim->SetBool("isDown", isOpen);
}

}  // namespace hf::game
