#pragma once
// An endless back-and-forth drift: moves the object by `position` over `duration`, then back,
// forever, with in-out-quad easing.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

namespace hf::game {

class PlayerAimMovement : public Behaviour {
public:
    /// One leg, in game seconds.
    float duration = 1.0f;
    /// The drift's offset from where the object stands at start.
    Vec3 position{0.0f};

    void Start() override;

private:
    Sequence drift_;
};

}  // namespace hf::game
