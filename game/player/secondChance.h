#pragma once
// The second-chance panel's countdown: while the panel shows, the bar drains each physics step,
// and the decline button appears once `TimeNoThanks` game seconds have passed. Never reset: the
// panel is offered at most once per level.
// (Lower-case class name kept on purpose: scene data refers to it so.)

#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace hf {
class Image;
}

namespace hf::game {

class secondChance : public Behaviour {
public:
    /// Taken from the bar's fill each physics step.
    static constexpr float kFillPerStep = 0.003f;

    Ref<Image> TimerFill;
    /// The decline button.
    Ref<Transform> NoThanks;
    float TimeNoThanks = 3.0f;

    void FixedUpdate() override;
};

}  // namespace hf::game
