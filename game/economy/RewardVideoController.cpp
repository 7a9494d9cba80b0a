/*
 * Holds a button disabled until the ad controller reports a rewarded ad ready. CheckReady sets the
 * button and either starts a repeating check or ends it; once an ad is ready, nothing is checked
 * again until the next enable.
 */
#include "game/economy/RewardVideoController.h"

#include "game/services/AdController.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace hf::game {

void RewardVideoController::Start() {
    myButton = gameObject().GetComponent<Button>();
    if (myButton == nullptr) {
        Log::Error("RewardVideoController: object \"", gameObject().name(), "\" has no button");
    }
    started_ = true;
    CheckReady();
}

void RewardVideoController::OnEnable() {
    // The first check waits for Start (the button is taken there); later showings check again.
    if (started_) CheckReady();
}

void RewardVideoController::OnDisable() {
    if (polling_ != 0) StopSequence(polling_);
    polling_ = 0;
}

void RewardVideoController::CheckReady() {
    const AdController* ads = AdController::instance;
    // A missing controller counts as not ready, so polling goes on until one appears.
    if (ads != nullptr && ads->isRewardedReady) {
        isRewarded = true;
        if (myButton != nullptr) myButton->interactable = true;
        if (polling_ != 0) StopSequence(polling_);
        polling_ = 0;
        return;
    }
    isRewarded = false;
    if (myButton != nullptr) myButton->interactable = false;
    EnsurePolling();
}

void RewardVideoController::EnsurePolling() {
    // CheckReady also runs from inside the loop, so without this test each failed check would
    // start another loop.
    if (polling_ != 0) return;
    polling_ =
        StartSequence().Wait(kFirstWait).Then([this] { CheckReady(); }).Wait(kSecondWait).Loop();
}

}  // namespace hf::game
