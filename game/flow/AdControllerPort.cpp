/*
 * Forwards every AdPort call to the AdController that is current at the moment of the call; the
 * port itself holds no state, so one static object serves all callers.
 */
#include "game/flow/AdControllerPort.h"

#include "game/services/AdController.h"

namespace hf::game {

namespace {

class ControllerPort final : public AdPort {
public:
    bool ShowInterstitialVideo() override {
        return AdController::instance->ShowInterstitialVideo();
    }
    bool ShowRewardedVideo() override { return AdController::instance->ShowRewardedVideo(); }
    void DestroyBanner() override { AdController::instance->DestroyBanner(); }
    Callbacks<RewardedAdResult>& RewardedResults() override {
        return AdController::instance->rewardedAdResultCallback;
    }
    Callbacks<>& InterstitialClosed() override {
        return AdController::instance->onInterstitialAdClosedEvent;
    }
};

}  // namespace

AdPort* AdControllerPort() {
    static ControllerPort port;
    // The port's methods dereference the instance unchecked, so a kept pointer is usable only
    // while a controller exists.
    return AdController::instance != nullptr ? &port : nullptr;
}

}  // namespace hf::game
