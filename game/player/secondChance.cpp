/*
 * Runs a timer and a draining bar side by side, neither reading the other.
 */
#include "game/player/secondChance.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/GameTime.h"
#include "platform/ui/Image.h"

namespace hf::game {

void secondChance::FixedUpdate() {
    TimeNoThanks -= time().fixedDeltaTime;
    // Not scaled by time: a full bar empties in about 334 steps.
    if (Image* fill = TimerFill.get()) fill->SetFillAmount(fill->fillAmount() - kFillPerStep);
    if (TimeNoThanks <= 0.0f) {
        if (Transform* button = NoThanks.get()) button->gameObject().SetActive(true);
    }
}

}  // namespace hf::game
