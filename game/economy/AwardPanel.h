#pragma once
// The boss level's weapon award (on the object named "Award"): when the boss dies it offers the
// lowest weapon the player does not own, or, with all six owned, swaps the offer for the plain win
// buttons. A granted weapon-award video stores the weapon as owned and selected and moves on.
//
// Boss levels pay no triple claim (the game manager refuses it once `coinControl` is set, which
// this panel does when the boss dies), so with every weapon owned the "claimx3" object among
// `winObj` stays hidden rather than offering a video that could pay nothing.

#include <cstdint>
#include <vector>

#include "game/economy/CatalogueData.h"
#include "game/flow/GameTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace hf {
class Button;
class GameObject;
}  // namespace hf

namespace hf::game {

class AwardPanel : public Behaviour {
public:
    /// One award display per weapon id (the panel's own children); these three lists are set by
    /// the panel's prefab.
    std::vector<GameObject*> awardList;
    /// The objects of the weapon offer, hidden when every weapon is owned.
    std::vector<GameObject*> unlockObj;
    /// The objects shown instead when every weapon is owned.
    std::vector<GameObject*> winObj;
    /// Found among `winObj` ("win bottom" and "claimx3") when every weapon is owned.
    Ref<Button> winBtn;
    Ref<Button> claimBtn;
    /// Ownership flag read for each weapon id: one entry per weapon of the catalogue (the prefab
    /// sizes it; the shipped catalogue's count otherwise).
    std::vector<std::int32_t> weaponItemControl =
        std::vector<std::int32_t>(CatalogueData{}.weaponLevel.size(), 0);
    /// The weapon on offer: the lowest id not owned.
    std::int32_t selectWeaponId = 0;
    /// Owned weapons counted so far.
    std::int32_t counter = 0;
    bool allWeaponUnlock = false;
    /// The offer objects have been hidden (every weapon owned); read by the coin counter.
    bool objUnlock = false;

    void OnEnable() override;
    void OnDisable() override;

    /// The boss died: choose the offer (or the plain win buttons) and stop the triple claim.
    void Award();
    /// The ad controller's result fan-out: grants the weapon on offer.
    void RewardedAdResultCallback(RewardedAdResult result);

    /// Whether Award has run and a weapon is on offer.
    bool weaponOnOffer() const { return awarded_ && !allWeaponUnlock; }

private:
    void ShowWinButtons();
    bool awarded_ = false;
    bool granted_ = false;
    bool resultsSubscribed_ = false;
};

}  // namespace hf::game
