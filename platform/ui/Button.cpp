/*
 * Runs the click handlers only while the button accepts input.
 */
#include "platform/ui/Button.h"

namespace hf {

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Raise();
    return true;
}

}  // namespace hf
