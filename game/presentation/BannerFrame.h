#pragma once
// The frame around the banner advert: shown exactly while the ad controller reports a loaded
// banner (the game manager's OnBannerShow), hidden when the banner fails or is destroyed.

#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace hf::game {

class GameManager;

class BannerFrame : public Behaviour {
public:
    BannerFrame() { SetWantsFrameHooks(false); }

    /// The frame object, set by whoever places this behaviour (no shipped prefab does).
    Ref<Transform> bannerFrame;

    void Start() override;
    void OnDisable() override;

    void ShowHideFrame(bool value);

private:
    Ref<GameManager> subscribedTo_;
};

}  // namespace hf::game
