#pragma once
// An idle shake that draws the eye to an interactable button: while the object stays active, every
// 4 seconds it waits 1 s, sets the animation parameter "Start", waits 1 s, clears it and waits 2 s.
// The shake starts each time the object is enabled with its button interactable; the button is
// not looked at again while the shake runs.
//
// The animator and button are taken when the object wakes, so the very first enabling (which
// comes before the first frame) shakes too.

#include "platform/engine/Component.h"
#include "platform/engine/TimedSequence.h"

namespace hf {
class Animator;
class Button;
}  // namespace hf

namespace hf::game {

class ButtonShakeEffect : public Behaviour {
public:
    static constexpr float kLeadSeconds = 1.0f;
    static constexpr float kShakeSeconds = 1.0f;
    static constexpr float kRestSeconds = 2.0f;

    ButtonShakeEffect() { SetWantsFrameHooks(false); }

    Animator* anim = nullptr;
    Button* btn = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    SequenceId shake_ = 0;
};

}  // namespace hf::game
