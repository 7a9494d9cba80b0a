#include "game/economy/ShopBtnAnimation.h"

#include "game/flow/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace hf::game {

namespace {

void ShowShieldBar(bool show) {
    GameManager* gm = GameManager::instance;
    if (gm == nullptr || gm->shieldBar == nullptr) return;
    if (gm->shieldBar->activeSelf() != show) gm->shieldBar->SetActive(show);
}

}  // namespace

void ShopBtnAnimation::Start() {
    FixedPosition();
    SetInteractable(interactable);
}

void ShopBtnAnimation::SetInteractable(bool on) {
    interactable = on;
    if (Button* button = gameObject().GetComponent<Button>()) button->moving = !on;
}

void ShopBtnAnimation::OnEnable() { slide_.Resume(); }

void ShopBtnAnimation::OnDisable() { slide_.Pause(); }

// The slide's completion calls back into this behaviour, so it may not outlive it.
void ShopBtnAnimation::OnDestroy() { slide_.Kill(); }

void ShopBtnAnimation::FixedPosition() {
    // Relative to the button's anchors, so home stays by its screen edge whatever the screen's
    // height; a button without a rectangle takes `pos` as its local position.
    if (auto* rect = gameObject().GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition(pos);
        return;
    }
    const Vec3 p = transform().localPosition();
    transform().SetLocalPosition(Vec3(pos.x, pos.y, p.z));
}

void ShopBtnAnimation::OpenClose() {
    // A call during a slide starts the next slide from where the button stands; the running
    // one is dropped without flipping the flag.
    slide_.Kill();
    float distance = value2;
    if (!openClose_) {
        ShowShieldBar(false);
        SetInteractable(false);
        distance = value;
    } else {
        ShowShieldBar(true);
    }
    if (duration <= 0.0f) {
        Vec3 p = transform().position();
        p.x += distance;
        transform().SetPosition(p);
        FinishSlide();
        return;
    }
    slide_ = Tweens::MoveX(transform(), distance, duration)
                 .SetRelative()
                 .SetEase(Ease::InOutQuad)
                 .OnComplete([this] { FinishSlide(); });
}

void ShopBtnAnimation::FinishSlide() {
    if (!openClose_) {
        openClose_ = true;
    } else {
        openClose_ = false;
        SetInteractable(true);
        FixedPosition();
    }
}

}  // namespace hf::game
