#include "game/economy/ShopManager.h"

#include <array>

#include "game/flow/AnimatorParams.h"
#include "game/flow/FlowLinks.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/goals/DailyChallangeManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"


namespace hf::game {

namespace {

constexpr std::array<const char*, 5> kColourNames{"White", "Blue", "Green", "Red", "Yellow"};

template <class T>
T* At(const std::vector<Ref<T>>& list, std::int32_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(i)].get();
}

std::int32_t FlagAt(const std::vector<std::int32_t>& list, std::int32_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return 0;
    return list[static_cast<std::size_t>(i)];
}

void Show(Transform* t, bool show) {
    if (t != nullptr) t->gameObject().SetActive(show);
}
void Show(const Ref<Transform>& t, bool show) { Show(t.get(), show); }

void ShowAt(const std::vector<Ref<Transform>>& list, std::int32_t i, bool show) {
    Show(At(list, i), show);
}

/// Hides every entry, then shows entry `i` (if there is one).
void ShowOnly(const std::vector<Ref<Transform>>& list, std::int32_t i) {
    for (const auto& t : list) Show(t, false);
    ShowAt(list, i, true);
}

void SetInteractable(const std::vector<Ref<Button>>& list, std::int32_t i, bool on) {
    if (Button* b = At(list, i)) b->interactable = on;
}

void SetSprite(Image* image, const SpriteId& sprite) {
    if (image != nullptr) image->sprite = sprite;
}

/// Every frame passive, then entry `active` (if any) active; `limit` caps the entries touched.
void SetFrames(const std::vector<Ref<Image>>& frames, std::int32_t active, const SpriteId& on,
               const SpriteId& off, std::size_t limit = SIZE_MAX) {
    const std::size_t n = frames.size() < limit ? frames.size() : limit;
    for (std::size_t i = 0; i < n; ++i) SetSprite(frames[i].get(), off);
    if (active >= 0 && static_cast<std::size_t>(active) < n) SetSprite(frames[static_cast<std::size_t>(active)].get(), on);
}

void SetText(const Ref<Text>& label, std::string text) {
    if (Text* t = label.get()) t->text = std::move(text);
}

bool HasUnsold(const std::vector<std::int32_t>& owned) {
    for (std::int32_t flag : owned) {
        if (flag == 0) return true;
    }
    return false;
}

std::int32_t Size(const std::vector<std::int32_t>& v) { return static_cast<std::int32_t>(v.size()); }

}  // namespace

// ---- Catalogue ---------------------------------------------------------------------------------

ShopManager::ShopManager() {
    ApplyCatalogue(CatalogueData{});
    // The body texture names: colour + "Short" + index. No prefab or content file names others.
    std::array<std::vector<TextureId>*, 5> lists{&WhiteShort, &BlueShort, &GreenShort, &RedShort,
                                                 &YellowShort};
    for (std::size_t c = 0; c < lists.size(); ++c) {
        for (int s = 0; s < kShortIndexCount; ++s) {
            lists[c]->push_back(std::string(kColourNames[c]) + "Short" + std::to_string(s));
        }
    }
}

void ShopManager::ApplyCatalogue(const CatalogueData& catalogue) {
    DanceItemCoin = catalogue.danceCoin;
    ShortItemCoin = catalogue.shortCoin;
    GlassesItemCoin = catalogue.glassesCoin;
    CapItemCoin = catalogue.capCoin;
    WeaponItemLevel = catalogue.weaponLevel;
    DanceShopBuyId.assign(DanceItemCoin.size(), 0);
    ShortShopBuyId.assign(ShortItemCoin.size(), 0);
    GlassesShopBuyId.assign(GlassesItemCoin.size(), 0);
    CapShopBuyId.assign(CapItemCoin.size(), 0);
    WeaponShopBuyId.assign(WeaponItemLevel.size(), 0);
    ChestRoomShopBuyId.assign(CatalogueData::kChestRoomShorts, 0);
}

const std::vector<TextureId>* ShopManager::ColourTextures(std::int32_t colour) const {
    switch (colour) {
        case 0: return &WhiteShort;
        case 1: return &BlueShort;
        case 2: return &GreenShort;
        case 3: return &RedShort;
        case 4: return &YellowShort;
        default: return nullptr;
    }
}

std::vector<std::int32_t> ShopManager::FindUnSoldItemIndices(const std::vector<std::int32_t>& arr) {
    std::vector<std::int32_t> out;
    for (std::size_t i = 0; i < arr.size(); ++i) {
        if (arr[i] == 0) out.push_back(static_cast<std::int32_t>(i));
    }
    return out;
}

std::int32_t ShopManager::CheckedSelection(std::string_view key, std::int32_t value,
                                           std::int32_t count) {
    if (value >= 0 && value < count) return value;
    bool reported = false;
    for (const auto& k : reportedKeys_) reported = reported || k == key;
    if (!reported) {
        reportedKeys_.emplace_back(key);
        Log::Warning("ShopManager: stored ", key, " ", value, " is outside 0..", count - 1,
                     "; the first item is used");
    }
    return 0;
}

bool ShopManager::CheckIndex(const char* operation, std::int32_t value, std::size_t count) const {
    if (value >= 0 && static_cast<std::size_t>(value) < count) return true;
    Log::Error("ShopManager: ", operation, "(", value, ") has no such item; ignored");
    return false;
}

// ---- Screen start and enabling -----------------------------------------------------------------

void ShopManager::Start() {
    Show(Confetti, false);
    ShopStart();
}

void ShopManager::OnEnable() {
    StartSequence().Wait(kCloseTouchDelay).Then([this] { Show(closeTouchPanel, true); });
}

// ---- Catalogue state -----------------------------------------------------------------------------

void ShopManager::RefreshCategory(std::string_view prefix, std::vector<std::int32_t>& owned,
                                  std::vector<Ref<Transform>>& locked,
                                  std::vector<Ref<Button>>& buttons, int firstKey) {
    KeyValueStore& store = StoreOf(world());
    for (std::size_t k = 0; k < owned.size(); ++k) {
        const auto n = static_cast<std::int32_t>(k);
        owned[k] = store.GetInt(keys::Composed(prefix, firstKey + n));
        // Any other stored flag leaves the overlay and the button as they were.
        if (owned[k] == 0) {
            ShowAt(locked, n, true);
            SetInteractable(buttons, n, false);
        } else if (owned[k] == 1) {
            ShowAt(locked, n, false);
            SetInteractable(buttons, n, true);
        }
    }
}

void ShopManager::ShopStart() {
    KeyValueStore& store = StoreOf(world());
    if (!store.HasKey(keys::DanceShopValue)) {
        store.SetInt(keys::DanceShopValue, 1);
        store.SetInt(keys::DanceShopBuyId(0), 1);
    }
    if (!store.HasKey(keys::WeaponShopBuyId(0))) store.SetInt(keys::WeaponShopBuyId(0), 1);

    Coin = keys::GetCoin(store);
    SetText(CoinText, std::to_string(Coin));

    WeaponShopValue = CheckedSelection(keys::SelectWeapon, store.GetInt(keys::SelectWeapon),
                                       Size(WeaponShopBuyId));
    // Stored 1-based; 0 (no dance) is a legal value, so the range is 0..count and a bad value
    // falls back to the first dance.
    const std::int32_t dance = store.GetInt(keys::DanceShopValue);
    DanceShopValue = CheckedSelection(keys::DanceShopValue, dance, Size(DanceShopBuyId) + 1);
    if (DanceShopValue != dance) DanceShopValue = 1;
    ShortShopValue = CheckedSelection(keys::ShortShopValue, store.GetInt(keys::ShortShopValue),
                                      kShortIndexCount);
    GlassesShopValue = CheckedSelection(keys::GlassesShopValue, store.GetInt(keys::GlassesShopValue),
                                        Size(GlassesShopBuyId));
    CapShopValue = CheckedSelection(keys::CapShopValue, store.GetInt(keys::CapShopValue),
                                    Size(CapShopBuyId));
    PlayerColorValue = CheckedSelection(keys::PlayerColorValue, store.GetInt(keys::PlayerColorValue),
                                        CatalogueData::kColours);

    ShopItemSelect();

    CapSelect(CapShopValue);
    PlayerColorSelect(PlayerColorValue);
    ShortSelect(ShortShopValue);
    WeaponSelect(WeaponShopValue);
    GlassesSelect(GlassesShopValue);

    WarningWeaponValue = 0;
    WarningDanceValue = 0;
    WarningShortValue = 0;
    WarningCapValue = 0;
    if (Animator* a = UnlockRandomAnimation.get()) a->SetEnabled(false);
    if (Transform* t = UnlockRandom.get()) t->SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));

    for (std::size_t k = 0; k < WarningImage.size(); ++k) {
        const auto i = static_cast<std::int32_t>(k);
        ShowAt(WarningImage, i, false);
        ShowAt(DanceWarningImage, i, false);
        ShowAt(ShortWarningImage, i, false);
        ShowAt(WeaponWarningImage, i, false);
    }

    const std::int32_t level = keys::GetLevel(store);
    auto lightRandomUnlock = [this] {
        if (Animator* a = UnlockRandomAnimation.get()) a->SetEnabled(true);
    };

    RefreshCategory(keys::DanceShopBuyIdPrefix, DanceShopBuyId, DanceShopLocked, DanceShopButton, 0);
    for (std::int32_t n = 0; n < Size(DanceShopBuyId); ++n) {
        if (DanceShopBuyId[static_cast<std::size_t>(n)] != 0) continue;
        if (Coin >= FlagAt(DanceItemCoin, n)) {
            ShowAt(DanceWarningImage, n - 1, true);
            WarningDanceValue = 1;
            lightRandomUnlock();
        }
        if (WarningDanceValue == 1) {
            ShowAt(WarningImage, 0, true);
            ShowAt(WarningImage, 1, true);
        }
    }

    RefreshCategory(keys::WeaponShopBuyIdPrefix, WeaponShopBuyId, WeaponShopLocked,
                    WeaponObjectsButtons, 0);
    for (std::int32_t n = 0; n < Size(WeaponShopBuyId); ++n) {
        if (WeaponShopBuyId[static_cast<std::size_t>(n)] != 0) continue;
        if (level >= FlagAt(WeaponItemLevel, n)) {
            ShowAt(WeaponWarningImage, n - 1, true);
            WarningWeaponValue = 1;
        }
        if (WarningWeaponValue == 1) {
            ShowAt(WarningImage, 0, true);
            ShowAt(WarningImage, 4, true);
        }
    }

    RefreshCategory(keys::ShortShopBuyIdPrefix, ShortShopBuyId, ShortShopLocked, ShortShopButton, 0);
    for (std::int32_t n = 0; n < Size(ShortShopBuyId); ++n) {
        if (ShortShopBuyId[static_cast<std::size_t>(n)] != 0) continue;
        // An outfit is sold as the short-cap-glasses bundle, so its badge follows the bundle price.
        if (Coin >= FlagAt(CapItemCoin, n)) {
            ShowAt(ShortWarningImage, n - 1, true);
            WarningShortValue = 1;
            lightRandomUnlock();
        }
        if (WarningShortValue == 1) {
            ShowAt(WarningImage, 0, true);
            ShowAt(WarningImage, 2, true);
        }
    }

    RefreshCategory(keys::ShortShopBuyIdPrefix, ChestRoomShopBuyId, ChestRoomShopLocked,
                    ChestRoomShopButton, kFirstChestRoomShort);
    RefreshCategory(keys::GlassesShopBuyIdPrefix, GlassesShopBuyId, GlassesShopLocked,
                    GlassesShopButton, 0);

    RefreshCategory(keys::CapShopBuyIdPrefix, CapShopBuyId, CapShopLocked, CapShopButton, 0);
    for (std::int32_t n = 0; n < Size(CapShopBuyId); ++n) {
        if (CapShopBuyId[static_cast<std::size_t>(n)] != 0) continue;
        if (Coin >= FlagAt(CapItemCoin, n)) WarningCapValue = 1;
        if (WarningCapValue == 1) ShowAt(WarningImage, 0, true);
    }
}

void ShopManager::ShopItemSelect() {
    SetFrames(WaterGunShopItem, WeaponShopValue, ActiveItem, PassiveItem);
    SetFrames(DanceShopItem, DanceShopValue - 1, ActiveItem, PassiveItem, 6);
    SetFrames(ShortShopItem, ShortShopValue < kFirstChestRoomShort ? ShortShopValue : -1, ActiveItem,
              PassiveItem);
    SetFrames(ChestRoomShopItem,
              ShortShopValue >= kFirstChestRoomShort ? ShortShopValue - kFirstChestRoomShort : -1,
              ActiveItem, PassiveItem);
    SetFrames(GlassesShopItem, GlassesShopValue, ActiveItem, PassiveItem);
    SetFrames(CapShopItem, CapShopValue, ActiveItem, PassiveItem);
    SetFrames(UpgradeItem, UpgradeSelectId, ActiveItem, PassiveItem);
    for (const auto& b : BuyButtons) Show(b, false);
}

void ShopManager::ShopSelect(std::int32_t ShopItemValue) {
    selectedTab = ShopItemValue;
    ShopStart();
    if (ShopItemValue != 2) {
        if (Animator* a = PlayerDanceAnimation.get()) a->SetInteger(anim::DanceSelectId, 0);
    }
    // Tab 6 (upgrades) and unknown tabs change no picture and no panel.
    if (ShopItemValue < 1 || ShopItemValue > kTabs || ShopItemValue == 6) return;
    const std::int32_t own = ShopItemValue - 1;  // tab image and panel index
    const std::array<Image*, kTabs> images{ShopWaterGun.get(), ShopDance.get(),  ShopShort.get(),
                                           ShopGlasses.get(),  ShopCap.get(),    ShopUpgrade.get(),
                                           ShopChestRoom.get()};
    for (std::size_t i = 0; i < images.size(); ++i) {
        const auto& sprites = static_cast<std::int32_t>(i) == own ? ShopOptionsActive : ShopOptionsPassive;
        if (i < sprites.size()) SetSprite(images[i], sprites[i]);
    }
    ShowOnly(ShopItems, own);
    auto setRandomButtons = [this](bool show) {
        Show(RewardUnlockRandom, show);
        Show(UnlockRandom, show);
    };
    switch (ShopItemValue) {
        case 1: setRandomButtons(false); break;
        case 2: setRandomButtons(HasUnsold(DanceShopBuyId)); break;
        case 3: setRandomButtons(HasUnsold(ShortShopBuyId)); break;
        case 7: setRandomButtons(false); break;
        default: break;  // glasses and caps leave them as the last tab set them
    }
}

// ---- Previews ------------------------------------------------------------------------------------

namespace {

/// Shows buy button `which` alone and lets it take input only when the price is affordable.
void ShowBuyButton(const std::vector<Ref<Transform>>& buyButtons, std::int32_t which, bool affordable) {
    for (const auto& b : buyButtons) Show(b, false);
    Transform* button = At(buyButtons, which);
    Show(button, true);
    if (button != nullptr) {
        if (Button* b = button->gameObject().GetComponent<Button>()) b->interactable = affordable;
    }
}

}  // namespace

void ShopManager::DanceBuySystem(std::int32_t DanceItemId) {
    if (!CheckIndex("DanceBuySystem", DanceItemId, DanceItemCoin.size())) return;
    Coin = keys::GetCoin(StoreOf(world()));
    const std::int32_t price = FlagAt(DanceItemCoin, DanceItemId);
    ShowBuyButton(BuyButtons, 0, Coin >= price);
    SetText(DanceCoinText, std::to_string(price));
    SetFrames(DanceShopItem, DanceItemId, ActiveItem, PassiveItem, 6);
    if (DanceItemId <= 5) {
        if (Animator* a = PlayerDanceAnimation.get()) a->SetInteger(anim::DanceSelectId, DanceItemId + 1);
    }
    DanceShopBuyValue = DanceItemId;
}

void ShopManager::ShortBuySystem(std::int32_t ShortItemId) {
    if (!CheckIndex("ShortBuySystem", ShortItemId, ShortItemCoin.size())) return;
    Coin = keys::GetCoin(StoreOf(world()));
    const std::int32_t price = FlagAt(ShortItemCoin, ShortItemId);
    ShowBuyButton(BuyButtons, 1, Coin >= price);
    SetText(ShortCoinText, std::to_string(price));
    SetFrames(ShortShopItem, ShortItemId, ActiveItem, PassiveItem);
    ApplyBodyTexture(ShortItemId);
    ShortShopValue = ShortItemId;
    ShortShopBuyValue = ShortItemId;
}

void ShopManager::GlassesBuySystem(std::int32_t GlassesItemId) {
    if (!CheckIndex("GlassesBuySystem", GlassesItemId, GlassesItemCoin.size())) return;
    Coin = keys::GetCoin(StoreOf(world()));
    const std::int32_t price = FlagAt(GlassesItemCoin, GlassesItemId);
    ShowBuyButton(BuyButtons, 2, Coin >= price);
    SetText(GlassesCoinText, std::to_string(price));
    SetFrames(GlassesShopItem, GlassesItemId, ActiveItem, PassiveItem);
    ShowOnly(GlassesObjects, GlassesItemId);
    GlassesShopValue = GlassesItemId;
    GlassesShopBuyValue = GlassesItemId;
}

void ShopManager::CapBuySystem(std::int32_t CapItemId) {
    if (!CheckIndex("CapBuySystem", CapItemId, CapItemCoin.size())) return;
    Coin = keys::GetCoin(StoreOf(world()));
    const std::int32_t price = FlagAt(CapItemCoin, CapItemId);
    ShowBuyButton(BuyButtons, 3, Coin >= price);
    SetText(CapCoinText, std::to_string(price));
    SetFrames(CapShopItem, CapItemId, ActiveItem, PassiveItem);
    ShowOnly(CapObjects, CapItemId);
    CapShopValue = CapItemId;
    CapShopBuyValue = CapItemId;
}

void ShopManager::ChestRoomBuySystem(std::int32_t ChestRoomItemId) {
    if (ChestRoomItemId < kFirstChestRoomShort || ChestRoomItemId >= kShortIndexCount) {
        CheckIndex("ChestRoomBuySystem", -1, 0);
        return;
    }
    SetFrames(ChestRoomShopItem, ChestRoomItemId - kFirstChestRoomShort, ActiveItem, PassiveItem);
    ApplyBodyTexture(ChestRoomItemId);
    ShortShopValue = ChestRoomItemId;
}

// ---- Purchases -----------------------------------------------------------------------------------
// Each purchase reads the balance from the store at the moment of buying: the cached `Coin` may
// be older than a credit paid since (a rewarded claim, a chest), and writing a stale balance back
// would erase that credit.

namespace {

/// Reads the stored balance into `coin`; false (and "Not Buy Item") when it does not cover
/// `price`.
bool Affordable(const KeyValueStore& store, std::int32_t price, std::int32_t& coin) {
    coin = keys::GetCoin(store);
    if (price < 0 || coin < price) {
        Log::Info("Not Buy Item");
        return false;
    }
    return true;
}

void Debit(KeyValueStore& store, std::int32_t price, std::int32_t& coin) {
    coin = keys::AddCoin(store, -static_cast<std::int64_t>(price));
}

void PlaceConfetti(const Ref<Transform>& confetti, const std::vector<Ref<Button>>& buttons,
                   std::int32_t index) {
    Transform* c = confetti.get();
    if (c == nullptr) return;
    if (Button* at = At(buttons, index)) c->SetPosition(at->transform().position());
    c->gameObject().SetActive(true);
}

}  // namespace

void ShopManager::DanceBuyButton() {
    const std::int32_t v = DanceShopBuyValue;
    if (!CheckIndex("DanceBuyButton", v, DanceItemCoin.size())) return;
    KeyValueStore& store = StoreOf(world());
    const std::int32_t price = FlagAt(DanceItemCoin, v);
    if (!Affordable(store, price, Coin)) return;
    PlaceConfetti(Confetti, DanceShopButton, v);
    Debit(store, price, Coin);
    SetText(CoinText, std::to_string(Coin));
    store.SetInt(keys::DanceShopBuyId(v), 1);
    store.SetInt(keys::DanceShopValue, v + 1);
    ShopStart();
    ShopItemSelect();
    ConfetttiClose();
    Log::Info("Buy Item");
    ReportPurchaseToDailyChallenges();
}

void ShopManager::CapBuyButton() {
    const std::int32_t v = CapShopBuyValue;
    if (!CheckIndex("CapBuyButton", v, CapItemCoin.size())) return;
    KeyValueStore& store = StoreOf(world());
    const std::int32_t price = FlagAt(CapItemCoin, v);
    if (!Affordable(store, price, Coin)) return;
    Debit(store, price, Coin);
    SetText(CoinText, std::to_string(Coin));
    store.SetInt(keys::CapShopBuyId(v), 1);
    store.SetInt(keys::CapShopValue, v);
    ShopStart();
    ShopItemSelect();
    Log::Info("Buy Item");
    ReportPurchaseToDailyChallenges();
}

void ShopManager::ShortBuyButton() {
    const std::int32_t v = ShortShopBuyValue;
    if (!CheckIndex("ShortBuyButton", v, ShortItemCoin.size())) return;
    KeyValueStore& store = StoreOf(world());
    const std::int32_t price = FlagAt(ShortItemCoin, v);
    if (!Affordable(store, price, Coin)) return;
    Debit(store, price, Coin);
    SetText(CoinText, std::to_string(Coin));
    store.SetInt(keys::ShortShopBuyId(v), 1);
    store.SetInt(keys::ShortShopValue, v);
    ShopStart();
    ShopItemSelect();
    Log::Info("Buy Item");
    ReportPurchaseToDailyChallenges();
}

void ShopManager::GlassesBuyButton() {
    const std::int32_t v = GlassesShopBuyValue;
    if (!CheckIndex("GlassesBuyButton", v, GlassesItemCoin.size())) return;
    KeyValueStore& store = StoreOf(world());
    const std::int32_t price = FlagAt(GlassesItemCoin, v);
    if (!Affordable(store, price, Coin)) return;
    Debit(store, price, Coin);
    SetText(CoinText, std::to_string(Coin));
    store.SetInt(keys::GlassesShopBuyId(v), 1);
    store.SetInt(keys::GlassesShopValue, v);
    ShopStart();
    ShopItemSelect();
    Log::Info("Buy Item");
    ReportPurchaseToDailyChallenges();
}

void ShopManager::RandomBuyAllThreeItems() {
    const std::int32_t cap = CapShopBuyValue;
    const std::int32_t shortId = ShortShopBuyValue;
    const std::int32_t glasses = GlassesShopBuyValue;
    if (!CheckIndex("RandomBuyAllThreeItems", cap, CapItemCoin.size()) ||
        !CheckIndex("RandomBuyAllThreeItems short", shortId, ShortItemCoin.size()) ||
        !CheckIndex("RandomBuyAllThreeItems glasses", glasses, GlassesItemCoin.size())) {
        return;
    }
    KeyValueStore& store = StoreOf(world());
    const std::int32_t price = FlagAt(CapItemCoin, cap);
    if (!Affordable(store, price, Coin)) {
        Show(Confetti, false);
        return;
    }
    PlaceConfetti(Confetti, CapShopButton, cap);
    Debit(store, price, Coin);
    SetText(CoinText, std::to_string(Coin));
    store.SetInt(keys::ShortShopBuyId(shortId), 1);
    store.SetInt(keys::ShortShopValue, shortId);
    store.SetInt(keys::CapShopBuyId(cap), 1);
    store.SetInt(keys::CapShopValue, cap);
    store.SetInt(keys::GlassesShopBuyId(glasses), 1);
    store.SetInt(keys::GlassesShopValue, glasses);
    ShopStart();
    ShopItemSelect();
    Log::Info("Buy Item");
    ConfetttiClose();
    ReportPurchaseToDailyChallenges();
}

void ShopManager::ConfetttiClose() {
    Invoke([this] { Show(Confetti, false); }, kConfettiSeconds);
}

void ShopManager::ReportPurchaseToDailyChallenges() {
    KeyValueStore& store = StoreOf(world());
    const DailyChallangeManager* daily = DailyChallangeManager::instance;
    if (daily == nullptr) return;
    if (store.GetInt(keys::DC_BuyShop) != 1 && daily->toDay == ChallangeDay::Friday &&
        store.GetInt(keys::DC_DailyControl) != 1) {
        keys::AddInt(store, keys::DC_BuyShop, 1);
    }
}

// ---- Selections ----------------------------------------------------------------------------------

void ShopManager::DanceSelect(std::int32_t DanceValue) {
    if (!CheckIndex("DanceSelect", DanceValue, DanceShopBuyId.size())) return;
    if (DanceValue <= 5) {
        if (Animator* a = PlayerDanceAnimation.get()) a->SetInteger(anim::DanceSelectId, DanceValue + 1);
    }
    DanceShopValue = DanceValue + 1;
    StoreOf(world()).SetInt(keys::DanceShopValue, DanceValue + 1);
    ShopItemSelect();
}

void ShopManager::CapSelect(std::int32_t CapValue) {
    if (!CheckIndex("CapSelect", CapValue, CapShopBuyId.size())) return;
    ShowOnly(CapObjects, CapValue);
    CapShopValue = CapValue;
    KeyValueStore& store = StoreOf(world());
    store.SetInt(keys::CapShopValue, CapValue);
    store.SetInt(keys::CapShopBuyId(CapValue), 1);
    ShopItemSelect();
}

void ShopManager::GlassesSelect(std::int32_t GlassesValue) {
    if (!CheckIndex("GlassesSelect", GlassesValue, GlassesShopBuyId.size())) return;
    ShowOnly(GlassesObjects, GlassesValue);
    GlassesShopValue = GlassesValue;
    KeyValueStore& store = StoreOf(world());
    store.SetInt(keys::GlassesShopValue, GlassesValue);
    store.SetInt(keys::GlassesShopBuyId(GlassesValue), 1);
    ShopItemSelect();
}

void ShopManager::ShortSelect(std::int32_t ShortValue) {
    if (!CheckIndex("ShortSelect", ShortValue, static_cast<std::size_t>(kShortIndexCount))) return;
    ApplyBodyTexture(ShortValue);
    ShortShopValue = ShortValue;
    KeyValueStore& store = StoreOf(world());
    store.SetInt(keys::ShortShopValue, ShortValue);
    store.SetInt(keys::ShortShopBuyId(ShortValue), 1);
    ShopItemSelect();
}

void ShopManager::ChestRoomSelect(std::int32_t ChestRoomValue) {
    if (ChestRoomValue < kFirstChestRoomShort) {
        CheckIndex("ChestRoomSelect", -1, 0);
        return;
    }
    ShortSelect(ChestRoomValue);
}

void ShopManager::PlayerColorSelect(std::int32_t ColorValue) {
    if (!CheckIndex("PlayerColorSelect", ColorValue, CatalogueData::kColours)) return;
    for (const auto& swatch : PlayerColorTransform) {
        if (Transform* t = swatch.get()) t->SetLocalScale(Vec3(0.9f));
    }
    if (Transform* t = At(PlayerColorTransform, ColorValue)) t->SetLocalScale(Vec3(1.3f));
    PlayerColorValue = ColorValue;
    StoreOf(world()).SetInt(keys::PlayerColorValue, ColorValue);
    ApplyBodyTexture(ShortShopValue);
}

void ShopManager::ApplyBodyTexture(std::int32_t shortIndex) {
    const std::vector<TextureId>* textures = ColourTextures(PlayerColorValue);
    if (textures == nullptr || PlayerMaterial == nullptr) return;
    if (shortIndex < 0 || static_cast<std::size_t>(shortIndex) >= textures->size()) return;
    PlayerMaterial->mainTexture = (*textures)[static_cast<std::size_t>(shortIndex)];
}

// ---- Random unlock -------------------------------------------------------------------------------

void ShopManager::UnlockRandomItem() {
    Coin = keys::GetCoin(StoreOf(world()));
    if (selectedTab == 3) {
        if (Coin >= FlagAt(CapItemCoin, 1) && Coin != 0) RandomBuyAnimForShorts();
    } else if (selectedTab == 2) {
        if (Coin >= FlagAt(DanceItemCoin, 1) && Coin != 0) RandomBuyAnimForDance();
    }
}

void ShopManager::RequstRewardedForUnlockRandomItem() {
    GameManager* gm = GameManager::instance;
    if (gm == nullptr) {
        Log::Warning("ShopManager: no game manager; the rewarded unlock is not offered");
        return;
    }
    gm->rewardController = RewardController::UnlockRandom;
    gm->RequestRewarded();
}

void ShopManager::RandomBuyAnimForDance() { RandomBuySweep(&DanceShopButton, false); }

void ShopManager::RandomBuyAnimForShorts() { RandomBuySweep(&ShortShopButton, true); }

void ShopManager::RandomBuySweep(std::vector<Ref<Button>>* buttons, bool shorts) {
    const std::vector<std::int32_t> unsold = FindUnSoldItemIndices(shorts ? ShortShopBuyId : DanceShopBuyId);
    SequenceBuilder sweep = StartSequence();
    for (int pass = 0; pass < 2; ++pass) {
        for (std::int32_t e : unsold) {
            // The button is looked up at each step: the list may change while the sweep runs.
            auto image = [buttons, e]() -> Image* {
                Button* b = At(*buttons, e);
                return b != nullptr ? b->gameObject().GetComponent<Image>() : nullptr;
            };
            sweep.Wait(kSweepStepSeconds).Then([this, buttons, e, image] {
                SetSprite(image(), ActiveItem);
                if (Button* b = At(*buttons, e)) {
                    Tweens::PunchScale(b->transform(), Vec3(0.1f, 0.1f, 1.0f), 0.6f, 10, 1.0f);
                }
            });
            sweep.Wait(kSweepStepSeconds).Then([this, image] { SetSprite(image(), PassiveItem); });
        }
    }
    sweep.Then([this, shorts] {
        if (shorts) {
            BuyRandomShortButton();
        } else {
            BuyRandomDanceButton();
        }
    });
}

void ShopManager::BuyRandomDanceButton() {
    const std::vector<std::int32_t> unsold = FindUnSoldItemIndices(DanceShopBuyId);
    if (unsold.empty()) return;
    const std::int32_t at = FlowLinks::Of(world()).RandomRange(0, static_cast<std::int32_t>(unsold.size()));
    DanceShopBuyValue = unsold[static_cast<std::size_t>(at)];
    DanceBuyButton();
}

void ShopManager::BuyRandomShortButton() {
    const std::vector<std::int32_t> unsold = FindUnSoldItemIndices(ShortShopBuyId);
    if (unsold.empty()) return;
    const std::int32_t at = FlowLinks::Of(world()).RandomRange(0, static_cast<std::int32_t>(unsold.size()));
    const std::int32_t pick = unsold[static_cast<std::size_t>(at)];
    ShortShopBuyValue = pick;
    CapShopBuyValue = pick;
    GlassesShopBuyValue = pick;
    RandomBuyAllThreeItems();
}

// ---- Weapons -------------------------------------------------------------------------------------

void ShopManager::WeaponBuyLevel(std::int32_t WeaponItemId) {
    if (!CheckIndex("WeaponBuyLevel", WeaponItemId, WeaponItemLevel.size())) return;
    const std::int32_t need = FlagAt(WeaponItemLevel, WeaponItemId);
    for (const auto& b : BuyButtons) Show(b, false);
    if (keys::GetLevel(StoreOf(world())) >= need) ShowAt(BuyButtons, 4, true);
    SetText(WeaponLevelText, "LEVEL-" + std::to_string(need));
    SetFrames(WaterGunShopItem, WeaponItemId, ActiveItem, PassiveItem);
    ShowOnly(WeaponObjects, WeaponItemId);
    WeaponShopValue = WeaponItemId;
}

void ShopManager::WeaponBuyButton() {
    const std::int32_t v = WeaponShopValue;
    if (!CheckIndex("WeaponBuyButton", v, WeaponShopBuyId.size())) return;
    KeyValueStore& store = StoreOf(world());
    if (keys::GetLevel(store) < FlagAt(WeaponItemLevel, v)) {
        Log::Info("Not Buy Item");
        return;
    }
    PlaceConfetti(Confetti, DanceShopButton, v);
    store.SetInt(keys::WeaponShopBuyId(v), 1);
    store.SetInt(keys::SelectWeapon, v);
    ShopStart();
    ShopItemSelect();
    ConfetttiClose();
    Log::Info("Buy Item");
    ReportPurchaseToDailyChallenges();
}

void ShopManager::WeaponReward() {
    GameManager* gm = GameManager::instance;
    if (gm == nullptr) {
        Log::Warning("ShopManager: no game manager; the rewarded weapon unlock is not offered");
        return;
    }
    gm->rewardController = RewardController::UnlockWeaponShop;
    gm->RequestRewarded();
}

void ShopManager::WeaponSelect(std::int32_t WeaponValue) {
    if (!CheckIndex("WeaponSelect", WeaponValue, WeaponShopBuyId.size())) return;
    ShowOnly(WeaponObjects, WeaponValue);
    WeaponShopValue = WeaponValue;
    StoreOf(world()).SetInt(keys::SelectWeapon, WeaponValue);
    OnChangeWeapon(world()).Raise();
    ShopItemSelect();
}

}  // namespace hf::game
