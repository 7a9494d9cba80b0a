#pragma once
// Shows the decline button of a won boss level 3 s after the win (never when "OpenWeapons" is 5).

#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace hf::game {

class BossNoThanksControl : public Behaviour {
public:
    /// The decline button, found by the tag "BossNoThanks" at start.
    Ref<Transform> NoThanksButton;
    /// Counts down after the win.
    float NoThanksTime = 3.0f;

    void Start() override;
    void Update() override;
};

}  // namespace hf::game
