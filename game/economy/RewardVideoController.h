#pragma once
// Keeps a rewarded-video button disabled while no rewarded video is loaded: checks when it starts,
// then polls (3 s, check, 1.5 s, repeat) until the ad controller reports a video ready. Showing
// the button again (its panel reopened) checks again, so a poll stopped by hiding it resumes.

#include "platform/engine/Component.h"
#include "platform/engine/TimedSequence.h"

namespace hf {
class Button;
}

namespace hf::game {

class RewardVideoController : public Behaviour {
public:
    static constexpr float kFirstWait = 3.0f;
    static constexpr float kSecondWait = 1.5f;

    /// The button this sits on (same object).
    Button* myButton = nullptr;
    /// A rewarded video has been found ready.
    bool isRewarded = false;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    /// Readiness check: interactable once a video is ready (polling stops), else not.
    void CheckReady();

private:
    void EnsurePolling();
    SequenceId polling_ = 0;
    bool started_ = false;
};

}  // namespace hf::game
