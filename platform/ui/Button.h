#pragma once
// A button: the click target of its object's graphic (and its children's). UiModule runs the click
// list when a touch goes down and comes up on the same button.
//
// Contract: while `interactable` is false or `moving` is set (or the button is disabled or not
// showing) a touch on it does nothing, and it still blocks the buttons beneath. The click list runs
// in the order the handlers were added; a handler may remove itself or others (see Callbacks.h).

#include "platform/engine/Callbacks.h"
#include "platform/engine/Component.h"

namespace hf {

class Button : public Component {
public:
    Button() { SetWantsFrameHooks(false); }

    bool interactable = true;
    /// Set by whatever slides the button about: a moving button takes no input, whatever
    /// `interactable` says, so the game's own rules for `interactable` stay apart.
    bool moving = false;
    Callbacks<> onClick;

    /// Takes input now: interactable, not moving, enabled and showing.
    bool IsInteractable() const { return interactable && !moving && isActiveAndEnabled(); }
    /// Runs the click list if the button takes input; returns whether it did.
    bool Click();
};

}  // namespace hf
