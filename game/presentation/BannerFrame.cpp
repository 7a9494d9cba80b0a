#include "game/presentation/BannerFrame.h"

#include "game/flow/GameManager.h"
#include "platform/engine/GameObject.h"

namespace hf::game {

void BannerFrame::Start() {
    GameManager* gm = GameManager::instance;
    if (gm == nullptr) return;
    gm->OnBannerShow.Subscribe(this, [this](bool value) { ShowHideFrame(value); });
    subscribedTo_ = gm;
}

void BannerFrame::OnDisable() {
    // The manager may already be gone when the scene closes; then there is nothing to leave.
    if (GameManager* gm = subscribedTo_.get()) gm->OnBannerShow.Unsubscribe(this);
    subscribedTo_ = Ref<GameManager>();
}

void BannerFrame::ShowHideFrame(bool value) {
    if (Transform* frame = bannerFrame.get()) frame->gameObject().SetActive(value);
}

}  // namespace hf::game
