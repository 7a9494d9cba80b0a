#pragma once
// The shop screen of a level scene (the object tagged "ShopCanvas"): which items are owned and
// selected, as loaded from the save store; lock overlays, selection frames, affordability badges
// and the tab switch; previews, coin purchases, selections and the body colour; the random
// unlock sweep (for coins, or after a rewarded video); weapon viewing, unlocking by level and
// selection. The store is the authority: every purchase and selection is stored at once and
// ShopStart rebuilds the whole screen from it. Each category is one ShopRow, and one refresh,
// preview, purchase and selection path serves every row.
//
// Bad stored values (a selection key, a dance value or a weapon id outside the catalogue, from a
// tampered or old save) are treated as the first item and logged once per shop. Item indices
// passed by scene buttons outside their category are ignored with one log line.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/CatalogueData.h"
#include "game/economy/ShopRow.h"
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
    static constexpr float kConfettiSeconds = 2.0f;
    static constexpr float kSweepStepSeconds = 0.1f;
    static constexpr float kCloseTouchDelay = 1.1f;

    /// Raised by WeaponSelect in the shop's world; the firing subscribes while enabled.
    static Callbacks<>& OnChangeWeapon(World& world) { return GameEvents::Of(world).changeWeapon; }
    /// Declared beside OnChangeWeapon; weapons have no upgrade levels, so nothing raises these.
    static Callbacks<>& OnUpgradeDamage(World& world) {
        return GameEvents::Of(world).upgradeDamage;
    }
    static Callbacks<>& OnUpgradeAttackSpeed(World& world) {
        return GameEvents::Of(world).upgradeAttackSpeed;
    }

    ShopManager();

    // ---- The categories, one row each (prices from the catalogue, scene links from the prefab)
    /// Weapons unlock by level ("WeaponShopBuyId", "SelectWeapon"); the preview models are the
    /// shop's own.
    ShopRow weapons;
    /// "DanceShopBuyId", "DanceShopValue" (stored 1-based: 0 plays no dance).
    ShopRow dances;
    /// The outfit shorts ("ShortShopBuyId", "ShortShopValue"), sold alone or as the bundle of the
    /// short, cap and glasses of one index for the cap's price.
    ShopRow shorts;
    /// Shorts 6..11, won in the chest room and never sold; they share the shorts' selection.
    ShopRow chestRoom;
    ShopRow glasses;
    /// A cap's price is also the price of the outfit bundle of its index.
    ShopRow caps;

    // ---- Screen (set by the shop prefab unless said) -------------------------------------------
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
    /// The character's dance preview; parameter "DanceSelectId".
    Ref<Animator> PlayerDanceAnimation;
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
    std::vector<Ref<Image>> UpgradeItem;
    /// Shown 1.1 s after the shop screen is enabled; the shop never hides it.
    Ref<Transform> closeTouchPanel;
    /// The unlock level of the weapon being viewed.
    Ref<Text> WeaponLevelText;

    // ---- Body colour (the shop prefab's links to the model; texture names built in) ----------
    /// Body textures per stored short index, one list per colour ("PlayerColorValue" 0 white,
    /// 1 blue, 2 green, 3 red, 4 yellow).
    std::vector<TextureId> BlueShort;
    std::vector<TextureId> GreenShort;
    std::vector<TextureId> WhiteShort;
    std::vector<TextureId> RedShort;
    std::vector<TextureId> YellowShort;
    /// The five colour swatches of the colour picker.
    std::vector<Ref<Transform>> PlayerColorTransform;
    MaterialRef PlayerMaterial;

    // ---- Runtime state (private in spirit; public so tests and the prefab can read it) -------
    std::int32_t PlayerColorValue = 0;
    std::int32_t Coin = 0;
    /// Highlighted upgrade entry; the upgrade tab sells nothing, so it stays 0.
    std::int32_t UpgradeSelectId = 0;
    /// The open tab, 1..7.
    std::int32_t selectedTab = 1;

    /// Sets every row's prices (and so its item count) and the unlock levels of `catalogue`.
    void ApplyCatalogue(const CatalogueData& catalogue);

    void Start() override;
    void OnEnable() override;

    // ---- Catalogue state -----------------------------------------------------------------------
    /// Creates the first-start keys, loads ownership, balance and selections, dresses the
    /// character and redraws overlays, buttons and badges.
    void ShopStart();
    /// Frames of the selected items; hides every buy button.
    void ShopItemSelect();
    /// The shop closes: the character wears the stored selection again, so an item only
    /// previewed (perhaps not owned) does not stay on for the rest of the level.
    void WearStoredSelection();
    /// Tab switch, 1..7 (6 and out-of-range values only refresh and stop the dance preview).
    void ShopSelect(std::int32_t ShopItemValue);

    // ---- Previews ------------------------------------------------------------------------------
    void DanceBuySystem(std::int32_t DanceItemId) {
        Preview(dances, DanceItemId, "DanceBuySystem");
    }
    void ShortBuySystem(std::int32_t ShortItemId) {
        Preview(shorts, ShortItemId, "ShortBuySystem");
    }
    void GlassesBuySystem(std::int32_t GlassesItemId) {
        Preview(glasses, GlassesItemId, "GlassesBuySystem");
    }
    void CapBuySystem(std::int32_t CapItemId) { Preview(caps, CapItemId, "CapBuySystem"); }
    /// Short index 6..11; chest-room shorts are only won, never bought.
    void ChestRoomBuySystem(std::int32_t ChestRoomItemId);

    // ---- Purchases (each logs "Buy Item" or "Not Buy Item") --------------------------------
    void DanceBuyButton() { Buy("DanceBuyButton", {{&dances, dances.previewed}}, &dances); }
    void ShortBuyButton() { Buy("ShortBuyButton", {{&shorts, shorts.previewed}}, nullptr); }
    void GlassesBuyButton() { Buy("GlassesBuyButton", {{&glasses, glasses.previewed}}, nullptr); }
    void CapBuyButton() { Buy("CapBuyButton", {{&caps, caps.previewed}}, nullptr); }
    /// The short, cap and glasses of one index for the cap's price.
    void RandomBuyAllThreeItems() {
        Buy("RandomBuyAllThreeItems",
            {{&caps, caps.previewed}, {&shorts, shorts.previewed}, {&glasses, glasses.previewed}},
            &caps);
    }

    // ---- Selections (stored at once) ---------------------------------------------------------
    void DanceSelect(std::int32_t DanceValue) { Select(dances, DanceValue, "DanceSelect"); }
    /// A stored short index: an outfit short or a chest-room short.
    void ShortSelect(std::int32_t ShortValue) { SelectShort(ShortValue, "ShortSelect", true); }
    void GlassesSelect(std::int32_t GlassesValue) {
        Select(glasses, GlassesValue, "GlassesSelect");
    }
    void CapSelect(std::int32_t CapValue) { Select(caps, CapValue, "CapSelect"); }
    void ChestRoomSelect(std::int32_t ChestRoomValue) {
        SelectShort(ChestRoomValue, "ChestRoomSelect", false);
    }
    void PlayerColorSelect(std::int32_t ColorValue);

    // ---- Random unlock -------------------------------------------------------------------------
    /// Starts the sweep of the open tab (dances or outfits) when item 1's price is affordable.
    void UnlockRandomItem() override;
    /// The balance the random unlock of the open tab asks for: item 1's price (the bundle's for
    /// outfits), whichever item is drawn; what its button shows.
    std::int32_t RandomUnlockPrice() const {
        return selectedTab == 3 ? caps.PriceOf(1) : dances.PriceOf(1);
    }
    // Spelling kept on purpose: scene wiring uses this name.
    void RequstRewardedForUnlockRandomItem();
    /// Highlights every unsold item twice, then buys one at random.
    void RandomBuyAnimForDance() { RandomBuySweep(dances); }
    void RandomBuyAnimForShorts() { RandomBuySweep(shorts); }
    void BuyRandomDanceButton();
    void BuyRandomShortButton();

    // ---- Weapons -------------------------------------------------------------------------------
    /// Views a weapon: its unlock level, its model, and the unlock button when the level allows.
    void WeaponBuyLevel(std::int32_t WeaponItemId);
    /// Unlocks and selects the weapon being viewed when the stored "level" allows; no coins.
    void WeaponBuyButton() override {
        Buy("WeaponBuyButton", {{&weapons, weapons.selected}}, &dances);
    }
    /// Asks for a rewarded video that unlocks the weapon being viewed.
    void WeaponReward();
    /// Shows the weapon, stores it under "SelectWeapon" and raises OnChangeWeapon.
    void WeaponSelect(std::int32_t WeaponValue);

    /// The texture list of a body colour, or nullptr outside 0..4.
    const std::vector<TextureId>* ColourTextures(std::int32_t colour) const;

private:
    /// One item of a purchase: its row and item index.
    struct Pick {
        ShopRow* row;
        std::int32_t item;
    };

    /// Reads the stored selections (and body colour) into the rows.
    void LoadSelections();
    /// Loads the row's ownership flags and redraws its locks, buttons and badges.
    void Refresh(ShopRow& row, std::int32_t level);
    /// Shows the item's price on the row's buy button, frames it and shows it on the character.
    void Preview(ShopRow& row, std::int32_t item, const char* operation);
    /// Buys every pick for the first pick's price (coins, or an unlock by level) and selects
    /// them; confetti bursts at `confettiAt`'s button of the first pick's index, if given.
    void Buy(const char* operation, std::initializer_list<Pick> picks, const ShopRow* confettiAt);
    void Select(ShopRow& row, std::int32_t item, const char* operation);
    /// Select without the frame refresh; false for an item the row does not have.
    bool Choose(ShopRow& row, std::int32_t item, const char* operation);
    void SelectShort(std::int32_t shortIndex, const char* operation, bool outfits);
    void Wear(const ShopRow& row, std::int32_t item);
    /// The row holding `row`'s selection (the chest room shares the shorts').
    ShopRow& SelectionOf(ShopRow& row) { return &row == &chestRoom ? shorts : row; }
    /// The indices whose flag is 0, ascending.
    static std::vector<std::int32_t> FindUnSoldItemIndices(const std::vector<std::int32_t>& arr);
    void RandomBuySweep(ShopRow& row);
    // Spelling kept on purpose: the scene data names this step.
    void ConfetttiClose();
    void ApplyBodyTexture(std::int32_t shortIndex);
    void ReportPurchaseToDailyChallenges();
    /// A stored selection when `known`, else 0 with one log line per key and shop.
    std::int32_t CheckedSelection(std::string_view key, std::int32_t value, bool known);
    bool CheckIndex(const char* operation, std::int32_t value, bool known) const;
    std::vector<std::string> reportedKeys_;
};

}  // namespace hf::game
