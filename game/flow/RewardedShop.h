#pragma once
// What the game manager asks of the scene's shop when a rewarded shop video is granted. The
// shop behaviour derives from this; the game manager finds it by type and skips the step when
// the scene has none.

namespace hf::game {

class RewardedShop {
public:
    virtual ~RewardedShop() = default;
    /// The random cosmetic unlock paid by a granted `UnlockRandom` video.
    virtual void UnlockRandomItem() = 0;
    /// The weapon unlock paid by a granted `UnlockWeaponShop` video.
    virtual void WeaponBuyButton() = 0;
};

}  // namespace hf::game
