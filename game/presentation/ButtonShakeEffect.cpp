#include "game/presentation/ButtonShakeEffect.h"

#include "game/flow/AnimatorParams.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace hf::game {

void ButtonShakeEffect::Awake() {
    anim = gameObject().GetComponent<Animator>();
    btn = gameObject().GetComponent<Button>();
}

void ButtonShakeEffect::OnEnable() {
    if (btn == nullptr || !btn->interactable) return;
    StopSequence(shake_);  // never two shakes at once
    shake_ = StartSequence()
                 .Wait(kLeadSeconds)
                 .Then([this] {
                     if (anim != nullptr) anim->SetBool(anim::Start, true);
                 })
                 .Wait(kShakeSeconds)
                 .Then([this] {
                     if (anim != nullptr) anim->SetBool(anim::Start, false);
                 })
                 .Wait(kRestSeconds)
                 .Loop();
}

void ButtonShakeEffect::OnDisable() {
    // Deactivating the object stops the shake anyway; disabling only this component must too.
    StopSequence(shake_);
    shake_ = 0;
}

}  // namespace hf::game
