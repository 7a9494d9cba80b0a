/*
 * Keeps the open state itself and copies it to the Animator, so the flag leads and the animation
 * follows.
 */
#include "game/presentation/SettingsButtonController.h"

#include "game/flow/AnimatorParams.h"
#include "platform/engine/Animator.h"

namespace hf::game {

void SettingsButtonController::OnClickSettingsButton() {
    isOpen = !isOpen;
    if (anim == nullptr) return;
    anim->SetBool(anim::IsOpen, isOpen);
    anim->SetBool(anim::IsDown, isOpen);
}

}  // namespace hf::game
