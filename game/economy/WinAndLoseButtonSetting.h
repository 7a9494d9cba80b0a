#pragma once
// Wires the end-of-level panels' buttons to the level manager and to rewarded videos: "win bottom"
// moves on (in a boss level after asking for the weapon-award video), "lose bottom" and "NoThanks"
// replay, "Continue" asks for the revival video, "claimx3" for the triple-claim video. The stored
// "level" is advanced once per panel, however many wired buttons are pressed.
//
// Buttons are looked up by object name in Start, so only showing objects are found: the four
// required ones ("win bottom", "lose bottom", "NoThanks", "Continue") must be showing then; a
// missing one logs one error and its wiring is skipped. "claimx3" and "NoThanks2" are optional.

#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace hf {
class Button;
}

namespace hf::game {

class WinAndLoseButtonSetting : public Behaviour {
public:
    Ref<Button> winBtn;
    Ref<Button> loseBtn;
    Ref<Button> continueBtn;
    Ref<Button> loseBtn2;
    Ref<Button> claimx3;
    Ref<Button> noThnx2;
    /// Set by the prefab: true on the lose panel of a boss level (its decline replays the boss
    /// with the same outfit).
    bool BossLevelValue = false;
    /// The level counter has already been advanced by this panel.
    bool isLoadLevelPressed = false;

    void Start() override;

    /// Advances the stored "level" once, only in a won level (a daily quest leaves it).
    void LoadNextLevelByContinueButton();
    /// Asks for the triple-claim video.
    void ClaimBtn();
    /// Asks for the revival video.
    void ReSpawnBtn();
    /// Asks for the weapon-award video (boss levels), while a weapon is on offer.
    void UnlockWeaponBtn();
    /// The level manager's ShowAD, once per panel: a second press (or a second wired button in
    /// the same frame) must not run the progression step twice.
    void LeaveLevel();

private:
    bool leaving_ = false;
};

}  // namespace hf::game
