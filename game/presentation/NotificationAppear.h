#pragma once
// What the "Appear" animation of a notification banner shows: the banner's children stay hidden
// until its Animator's "Appear" trigger is set, then show for `showSeconds` of game time and hide
// again. The banner object itself stays active, so the controller on it keeps listening.

#include "platform/engine/Component.h"

namespace hf {
class Animator;
}

namespace hf::game {

class NotificationAppear : public Behaviour {
public:
    /// Game seconds the banner stays up after each "Appear".
    float showSeconds = 2.5f;

    void Start() override;
    void Update() override;

    bool showing() const { return left_ > 0.0f; }

private:
    void ShowChildren(bool show);

    Animator* anim_ = nullptr;
    int seenTriggers_ = 0;
    float left_ = 0.0f;
};

}  // namespace hf::game
