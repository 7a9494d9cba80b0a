#pragma once
// The settings button's open and close animation: each click flips `isOpen` and sets the
// animation parameters "isOpen" and "isDown" to the new value.

#include "platform/engine/Component.h"

namespace hf {
class Animator;
}

namespace hf::game {

class SettingsButtonController : public Behaviour {
public:
    SettingsButtonController() { SetWantsFrameHooks(false); }

    /// Set by whoever places this behaviour (no shipped prefab does); without one the clicks
    /// only flip `isOpen`.
    Animator* anim = nullptr;
    bool isOpen = false;

    /// Bound to the settings button.
    void OnClickSettingsButton();
};

}  // namespace hf::game
