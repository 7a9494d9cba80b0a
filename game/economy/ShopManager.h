#pragma once
// The shop screen of a level scene (the object tagged "ShopCanvas"): which items are owned and
// selected, as loaded from the save store; lock overlays, selection frames, affordability badges
// and the tab switch; previews, coin purchases, selections and the body colour; the random
// unlock sweep (for coins, or after a rewarded video); weapon viewing, unlocking by level and
// selection. The store is the authority: every purchase and selection is stored at once and
// ShopStart rebuilds the whole screen from it.
//
// Bad stored values (a selection key, a dance value or a weapon id outside the catalogue, from a
// tampered or old save) are treated as the first item and logged once per shop. Item indices
// passed by scene buttons outside their category are ignored with one log line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/CatalogueData.h"
#include "game/flow/GameEvents.h"
#include "game/flow/RewardedShop.h"
#include "platform/engine/Callbacks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"

namespace hf {
class Animator;
class Button;
class Text;
}  // namespace hf

namespace hf::game {

class ShopManager : public Behaviour, public RewardedShop {
public:
    static constexpr int kTabs = 7;
    static constexpr int kBadges = 5;
    static constexpr int kBuyButtons = 5;
    /// Outfit shorts are 0..5; the chest-room shorts 6..11 share the stored short index space.
    static constexpr int kFirstChestRoomShort = CatalogueData::kShopShorts;
    static constexpr int kShortIndexCount = CatalogueData::kShopShorts + CatalogueData::kChestRoomShorts;
    static constexpr float kConfettiSeconds = 2.0f;
    static constexpr float kSweepStepSeconds = 0.1f;
    static constexpr float kCloseTouchDelay = 1.1f;

    /// Raised by WeaponSelect in the shop's world; the firing subscribes while enabled.
    static Callbacks<>& OnChangeWeapon(World& world) { return GameEvents::Of(world).changeWeapon; }
    /// Declared beside OnChangeWeapon; weapons have no upgrade levels, so nothing raises these.
    static Callbacks<>& OnUpgradeDamage(World& world) { return GameEvents::Of(world).upgradeDamage; }
    static Callbacks<>& OnUpgradeAttackSpeed(World& world) {
        return GameEvents::Of(world).upgradeAttackSpeed;
    }

    ShopManager();

    // ---- Screen and catalogue state (set by the shop prefab unless said) ------------------------
    /// Attention animation of the coin random-unlock button; enabled while a locked dance or
    /// outfit is affordable.
    Ref<Animator> UnlockRandomAnimation;
    Ref<Transform> RewardUnlockRandom;
    Ref<Transform> UnlockRandom;
    Ref<Transform> Confetti;
    /// [0] the shop badge, [1] dance tab, [2] outfit tab, [3] glasses tab, [4] weapon tab.
    std::vector<Ref<Transform>> WarningImage;
    Ref<Text> CoinText;
    /// [0] dance, [1] short, [2] glasses, [3] cap, [4] weapon.
    std::vector<Ref<Transform>> BuyButtons;
    /// The item previewed last in each category.
    std::int32_t DanceShopBuyValue = 0;
    std::int32_t ShortShopBuyValue = 0;
    std::int32_t GlassesShopBuyValue = 0;
    std::int32_t CapShopBuyValue = 0;
    Ref<Text> DanceCoinText;
    Ref<Text> ShortCoinText;
    Ref<Text> GlassesCoinText;
    Ref<Text> CapCoinText;
    /// In-memory ownership flags; each length is the category's item count.
    std::vector<std::int32_t> DanceShopBuyId;
    std::vector<std::int32_t> ShortShopBuyId;
    std::vector<std::int32_t> GlassesShopBuyId;
    std::vector<std::int32_t> CapShopBuyId;
    std::vector<std::int32_t> WeaponShopBuyId;
    /// Entry k holds short k + 6.
    std::vector<std::int32_t> ChestRoomShopBuyId;
    std::vector<Ref<Transform>> DanceShopLocked;
    std::vector<Ref<Transform>> ShortShopLocked;
    std::vector<Ref<Transform>> ChestRoomShopLocked;
    std::vector<Ref<Transform>> GlassesShopLocked;
    std::vector<Ref<Transform>> CapShopLocked;
    std::vector<Ref<Transform>> WeaponShopLocked;
    std::vector<Ref<Button>> DanceShopButton;
    std::vector<Ref<Button>> ShortShopButton;
    std::vector<Ref<Button>> ChestRoomShopButton;
    std::vector<Ref<Button>> GlassesShopButton;
    std::vector<Ref<Button>> CapShopButton;
    std::vector<Ref<Button>> WeaponObjectsButtons;
    std::vector<std::int32_t> DanceItemCoin;
    std::vector<std::int32_t> ShortItemCoin;
    std::vector<std::int32_t> GlassesItemCoin;
    /// The price of a cap alone and of the short-cap-glasses bundle of the same index.
    std::vector<std::int32_t> CapItemCoin;
    /// Entry n - 1 belongs to item n (item 0 is always owned and has no badge).
    std::vector<Ref<Transform>> DanceWarningImage;
    std::vector<Ref<Transform>> ShortWarningImage;
    std::vector<Ref<Transform>> WeaponWarningImage;
    /// The character's dance preview; parameter "DanceSelectId".
    Ref<Animator> PlayerDanceAnimation;
    std::vector<std::int32_t> WeaponItemLevel;
    /// The seven tab buttons, in tab-image order 0..6.
    Ref<Image> ShopWaterGun;
    Ref<Image> ShopDance;
    Ref<Image> ShopShort;
    Ref<Image> ShopGlasses;
    Ref<Image> ShopCap;
    Ref<Image> ShopUpgrade;
    Ref<Image> ShopChestRoom;
    std::vector<SpriteId> ShopOptionsPassive;
    std::vector<SpriteId> ShopOptionsActive;
    /// Tab panels: weapons, dances, outfits, glasses, caps, upgrades, chest-room shorts.
    std::vector<Ref<Transform>> ShopItems;
    SpriteId ActiveItem = "ItemActive";
    SpriteId PassiveItem = "ItemPassive";
    std::vector<Ref<Image>> WaterGunShopItem;
    std::vector<Ref<Image>> DanceShopItem;
    std::vector<Ref<Image>> ShortShopItem;
    std::vector<Ref<Image>> GlassesShopItem;
    std::vector<Ref<Image>> CapShopItem;
    std::vector<Ref<Image>> UpgradeItem;
    std::vector<Ref<Image>> ChestRoomShopItem;
    /// Shown 1.1 s after the shop screen is enabled; the shop never hides it.
    Ref<Transform> closeTouchPanel;

    // ---- Character (the shop prefab's links to the model; texture names built in) -----------
    std::vector<Ref<Transform>> GlassesObjects;
    std::vector<Ref<Transform>> CapObjects;
    /// Body textures per short 0..11, one list per colour ("PlayerColorValue" 0 white, 1 blue,
    /// 2 green, 3 red, 4 yellow).
    std::vector<TextureId> BlueShort;
    std::vector<TextureId> GreenShort;
    std::vector<TextureId> WhiteShort;
    std::vector<TextureId> RedShort;
    std::vector<TextureId> YellowShort;
    /// The five colour swatches of the colour picker.
    std::vector<Ref<Transform>> PlayerColorTransform;
    MaterialRef PlayerMaterial;

    // ---- Weapons -------------------------------------------------------------------------------
    /// The weapon models of the shop preview; exactly one shows.
    std::vector<Ref<Transform>> WeaponObjects;
    Ref<Text> WeaponLevelText;

    // ---- Runtime state (private in spirit; public so tests and the prefab can read it) -------
    std::int32_t WeaponShopValue = 0;
    /// Stored 1-based: the dance index plus 1 (0 plays no dance).
    std::int32_t DanceShopValue = 0;
    std::int32_t ShortShopValue = 0;
    std::int32_t GlassesShopValue = 0;
    std::int32_t CapShopValue = 0;
    std::int32_t PlayerColorValue = 0;
    std::int32_t Coin = 0;
    /// Highlighted upgrade entry; the upgrade tab sells nothing, so it stays 0.
    std::int32_t UpgradeSelectId = 0;
    std::int32_t WarningDanceValue = 0;
    std::int32_t WarningShortValue = 0;
    std::int32_t WarningCapValue = 0;
    std::int32_t WarningWeaponValue = 0;
    /// The open tab, 1..7.
    std::int32_t selectedTab = 1;

    /// Sizes the ownership arrays and copies the prices and unlock levels of `catalogue`.
    void ApplyCatalogue(const CatalogueData& catalogue);

    void Start() override;
    void OnEnable() override;

    // ---- Catalogue state -----------------------------------------------------------------------
    /// Creates the first-start keys, loads ownership, balance and selections, dresses the
    /// character and redraws overlays, buttons and badges.
    void ShopStart();
    /// Frames of the selected items; hides every buy button.
    void ShopItemSelect();
    /// Tab switch, 1..7 (6 and out-of-range values only refresh and stop the dance preview).
    void ShopSelect(std::int32_t ShopItemValue);

    // ---- Previews ------------------------------------------------------------------------------
    void DanceBuySystem(std::int32_t DanceItemId);
    void ShortBuySystem(std::int32_t ShortItemId);
    void GlassesBuySystem(std::int32_t GlassesItemId);
    void CapBuySystem(std::int32_t CapItemId);
    /// Short index 6..11; chest-room shorts are only won, never bought.
    void ChestRoomBuySystem(std::int32_t ChestRoomItemId);

    // ---- Purchases (each logs "Buy Item" or "Not Buy Item") --------------------------------
    void DanceBuyButton();
    void ShortBuyButton();
    void GlassesBuyButton();
    void CapBuyButton();
    /// The short, cap and glasses of one index for the cap's price.
    void RandomBuyAllThreeItems();

    // ---- Selections (stored at once) ---------------------------------------------------------
    void DanceSelect(std::int32_t DanceValue);
    void ShortSelect(std::int32_t ShortValue);
    void GlassesSelect(std::int32_t GlassesValue);
    void CapSelect(std::int32_t CapValue);
    void ChestRoomSelect(std::int32_t ChestRoomValue);
    void PlayerColorSelect(std::int32_t ColorValue);

    // ---- Random unlock -------------------------------------------------------------------------
    /// Starts the sweep of the open tab (dances or outfits) when item 1's price is affordable.
    void UnlockRandomItem() override;
    // Spelling kept on purpose: scene wiring uses this name.
    void RequstRewardedForUnlockRandomItem();
    /// Highlights every unsold item twice, then buys one at random.
    void RandomBuyAnimForDance();
    void RandomBuyAnimForShorts();
    void BuyRandomDanceButton();
    void BuyRandomShortButton();

    // ---- Weapons -------------------------------------------------------------------------------
    /// Views a weapon: its unlock level, its model, and the unlock button when the level allows.
    void WeaponBuyLevel(std::int32_t WeaponItemId);
    /// Unlocks and selects the weapon being viewed when the stored "level" allows; no coins.
    void WeaponBuyButton() override;
    /// Asks for a rewarded video that unlocks the weapon being viewed.
    void WeaponReward();
    /// Shows the weapon, stores it under "SelectWeapon" and raises OnChangeWeapon.
    void WeaponSelect(std::int32_t WeaponValue);

    /// The texture list of a body colour, or nullptr outside 0..4.
    const std::vector<TextureId>* ColourTextures(std::int32_t colour) const;

private:
    /// The indices whose flag is 0, ascending.
    static std::vector<std::int32_t> FindUnSoldItemIndices(const std::vector<std::int32_t>& arr);
    void RandomBuySweep(std::vector<Ref<Button>>* buttons, bool shorts);
    // Spelling kept on purpose: the scene data names this step.
    void ConfetttiClose();
    void ApplyBodyTexture(std::int32_t shortIndex);
    void ReportPurchaseToDailyChallenges();
    void RefreshCategory(std::string_view prefix, std::vector<std::int32_t>& owned,
                         std::vector<Ref<Transform>>& locked, std::vector<Ref<Button>>& buttons,
                         int firstKey);
    /// A stored selection in range, or 0 with one log line per key and shop.
    std::int32_t CheckedSelection(std::string_view key, std::int32_t value, std::int32_t count);
    bool CheckIndex(const char* operation, std::int32_t value, std::size_t count) const;
    std::vector<std::string> reportedKeys_;
};

}  // namespace hf::game
