#pragma once
// The seven-day login reward: once per calendar day (the platform's short date text) its panel
// opens for the current reward day; a claim pays that day's coins and moves the cycle on, back
// to day 1 after day 7. Days without a start neither reset nor skip the cycle.
// "Manage" is the name the scene data uses.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace hf {
class GameObject;
}

namespace hf::game {

class DailyRewardManage : public Behaviour {
public:
    /// Index i marks reward day i + 1 as claimed.
    std::vector<GameObject*> claimImg;
    /// Index i is the claim display of reward day i + 1.
    std::vector<GameObject*> claimDay;
    std::int32_t _day = 1;
    std::int32_t _canOpen = 0;
    std::string today;
    /// Test mode: the date text is the local clock's current second, so each second is a day.
    bool test = false;

    void Start() override;

    /// Bound to each day's claim button with that day's amount.
    void ClickReward(std::int32_t coin);
    /// Advances the cycle and closes today's reward.
    void Claim();

    /// Shown while the panel can be closed without a claim (it was opened by its side button).
    GameObject* closeButton = nullptr;

    /// The side button: shows the panel with the days claimed so far (and today's claim when
    /// it still waits).
    void OpenFromButton();
    /// Closes the panel unless today's claim still waits.
    void CloseFromButton();

    /// Whether the panel waits for a claim.
    bool canClaim() const { return _canOpen != 0; }

private:
    std::string DateText() const;
};

}  // namespace hf::game
