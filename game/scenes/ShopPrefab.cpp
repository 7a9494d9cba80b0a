#include "game/scenes/ShopPrefab.h"

#include <string>

#include "game/economy/ShopManager.h"
#include "game/flow/Tags.h"
#include "game/scenes/UiBuild.h"
#include "platform/engine/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hf::game {

namespace {

constexpr float kCell = 220.0f;

Image& ImageAt(World& world, Transform& parent, std::string name, Vec2 position, Vec2 size,
               SpriteId sprite) {
    Image& image = UiElement(world, std::move(name), parent, position, size).AddComponent<Image>();
    image.sprite = std::move(sprite);
    return image;
}

Text& Label(World& world, Transform& parent, std::string name, Vec2 position, std::string text) {
    return UiText(world, std::move(name), parent, position, std::move(text), Vec2(300.0f, 60.0f));
}

/// A clickable image that runs `onClick`.
Button& ButtonAt(World& world, Transform& parent, std::string name, Vec2 position, Vec2 size,
                 SpriteId sprite, std::function<void()> onClick) {
    Image& image = ImageAt(world, parent, std::move(name), position, size, std::move(sprite));
    Button& b = image.gameObject().AddComponent<Button>();
    b.onClick.Subscribe(&b, std::move(onClick));
    return b;
}

/// Rows of three items; a grid of more than nine items widens instead, so it never grows into
/// what sits below it.
int GridColumns(int count) { return count <= 9 ? 3 : (count + 2) / 3; }
float GridCell(int count) { return 3.0f * kCell / static_cast<float>(GridColumns(count)); }
Vec2 GridPosition(int i, int count) {
    const int columns = GridColumns(count);
    const float cell = GridCell(count);
    const int column = i % columns;
    const int line = i / columns;
    return Vec2(-cell * 0.5f * static_cast<float>(columns - 1) + cell * static_cast<float>(column),
                250.0f - cell * static_cast<float>(line));
}

/// One tab's item grid: a frame button per item of `row` (the button's click is `select(i)`),
/// with its lock overlay and, for items from 1 up, a badge when `badges` is set.
void Grid(World& world, Transform& panel, const std::string& prefix, ShopRow& row, bool badges,
          const SpriteId& passive, const std::function<void(int)>& select) {
    const int count = row.Count();
    const float size = GridCell(count) - 20.0f;
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + std::to_string(i);
        Button& b = ButtonAt(world, panel, name, GridPosition(i, count), Vec2(size), passive,
                             [select, i] { select(i); });
        row.frames.emplace_back(b.gameObject().GetComponent<Image>());
        row.buttons.emplace_back(&b);
        row.locked.emplace_back(
            &ImageAt(world, b.transform(), name + "Lock", Vec2(0.0f), Vec2(80.0f), "Lock")
                 .transform());
        if (badges && i > 0) {
            Image& badge = ImageAt(world, b.transform(), name + "Badge", Vec2(80.0f, 80.0f),
                                   Vec2(40.0f), "Badge");
            badge.raycastTarget = false;
            row.badges.emplace_back(&badge.transform());
        }
    }
}

}  // namespace

ShopManager& BuildShopCanvas(World& world, const CatalogueData& catalogue,
                             const ShopCharacterLinks& character) {
    GameObject& root = world.CreateObject("ShopCanvas");
    root.SetTag(tags::ShopCanvas);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = 20;
    ShopManager& shop = root.AddComponent<ShopManager>();
    shop.ApplyCatalogue(catalogue);
    shop.caps.models = character.capObjects;
    shop.glasses.models = character.glassesObjects;
    shop.weapons.models = character.weaponObjects;
    shop.PlayerMaterial = character.bodyMaterial;
    shop.PlayerDanceAnimation = character.danceAnimator;
    Transform& canvas = root.transform();

    // Tabs along the top; the shop badge sits on the first.
    const char* tabNames[ShopManager::kTabs] = {"Weapons", "Dances",   "Outfits",  "Glasses",
                                                "Caps",    "Upgrades", "ChestRoom"};
    Ref<Image>* tabImages[ShopManager::kTabs] = {
        &shop.ShopWaterGun, &shop.ShopDance,   &shop.ShopShort,    &shop.ShopGlasses,
        &shop.ShopCap,      &shop.ShopUpgrade, &shop.ShopChestRoom};
    for (int t = 0; t < ShopManager::kTabs; ++t) {
        shop.ShopOptionsPassive.push_back(std::string("Tab") + tabNames[t]);
        shop.ShopOptionsActive.push_back(std::string("Tab") + tabNames[t] + "Selected");
        Button& b =
            ButtonAt(world, canvas, std::string("Tab") + tabNames[t],
                     Vec2(-450.0f + 150.0f * static_cast<float>(t), 800.0f), Vec2(140.0f),
                     shop.ShopOptionsPassive.back(), [&shop, t] { shop.ShopSelect(t + 1); });
        *tabImages[t] = b.gameObject().GetComponent<Image>();
    }
    // Badges: [0] the shop badge (top right), then on the dance, outfit, glasses and weapon tabs.
    const Vec2 badgeAt[ShopManager::kBadges] = {Vec2(480.0f, 900.0f), Vec2(-240.0f, 860.0f),
                                                Vec2(-90.0f, 860.0f), Vec2(60.0f, 860.0f),
                                                Vec2(-390.0f, 860.0f)};
    for (int k = 0; k < ShopManager::kBadges; ++k) {
        Image& badge =
            ImageAt(world, canvas, "Warning" + std::to_string(k), badgeAt[k], Vec2(40.0f), "Badge");
        badge.raycastTarget = false;
        shop.WarningImage.emplace_back(&badge.transform());
    }

    for (int p = 0; p < ShopManager::kTabs; ++p) {
        shop.ShopItems.emplace_back(&UiElement(world, std::string("Panel") + tabNames[p], canvas,
                                               Vec2(0.0f, 0.0f), Vec2(1000.0f, 1200.0f))
                                         .transform());
    }
    auto panel = [&shop](int i) -> Transform& {
        return *shop.ShopItems[static_cast<std::size_t>(i)].get();
    };

    // The grid click selects an owned item; a locked item's frame takes no input, and the lock's
    // own button previews it instead.
    Grid(world, panel(0), "WeaponItem", shop.weapons, true, shop.PassiveItem,
         [&shop](int i) { shop.WeaponSelect(i); });
    Grid(world, panel(1), "DanceItem", shop.dances, true, shop.PassiveItem,
         [&shop](int i) { shop.DanceSelect(i); });
    Grid(world, panel(2), "ShortItem", shop.shorts, true, shop.PassiveItem,
         [&shop](int i) { shop.ShortSelect(shop.shorts.KeyIndex(i)); });
    Grid(world, panel(3), "GlassesItem", shop.glasses, false, shop.PassiveItem,
         [&shop](int i) { shop.GlassesSelect(i); });
    Grid(world, panel(4), "CapItem", shop.caps, false, shop.PassiveItem,
         [&shop](int i) { shop.CapSelect(i); });
    // The upgrade tab sells nothing: one frame, no lock.
    shop.UpgradeItem.emplace_back(ButtonAt(world, panel(5), "UpgradeItem0", GridPosition(0, 1),
                                           Vec2(kCell - 20.0f), shop.PassiveItem, [] {})
                                      .gameObject()
                                      .GetComponent<Image>());
    Grid(world, panel(6), "ChestRoomItem", shop.chestRoom, false, shop.PassiveItem,
         [&shop](int i) { shop.ChestRoomSelect(shop.chestRoom.KeyIndex(i)); });
    // A tap on a lock previews the locked item (the frame button beneath does not take input).
    auto previewOnLock = [](std::vector<Ref<Transform>>& locks,
                            const std::function<void(int)>& preview) {
        for (std::size_t i = 0; i < locks.size(); ++i) {
            Button& b = locks[i]->gameObject().AddComponent<Button>();
            const int item = static_cast<int>(i);
            b.onClick.Subscribe(&b, [preview, item] { preview(item); });
        }
    };
    previewOnLock(shop.weapons.locked, [&shop](int i) { shop.WeaponBuyLevel(i); });
    previewOnLock(shop.dances.locked, [&shop](int i) { shop.DanceBuySystem(i); });
    previewOnLock(shop.shorts.locked, [&shop](int i) { shop.ShortBuySystem(i); });
    previewOnLock(shop.glasses.locked, [&shop](int i) { shop.GlassesBuySystem(i); });
    previewOnLock(shop.caps.locked, [&shop](int i) { shop.CapBuySystem(i); });

    // Buy buttons with their price labels: dance, short, glasses, cap, weapon.
    const std::function<void()> buys[ShopManager::kBuyButtons] = {
        [&shop] { shop.DanceBuyButton(); }, [&shop] { shop.ShortBuyButton(); },
        [&shop] { shop.GlassesBuyButton(); }, [&shop] { shop.CapBuyButton(); },
        [&shop] { shop.WeaponBuyButton(); }};
    Ref<Text>* prices[4] = {&shop.dances.priceText, &shop.shorts.priceText, &shop.glasses.priceText,
                            &shop.caps.priceText};
    for (int k = 0; k < ShopManager::kBuyButtons; ++k) {
        Button& b = ButtonAt(world, canvas, "BuyButton" + std::to_string(k), Vec2(0.0f, -600.0f),
                             Vec2(360.0f, 120.0f), "BuyButton", buys[k]);
        shop.BuyButtons.emplace_back(&b.transform());
        if (k < 4) *prices[k] = &Label(world, b.transform(), "Price", Vec2(0.0f), "0");
    }
    shop.WeaponLevelText = &Label(world, panel(0), "WeaponLevel", Vec2(0.0f, -420.0f), "");

    shop.CoinText = &Label(world, canvas, "ShopCoin", Vec2(380.0f, 900.0f), "0");
    for (int c = 0; c < CatalogueData::kColours; ++c) {
        Button& swatch =
            ButtonAt(world, panel(2), "Colour" + std::to_string(c),
                     Vec2(-360.0f + 180.0f * static_cast<float>(c), -420.0f), Vec2(120.0f),
                     "Swatch", [&shop, c] { shop.PlayerColorSelect(c); });
        const Vec3 tint = c < static_cast<int>(catalogue.colours.size())
                              ? catalogue.colours[static_cast<std::size_t>(c)].tint
                              : Vec3(1.0f);
        swatch.gameObject().GetComponent<Image>()->color = Vec4(tint, 1.0f);
        shop.PlayerColorTransform.emplace_back(&swatch.transform());
    }

    GameObject& coinUnlock =
        ButtonAt(world, canvas, "UnlockRandom", Vec2(-250.0f, -780.0f), Vec2(360.0f, 120.0f),
                 "UnlockRandom", [&shop] { shop.UnlockRandomItem(); })
            .gameObject();
    shop.UnlockRandom = &coinUnlock.transform();
    shop.UnlockRandomAnimation = &coinUnlock.AddComponent<Animator>();
    shop.RewardUnlockRandom =
        &ButtonAt(world, canvas, "RewardUnlockRandom", Vec2(250.0f, -780.0f), Vec2(360.0f, 120.0f),
                  "RewardUnlockRandom", [&shop] { shop.RequstRewardedForUnlockRandomItem(); })
             .transform();
    Image& confetti = ImageAt(world, canvas, "Confetti", Vec2(0.0f), Vec2(300.0f), "Confetti");
    confetti.raycastTarget = false;
    shop.Confetti = &confetti.transform();
    shop.closeTouchPanel =
        &UiElement(world, "CloseTouchPanel", canvas, Vec2(0.0f, -900.0f), Vec2(1080.0f, 120.0f))
             .transform();
    shop.closeTouchPanel->gameObject().SetActive(false);
    return shop;
}

}  // namespace hf::game
