#pragma once
// The start hint's hand: a finger that presses and lifts under "Hold to shoot", with a ring
// spreading from the press, so a new player sees the gesture. Shown and hidden with the hint.
// Reduced motion keeps the hand still.

#include "platform/engine/Component.h"

namespace hf {
class Image;
}

namespace hf::game {

class HoldHint : public Behaviour {
public:
    static constexpr float kPeriod = 1.4f;

    Image* hand = nullptr;
    Image* ring = nullptr;

    void Update() override;
};

}  // namespace hf::game
