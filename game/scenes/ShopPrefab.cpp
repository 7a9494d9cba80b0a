#include "game/scenes/ShopPrefab.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "game/economy/ShopManager.h"
#include "game/flow/Tags.h"
#include "game/presentation/PlayerWords.h"
#include "game/presentation/ShopLook.h"
#include "game/scenes/ItemPictures.h"
#include "game/scenes/PanelDressing.h"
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
/// The widest a grid of more than nine items grows.
constexpr float kWideGrid = 960.0f;
/// The first row's height: the grid sits high, so the preview figure stands clear below it (the
/// shop view frames it there), with the colour swatches in a column beside it.
constexpr float kGridTop = 420.0f;
constexpr Vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};

Image& ImageAt(World& world, Transform& parent, std::string name, Vec2 position, Vec2 size,
               SpriteId sprite) {
    Image& image = UiElement(world, std::move(name), parent, position, size).AddComponent<Image>();
    image.sprite = std::move(sprite);
    return image;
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
float GridCell(int count) {
    return count <= 9 ? kCell : std::min(kCell, kWideGrid / static_cast<float>(GridColumns(count)));
}
Vec2 GridPosition(int i, int count) {
    const int columns = GridColumns(count);
    const float cell = GridCell(count);
    const int column = i % columns;
    const int line = i / columns;
    return Vec2(-cell * 0.5f * static_cast<float>(columns - 1) + cell * static_cast<float>(column),
                kGridTop - cell * static_cast<float>(line));
}

/// The upgrades tab: it has a place in the row but nothing to sell.
constexpr int kUpgradesTab = 5;

/// The tabs an icon could only hint at (what a star or a bag would mean there) show one of
/// their own items instead; -1 keeps the icon.
int TabPicture(const World& world, int tab) {
    switch (tab) {
        case 2: return ItemPictures::CellOf(world, ItemPicture::Short, 1);
        case 3: return ItemPictures::CellOf(world, ItemPicture::Glasses, 1);
        case 4: return ItemPictures::CellOf(world, ItemPicture::Cap, 1);
        default: return -1;
    }
}

/// One tab's item grid: a frame button per item of `row` (the button's click is `select(i)`),
/// with its lock overlay and, for items from 1 up, a badge when `badges` is set.
void Grid(World& world, Transform& panel, const std::string& prefix, ShopRow& row, bool badges,
          const SpriteId& passive, const std::function<void(int)>& select, ShopLook& look,
          const char* icon, ItemPicture picture, ShopLook::Unlock unlock) {
    const int count = row.Count();
    const float size = GridCell(count) - 20.0f;
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + std::to_string(i);
        Button& b = ButtonAt(world, panel, name, GridPosition(i, count), Vec2(size), passive,
                             [select, i] { select(i); });
        Pin(b.gameObject(), edge::kTop);
        // The frame keeps the shop's sprite and hit area; the look draws over it.
        Image& frame = *b.gameObject().GetComponent<Image>();
        frame.color = kClear;
        row.frames.emplace_back(&frame);
        row.buttons.emplace_back(&b);
        ShopLook::Tile tile;
        tile.row = &row;
        tile.item = i;
        tile.unlock = unlock;
        tile.face =
            &UiImage(world, "Face", b.transform(), Vec2(0.0f), Vec2(size), Vec4(1.0f), false);
        tile.face->sprite = "button";
        // The item's picture, drawn from its model; where none was drawn, the category's icon
        // in the item's colour.
        tile.picture =
            &UiIcon(world, "Picture", b.transform(), Vec2(0.0f, size * 0.1f), size * 0.62f, icon,
                    glm::mix(ShopItemTint(static_cast<std::size_t>(i)), Vec4(1.0f), 0.3f));
        tile.picture->picture = ItemPictures::CellOf(world, picture, i);
        // A chest-room item has no coin beside its caption: the caption takes the tile's width.
        const bool coinBeside = unlock == ShopLook::Unlock::Coins;
        tile.caption = &UiText(world, "Caption", b.transform(),
                               Vec2(coinBeside ? size * 0.1f : 0.0f, -size * 0.33f), "",
                               Vec2(size * (coinBeside ? 0.72f : 0.92f), 56.0f));
        tile.caption->fontSize = type::kSmall;
        tile.coin = &UiIcon(world, "Coin", b.transform(), Vec2(-size * 0.36f, -size * 0.33f), 40.0f,
                            "coin", kPanelGold)
                         .gameObject();
        look.tiles.push_back(tile);
        row.locked.emplace_back(&ImageAt(world, b.transform(), name + "Lock",
                                         Vec2(size * 0.32f, size * 0.32f), Vec2(56.0f), "Lock")
                                     .transform());
        if (badges && i > 0) {
            Image& badge = ImageAt(world, b.transform(), name + "Badge",
                                   Vec2(size * 0.4f, size * 0.4f), Vec2(36.0f), "BadgeDot");
            badge.color = Vec4(1.0f, 0.25f, 0.2f, 1.0f);
            badge.raycastTarget = false;
            row.badges.emplace_back(&badge.transform());
        }
    }
}

}  // namespace

Vec4 ShopItemTint(std::size_t i) {
    static constexpr Vec4 kTints[] = {{0.15f, 0.15f, 0.15f, 1.0f}, {0.85f, 0.2f, 0.2f, 1.0f},
                                      {0.2f, 0.6f, 0.9f, 1.0f},    {0.95f, 0.8f, 0.2f, 1.0f},
                                      {0.3f, 0.8f, 0.35f, 1.0f},   {0.7f, 0.35f, 0.85f, 1.0f}};
    return kTints[i % (sizeof kTints / sizeof kTints[0])];
}

MeshKind WeaponMesh(std::size_t id) {
    return static_cast<MeshKind>(static_cast<std::size_t>(MeshKind::Pistol) + id % 6);
}

ShopManager& BuildShopCanvas(World& world, const CatalogueData& catalogue,
                             const ShopCharacterLinks& character) {
    GameObject& root = world.CreateObject("ShopCanvas");
    root.SetTag(tags::ShopCanvas);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = 20;
    ShopManager& shop = root.AddComponent<ShopManager>();
    ShopLook& look = root.AddComponent<ShopLook>();
    look.shop = &shop;
    shop.ApplyCatalogue(catalogue);
    ItemPictures::Install(world, catalogue);
    shop.caps.models = character.capObjects;
    shop.glasses.models = character.glassesObjects;
    shop.weapons.models = character.weaponObjects;
    shop.PlayerMaterial = character.bodyMaterial;
    shop.PlayerDanceAnimation = character.danceAnimator;
    Transform& canvas = root.transform();

    // A band under the close key, the coins and the tabs: the level's own bar stays underneath,
    // and the row reads on any sky.
    Pin(UiImage(world, "ShopTopBand", canvas, Vec2(0.0f, 832.0f), Vec2(1080.0f, 336.0f),
                Vec4(0.1f, 0.12f, 0.2f, 0.97f), false)
            .gameObject(),
        edge::kTop);
    // Tabs along the top; the shop badge sits on the first.
    const char* tabNames[ShopManager::kTabs] = {"Weapons", "Dances",   "Outfits",  "Glasses",
                                                "Caps",    "Upgrades", "ChestRoom"};
    Ref<Image>* tabImages[ShopManager::kTabs] = {
        &shop.ShopWaterGun, &shop.ShopDance,   &shop.ShopShort,    &shop.ShopGlasses,
        &shop.ShopCap,      &shop.ShopUpgrade, &shop.ShopChestRoom};
    static constexpr const char* kTabIcons[ShopManager::kTabs] = {"gun",  "music", "shop", "star",
                                                                  "gift", "tick",  "key"};
    for (int t = 0; t < ShopManager::kTabs; ++t) {
        shop.ShopOptionsPassive.push_back(std::string("Tab") + tabNames[t]);
        shop.ShopOptionsActive.push_back(std::string("Tab") + tabNames[t] + "Selected");
        Button& b =
            ButtonAt(world, canvas, std::string("Tab") + tabNames[t],
                     Vec2(-450.0f + 150.0f * static_cast<float>(t), 750.0f), Vec2(140.0f),
                     shop.ShopOptionsPassive.back(), [&shop, t] { shop.ShopSelect(t + 1); });
        Pin(b.gameObject(), edge::kTop);
        Image& hit = *b.gameObject().GetComponent<Image>();
        hit.color = kClear;
        *tabImages[t] = &hit;
        ShopLook::Tab tab;
        tab.hit = &hit;
        tab.face =
            &UiImage(world, "Face", b.transform(), Vec2(0.0f), Vec2(130.0f), Vec4(1.0f), false);
        tab.face->sprite = "button";
        tab.icon = &UiIcon(world, "Icon", b.transform(), Vec2(0.0f), 84.0f, kTabIcons[t]);
        tab.inert = t == kUpgradesTab;
        if (const int cell = TabPicture(world, t); cell >= 0) {
            tab.icon->picture = cell;
            tab.icon->gameObject().GetComponent<RectTransform>()->sizeDelta = Vec2(118.0f);
        }
        look.tabs.push_back(tab);
    }
    // Badges: [0] the shop badge (top right), then on the dance, outfit, glasses and weapon tabs.
    const Vec2 badgeAt[ShopManager::kBadges] = {Vec2(480.0f, 900.0f), Vec2(-240.0f, 810.0f),
                                                Vec2(-90.0f, 810.0f), Vec2(60.0f, 810.0f),
                                                Vec2(-390.0f, 810.0f)};
    for (int k = 0; k < ShopManager::kBadges; ++k) {
        Image& badge = ImageAt(world, canvas, "Warning" + std::to_string(k), badgeAt[k],
                               Vec2(40.0f), "BadgeDot");
        badge.color = Vec4(1.0f, 0.25f, 0.2f, 1.0f);
        badge.raycastTarget = false;
        Pin(badge.gameObject(), edge::kTop);
        shop.WarningImage.emplace_back(&badge.transform());
    }

    // Each tab's panel covers the screen; its title and grid keep their distance from the tab
    // row on a taller screen, while the swatches and buttons stay by the preview figure.
    for (int p = 0; p < ShopManager::kTabs; ++p) {
        GameObject& tabPanel = UiElement(world, std::string("Panel") + tabNames[p], canvas,
                                         Vec2(0.0f, 0.0f), kDesignScreen);
        Stretch(tabPanel);
        shop.ShopItems.emplace_back(&tabPanel.transform());
    }
    auto panel = [&shop](int i) -> Transform& {
        return *shop.ShopItems[static_cast<std::size_t>(i)].get();
    };

    // The grid click selects an owned item; a locked item's frame takes no input, and the lock's
    // own button previews it instead.
    // Each tab's title names what it sells.
    const std::string_view tabWords[ShopManager::kTabs] = {
        words::Weapons, words::Dances,   words::Outfits,       words::Glasses,
        words::Caps,    words::Upgrades, words::ChestRoomItems};
    for (int p = 0; p < ShopManager::kTabs; ++p) {
        Text& title = UiText(world, "Title", panel(p), Vec2(0.0f, 580.0f), std::string(tabWords[p]),
                             Vec2(700.0f, 90.0f));
        title.fontSize = type::kHeading;
        title.color = kPanelGold;
        Pin(title.gameObject(), edge::kTop);
    }
    Grid(
        world, panel(0), "WeaponItem", shop.weapons, true, shop.PassiveItem,
        [&shop](int i) { shop.WeaponSelect(i); }, look, "gun", ItemPicture::Weapon,
        ShopLook::Unlock::Level);
    Grid(
        world, panel(1), "DanceItem", shop.dances, true, shop.PassiveItem,
        [&shop](int i) { shop.DanceSelect(i); }, look, "music", ItemPicture::Dance,
        ShopLook::Unlock::Coins);
    Grid(
        world, panel(2), "ShortItem", shop.shorts, true, shop.PassiveItem,
        [&shop](int i) { shop.ShortSelect(shop.shorts.KeyIndex(i)); }, look, "shop",
        ItemPicture::Short, ShopLook::Unlock::Coins);
    Grid(
        world, panel(3), "GlassesItem", shop.glasses, false, shop.PassiveItem,
        [&shop](int i) { shop.GlassesSelect(i); }, look, "star", ItemPicture::Glasses,
        ShopLook::Unlock::Coins);
    Grid(
        world, panel(4), "CapItem", shop.caps, false, shop.PassiveItem,
        [&shop](int i) { shop.CapSelect(i); }, look, "gift", ItemPicture::Cap,
        ShopLook::Unlock::Coins);
    // The upgrade tab sells nothing: one frame, no lock.
    Button& upgrade = ButtonAt(world, panel(5), "UpgradeItem0", GridPosition(0, 1),
                               Vec2(kCell - 20.0f), shop.PassiveItem, [] {});
    Pin(upgrade.gameObject(), edge::kTop);
    shop.UpgradeItem.emplace_back(upgrade.gameObject().GetComponent<Image>());
    Grid(
        world, panel(6), "ChestRoomItem", shop.chestRoom, false, shop.PassiveItem,
        [&shop](int i) { shop.ChestRoomSelect(shop.chestRoom.KeyIndex(i)); }, look, "key",
        ItemPicture::ChestRoomShort, ShopLook::Unlock::Chest);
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
        ShopLook::BuyButton look_;
        look_.button = &b.gameObject();
        look_.face = b.gameObject().GetComponent<Image>();
        if (k < 4) {
            UiIcon(world, "Coin", b.transform(), Vec2(-90.0f, 0.0f), 64.0f, "coin", kPanelGold);
            Text& price =
                UiText(world, "Price", b.transform(), Vec2(40.0f, 0.0f), "0", Vec2(200.0f, 90.0f));
            price.fontSize = type::kButton;
            price.color = kUiInk;
            price.alignment = TextAlignment::MiddleLeft;
            *prices[k] = &price;
        } else {
            Text& unlock = UiText(world, "Label", b.transform(), Vec2(0.0f),
                                  std::string(words::Unlock), Vec2(320.0f, 90.0f));
            unlock.fontSize = type::kButton;
            unlock.color = kUiInk;
        }
        // Beside the button, not in it, so the reason shows under the grey button.
        Text& note = UiText(world, "NotEnough" + std::to_string(k), canvas, Vec2(0.0f, -685.0f),
                            std::string(words::NotEnoughCoins), Vec2(600.0f, 60.0f));
        note.color = Vec4(1.0f, 0.55f, 0.5f, 1.0f);
        note.gameObject().SetActive(false);
        look_.note = &note.gameObject();
        look.buyButtons.push_back(look_);
    }
    Text& bought = UiText(world, "Bought", canvas, Vec2(0.0f, -420.0f), std::string(words::Bought),
                          Vec2(600.0f, 100.0f));
    bought.fontSize = type::kTitle;
    bought.color = Vec4(0.45f, 1.0f, 0.5f, 1.0f);
    bought.gameObject().SetActive(false);
    look.bought = &bought.gameObject();
    shop.WeaponLevelText =
        &UiText(world, "WeaponLevel", panel(0), Vec2(0.0f, -780.0f), "", Vec2(700.0f, 80.0f));

    Pin(UiIcon(world, "ShopCoinIcon", canvas, Vec2(300.0f, 900.0f), 66.0f, "coin", kPanelGold)
            .gameObject(),
        edge::kTopRight);
    Text& coin = UiText(world, "ShopCoin", canvas, Vec2(430.0f, 900.0f), "0", Vec2(200.0f, 80.0f));
    Pin(coin.gameObject(), edge::kTopRight);
    coin.alignment = TextAlignment::MiddleLeft;
    shop.CoinText = &coin;
    for (int c = 0; c < CatalogueData::kColours; ++c) {
        Button& swatch =
            ButtonAt(world, panel(2), "Colour" + std::to_string(c),
                     Vec2(-440.0f, -20.0f - 130.0f * static_cast<float>(c)), Vec2(110.0f),
                     "SwatchDot", [&shop, c] { shop.PlayerColorSelect(c); });
        const Vec3 tint = c < static_cast<int>(catalogue.colours.size())
                              ? catalogue.colours[static_cast<std::size_t>(c)].tint
                              : Vec3(1.0f);
        swatch.gameObject().GetComponent<Image>()->color = Vec4(tint, 1.0f);
        shop.PlayerColorTransform.emplace_back(&swatch.transform());
    }

    // The random unlocks say what they give on top and what they take below: the coin price of
    // the open tab, or a video.
    const Vec2 offerSize(400.0f, 140.0f);
    auto offerLine = [&world](Transform& button, float x, std::string text, float width) -> Text& {
        Text& line =
            UiText(world, "Cost", button, Vec2(x, -30.0f), std::move(text), Vec2(width, 60.0f));
        line.fontSize = type::kSmall;
        line.color = kUiInk;
        line.alignment = TextAlignment::MiddleLeft;
        return line;
    };
    auto offerTitle = [&world](Transform& button) {
        Text& title = UiText(world, "Label", button, Vec2(0.0f, 32.0f),
                             std::string(words::RandomItem), Vec2(360.0f, 60.0f));
        title.fontSize = type::kSmall;
        title.color = kUiInk;
    };
    GameObject& coinUnlock =
        ButtonAt(world, canvas, "UnlockRandom", Vec2(-250.0f, -785.0f), offerSize,
                 "RandomOfferButton", [&shop] { shop.UnlockRandomItem(); })
            .gameObject();
    coinUnlock.GetComponent<Image>()->color = kUiButtonColor;
    offerTitle(coinUnlock.transform());
    UiIcon(world, "Coin", coinUnlock.transform(), Vec2(-70.0f, -30.0f), 48.0f, "coin", kUiInk);
    look.randomPrice = &offerLine(coinUnlock.transform(), 50.0f, "0", 160.0f);
    shop.UnlockRandom = &coinUnlock.transform();
    shop.UnlockRandomAnimation = &coinUnlock.AddComponent<Animator>();
    Button& rewardUnlock =
        ButtonAt(world, canvas, "RewardUnlockRandom", Vec2(250.0f, -785.0f), offerSize,
                 "VideoOfferButton", [&shop] { shop.RequstRewardedForUnlockRandomItem(); });
    rewardUnlock.gameObject().GetComponent<Image>()->color = kUiVideoColor;
    offerTitle(rewardUnlock.transform());
    UiIcon(world, "Video", rewardUnlock.transform(), Vec2(-150.0f, -30.0f), 44.0f, "play", kUiInk);
    offerLine(rewardUnlock.transform(), 45.0f, std::string(words::WatchVideo), 280.0f);
    shop.RewardUnlockRandom = &rewardUnlock.transform();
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
