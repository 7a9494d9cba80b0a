#include "game/economy/ShopBtnAnimation.h"

#include <algorithm>

#include "game/flow/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/GameTime.h"
#include "platform/engine/Transform.h"

namespace hf::game {

namespace {

float InOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
}

void ShowShieldBar(bool show) {
    GameManager* gm = GameManager::instance;
    if (gm == nullptr || gm->shieldBar == nullptr) return;
    if (gm->shieldBar->activeSelf() != show) gm->shieldBar->SetActive(show);
}

}  // namespace

void ShopBtnAnimation::Start() { FixedPosition(); }

void ShopBtnAnimation::FixedPosition() {
    const Vec3 p = transform().localPosition();
    transform().SetLocalPosition(Vec3(pos.x, pos.y, p.z));
}

void ShopBtnAnimation::OpenClose() {
    // A call during a slide starts the next slide from where the button stands; the running
    // one is dropped without flipping the flag.
    if (!openClose_) {
        ShowShieldBar(false);
        interactable = false;
        toX_ = transform().position().x + value;
    } else {
        ShowShieldBar(true);
        toX_ = transform().position().x + value2;
    }
    fromX_ = transform().position().x;
    elapsed_ = 0.0f;
    sliding_ = true;
    if (duration <= 0.0f) FinishSlide();
}

void ShopBtnAnimation::Update() {
    if (!sliding_) return;
    elapsed_ += time().deltaTime;
    const float t = std::clamp(elapsed_ / duration, 0.0f, 1.0f);
    Vec3 p = transform().position();
    p.x = fromX_ + (toX_ - fromX_) * InOutQuad(t);
    transform().SetPosition(p);
    if (t >= 1.0f) FinishSlide();
}

void ShopBtnAnimation::FinishSlide() {
    sliding_ = false;
    Vec3 p = transform().position();
    p.x = toX_;
    transform().SetPosition(p);
    if (!openClose_) {
        openClose_ = true;
    } else {
        openClose_ = false;
        interactable = true;
        FixedPosition();
    }
}

}  // namespace hf::game
