#pragma once
// Shows the decline button of a won boss level 3 s after the win. The stored "OpenWeapons" of 5
// (every weapon open) keeps it hidden, but only while the award shows its own win button: a won
// boss level always has a way on without a video.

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

private:
    bool disbelieved_ = false;
};

}  // namespace hf::game
