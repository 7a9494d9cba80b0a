#pragma once
// The press that fights: the finger is down and its press did not go down on an interface
// control. A tap on a menu button at level start must never lean the character out or fire.

#include "platform/engine/TouchInput.h"
#include "platform/engine/World.h"
#include "platform/ui/UiModule.h"

namespace hf::game {

inline bool FirePressHeld(World& world) {
    if (!world.Module<TouchInput>().held()) return false;
    const UiModule* ui = world.FindModule<UiModule>();
    return ui == nullptr || !ui->PressStartedOnControl();
}

}  // namespace hf::game
