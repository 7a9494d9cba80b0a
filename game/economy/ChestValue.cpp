#include "game/economy/ChestValue.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace hf::game {

void ChestValue::Awake() {
    if (!anim) {
        if (Animator* found = gameObject().GetComponentInChildren<Animator>(true)) {
            anim = found;
        }
    }
    // A closed chest does not animate; the room turns the animation on when it is opened.
    if (Animator* a = anim.get(); a != nullptr && !opened()) a->SetEnabled(false);
}

Button* ChestValue::button() const {
    if (Animator* a = anim.get()) {
        if (Button* b = a->gameObject().GetComponent<Button>()) return b;
    }
    return gameObject().GetComponentInChildren<Button>(true);
}

void ChestValue::Open() {
    if (Animator* a = anim.get()) a->SetEnabled(true);
    if (Button* b = button()) b->interactable = false;
}

bool ChestValue::opened() const {
    const Button* b = button();
    return b != nullptr && !b->interactable;
}

}  // namespace hf::game
