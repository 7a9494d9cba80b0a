/*
 * Runs the shop from rows of settings: shared routines load, draw, preview, buy and select items
 * for whichever ShopRow they are given. ShopStart reads the save store into the rows, puts the
 * stored selections on the character, then redraws locks, frames and badges. A preview changes
 * only the screen and fields in memory, while a purchase writes ownership and selection to the
 * store and calls ShopStart to rebuild from it. The random unlock flashes the unsold items in a
 * timed sequence, then goes through the same purchase path. Start must have run ShopStart before
 * the ownership flags and cached balance mean anything.
 */
#include "game/economy/ShopManager.h"

#include <algorithm>
#include <array>

#include "game/flow/AnimatorParams.h"
#include "game/flow/FlowLinks.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/goals/DailyChallangeManager.h"
#include "game/presentation/GameAudio.h"
#include "game/presentation/PlayerWords.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace hf::game {

namespace {

// Order matters: the position here is the stored colour number and must match both the list array
// in ApplyCatalogue and the switch in ColourTextures, or a colour would get another colour's
// textures.
constexpr std::array<const char*, 5> kColourNames{"White", "Blue", "Green", "Red", "Yellow"};

// Returns null for an index outside the list as well as for an empty link. Callers lean on this
// and pass -1 or an index past the end on purpose, so it must stay tolerant.
template <class T>
T* At(const std::vector<Ref<T>>& list, std::int32_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(i)].get();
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

/// Every frame passive, then entry `active` (if any) active.
void SetFrames(const std::vector<Ref<Image>>& frames, std::int32_t active, const SpriteId& on,
               const SpriteId& off) {
    // Clearing all frames first means a negative `active` leaves the whole row passive, which is
    // how a row without the current selection is drawn.
    for (const auto& frame : frames) SetSprite(frame.get(), off);
    if (active >= 0 && static_cast<std::size_t>(active) < frames.size()) {
        SetSprite(frames[static_cast<std::size_t>(active)].get(), on);
    }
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

}  // namespace

// ---- Catalogue ---------------------------------------------------------------------------------

ShopManager::ShopManager() {
    weapons.ownershipKey = keys::WeaponShopBuyIdPrefix;
    weapons.selectionKey = keys::SelectWeapon;
    weapons.buyButton = 4;
    weapons.tabBadge = 4;
    // With this badge kind the row's prices are player levels. Buy tests the same value to compare
    // levels and leave the coins alone, so changing it would also change how weapons are paid for.
    weapons.badge = ShopRow::Badge::Level;

    dances.ownershipKey = keys::DanceShopBuyIdPrefix;
    dances.selectionKey = keys::DanceShopValue;
    // The stored dance value is the item index plus 1, which leaves 0 free for no dance: item 2 is
    // stored as 3.
    dances.selectionOffset = 1;
    dances.buyButton = 0;
    dances.tabBadge = 1;
    dances.badge = ShopRow::Badge::Coins;
    dances.look = ShopRow::Look::Dance;
    // Previewing a dance leaves dances.selected alone; the item viewed is kept only in
    // `previewed`, which is what DanceBuyButton buys.
    dances.previewSelects = false;
    dances.attention = true;

    shorts.ownershipKey = keys::ShortShopBuyIdPrefix;
    shorts.selectionKey = keys::ShortShopValue;
    // Chest-room shorts use the same key numbering as the outfits, so the sold row has to step
    // over their block to keep the two rows from claiming the same stored index.
    shorts.skipFrom = CatalogueData::kFirstChestRoomShort;
    shorts.skipCount = CatalogueData::kChestRoomShorts;
    shorts.buyButton = 1;
    shorts.tabBadge = 2;
    // An outfit is sold as the short-cap-glasses bundle, so its badge follows the bundle price.
    shorts.badge = ShopRow::Badge::BundleCoins;
    shorts.look = ShopRow::Look::BodyTexture;
    shorts.selectMarksOwned = true;
    shorts.attention = true;

    // Same ownership prefix and selection key as the shorts: the two rows are two ranges of one
    // stored numbering, and a single stored value says which short is worn.
    chestRoom.ownershipKey = keys::ShortShopBuyIdPrefix;
    chestRoom.selectionKey = keys::ShortShopValue;
    chestRoom.firstKey = CatalogueData::kFirstChestRoomShort;
    chestRoom.look = ShopRow::Look::BodyTexture;
    chestRoom.selectMarksOwned = true;

    glasses.ownershipKey = keys::GlassesShopBuyIdPrefix;
    glasses.selectionKey = keys::GlassesShopValue;
    glasses.buyButton = 2;
    glasses.selectMarksOwned = true;

    caps.ownershipKey = keys::CapShopBuyIdPrefix;
    caps.selectionKey = keys::CapShopValue;
    caps.buyButton = 3;
    caps.badge = ShopRow::Badge::Coins;
    caps.selectMarksOwned = true;

    // Comes after the row settings because ApplyCatalogue calls KeyIndex on the shorts and
    // chest-room rows to work out how many textures each colour needs.
    ApplyCatalogue(CatalogueData{});
}

// The item counts must be set before the texture count is computed, since that takes the highest
// stored index of both short rows. If the highest is 11, every colour needs 12 textures, 0 to 11.
void ShopManager::ApplyCatalogue(const CatalogueData& catalogue) {
    weapons.SetItems(catalogue.weaponLevel);
    dances.SetItems(catalogue.danceCoin);
    shorts.SetItems(catalogue.shortCoin);
    glasses.SetItems(catalogue.glassesCoin);
    caps.SetItems(catalogue.capCoin);
    chestRoom.owned.assign(CatalogueData::kChestRoomShorts, 0);
    // Every stored short index needs a body texture per colour, named colour + "Short" + index;
    // no prefab or content file names others.
    const std::int32_t shortIndices =
        std::max(shorts.KeyIndex(shorts.Count() - 1), chestRoom.KeyIndex(chestRoom.Count() - 1)) +
        1;
    const std::array<std::vector<TextureId>*, 5> lists{&WhiteShort, &BlueShort, &GreenShort,
                                                       &RedShort, &YellowShort};
    for (std::size_t c = 0; c < lists.size(); ++c) {
        // Only appends, so entries already in a list are kept. The next name uses the current
        // size: a white list of 3 entries gets "WhiteShort3".
        while (static_cast<std::int32_t>(lists[c]->size()) < shortIndices) {
            lists[c]->push_back(std::string(kColourNames[c]) + "Short" +
                                std::to_string(lists[c]->size()));
        }
    }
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
    // Flags {1, 0, 1, 0} give {1, 3}. Only an exact 0 counts as unsold.
    for (std::size_t i = 0; i < arr.size(); ++i) {
        if (arr[i] == 0) out.push_back(static_cast<std::int32_t>(i));
    }
    return out;
}

// The caller decides whether the value is legal and passes the answer in `known`. Nothing is
// written to the store here, so a bad value can be met again on later loads; the list of reported
// keys keeps the log to one line for each.
std::int32_t ShopManager::CheckedSelection(std::string_view key, std::int32_t value, bool known) {
    if (known) return value;
    bool reported = false;
    for (const auto& k : reportedKeys_) reported = reported || k == key;
    if (!reported) {
        reportedKeys_.emplace_back(key);
        Log::Warning("ShopManager: stored ", key, " ", value,
                     " is no item of the catalogue; the first item is used");
    }
    return 0;
}

// Hands `known` back and logs when it is false, so callers can check and bail out in one line
// before they touch any state.
bool ShopManager::CheckIndex(const char* operation, std::int32_t value, bool known) const {
    if (known) return true;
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

// ---- Catalogue state
// -----------------------------------------------------------------------------

void ShopManager::Refresh(ShopRow& row, std::int32_t level) {
    // Expects Coin to be loaded and the badges and warnings to be cleared by ShopStart. Badges are
    // only switched on here, never off.
    KeyValueStore& store = StoreOf(world());
    for (std::int32_t n = 0; n < row.Count(); ++n) {
        std::int32_t& flag = row.owned[static_cast<std::size_t>(n)];
        flag = store.GetInt(row.OwnershipKey(n));
        // Any other stored flag leaves the overlay and the button as they were.
        if (flag == 0) {
            ShowAt(row.locked, n, true);
            SetInteractable(row.buttons, n, false);
        } else if (flag == 1) {
            ShowAt(row.locked, n, false);
            SetInteractable(row.buttons, n, true);
        }
    }
    if (row.badge == ShopRow::Badge::None) return;
    for (std::int32_t n = 0; n < row.Count(); ++n) {
        if (row.owned[static_cast<std::size_t>(n)] != 0) continue;
        bool lit = false;
        switch (row.badge) {
            case ShopRow::Badge::Coins: lit = Coin >= row.PriceOf(n); break;
            // The row's own price is ignored: short 3 lights up when the balance covers cap 3,
            // because that cap's price buys the whole outfit.
            case ShopRow::Badge::BundleCoins: lit = Coin >= caps.PriceOf(n); break;
            case ShopRow::Badge::Level: lit = level >= row.PriceOf(n); break;
            case ShopRow::Badge::None: break;
        }
        if (lit) {
            // The badge list starts at item 1, so item n uses entry n - 1. For item 0 the index is
            // -1 and ShowAt does nothing.
            ShowAt(row.badges, n - 1, true);
            row.warning = 1;
            if (row.attention) {
                if (Animator* a = UnlockRandomAnimation.get()) a->SetEnabled(true);
            }
        }
        // Entry 0 is the badge of the shop itself, so one affordable item in any row with a badge
        // kind lights it along with the row's own tab.
        if (row.warning == 1) {
            ShowAt(WarningImage, 0, true);
            ShowAt(WarningImage, row.tabBadge, true);
        }
    }
}

void ShopManager::ShopStart() {
    KeyValueStore& store = StoreOf(world());
    // A missing key marks a first start: dance 0 becomes selected (stored as 1) and owned. A
    // stored 0 is left alone, as the key then exists.
    if (!store.HasKey(keys::DanceShopValue)) {
        store.SetInt(keys::DanceShopValue, 1);
        store.SetInt(keys::DanceShopBuyId(0), 1);
    }
    if (!store.HasKey(keys::WeaponShopBuyId(0))) store.SetInt(keys::WeaponShopBuyId(0), 1);

    // Must precede the Refresh calls below, which compare prices with this cached balance.
    Coin = keys::GetCoin(store);
    SetText(CoinText, std::to_string(Coin));

    LoadSelections();

    ShopItemSelect();

    // Passing the loaded values through the ordinary select methods dresses the character and
    // writes them back, so a bad stored value is replaced by the one in use. For caps, shorts and
    // glasses it also marks the selected item as owned, which is why this has to happen before
    // Refresh reads the flags. WeaponSelect raises OnChangeWeapon on each rebuild, not only on a
    // tap.
    CapSelect(caps.selected);
    PlayerColorSelect(PlayerColorValue);
    ShortSelect(shorts.selected);
    WeaponSelect(weapons.selected);
    GlassesSelect(glasses.selected);

    const std::array<ShopRow*, 6> rows{&dances, &weapons, &shorts, &chestRoom, &glasses, &caps};
    // Everything Refresh can light is put out first. Without this, the badge of an item just
    // bought, or one no longer affordable after a purchase, would stay on.
    for (ShopRow* row : rows) row->warning = 0;
    if (Animator* a = UnlockRandomAnimation.get()) a->SetEnabled(false);
    if (Transform* t = UnlockRandom.get()) t->SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));

    for (const auto& badge : WarningImage) Show(badge, false);
    for (ShopRow* row : rows) {
        for (const auto& badge : row->badges) Show(badge, false);
    }

    const std::int32_t level = keys::GetLevel(store);
    // Dances come first and caps last, yet the shorts' bundle badges need cap prices. That works
    // because prices come from ApplyCatalogue, not from Refresh.
    for (ShopRow* row : rows) Refresh(*row, level);
}

void ShopManager::LoadSelections() {
    const KeyValueStore& store = StoreOf(world());
    const std::int32_t weapon = store.GetInt(keys::SelectWeapon);
    weapons.selected = CheckedSelection(keys::SelectWeapon, weapon, weapons.Has(weapon));
    // Stored 1-based; 0 (no dance) is a legal value, and a bad value falls back to the first
    // dance.
    const std::int32_t dance = store.GetInt(keys::DanceShopValue);
    // The range includes Count() because of the offset: with 8 dances the legal values are 0 to 8.
    dances.selected =
        CheckedSelection(keys::DanceShopValue, dance, dance >= 0 && dance <= dances.Count());
    // CheckedSelection answers 0 for a bad value, which here would mean no dance. A difference
    // from the stored value shows that the fallback was used, so it becomes 1, the first dance; a
    // genuine 0 passes unchanged.
    if (dances.selected != dance) dances.selected = 1;
    const std::int32_t shortIndex = store.GetInt(keys::ShortShopValue);
    // Legal if either row has it, since outfits and chest-room shorts share this key.
    shorts.selected =
        CheckedSelection(keys::ShortShopValue, shortIndex,
                         shorts.ItemAt(shortIndex) >= 0 || chestRoom.ItemAt(shortIndex) >= 0);
    const std::int32_t glassesIndex = store.GetInt(keys::GlassesShopValue);
    glasses.selected =
        CheckedSelection(keys::GlassesShopValue, glassesIndex, glasses.Has(glassesIndex));
    const std::int32_t cap = store.GetInt(keys::CapShopValue);
    caps.selected = CheckedSelection(keys::CapShopValue, cap, caps.Has(cap));
    const std::int32_t colour = store.GetInt(keys::PlayerColorValue);
    PlayerColorValue = CheckedSelection(keys::PlayerColorValue, colour,
                                        colour >= 0 && colour < CatalogueData::kColours);
}

void ShopManager::WearStoredSelection() {
    // Previews overwrite the rows' `selected` values in memory, so they are reloaded from the
    // store before anything is worn.
    LoadSelections();
    Wear(weapons, weapons.selected);
    Wear(glasses, glasses.selected);
    Wear(caps, caps.selected);
    // The body texture follows the stored short and colour; the dance plays only at the win,
    // where the stored one is set.
    ApplyBodyTexture(shorts.selected);
    ShopItemSelect();
}

void ShopManager::ShopItemSelect() {
    // The shorts and chest-room rows both read the shorts' selection, but only the row holding
    // that index gets an active frame. With stored short 6, the first chest-room short is framed
    // and all outfits turn passive. A dance value of 0 looks up -1 and frames nothing.
    for (ShopRow* row : {&weapons, &dances, &shorts, &chestRoom, &glasses, &caps}) {
        const std::int32_t item = row->ItemAt(SelectionOf(*row).selected - row->selectionOffset);
        SetFrames(row->frames, item, ActiveItem, PassiveItem);
    }
    SetFrames(UpgradeItem, UpgradeSelectId, ActiveItem, PassiveItem);
    for (const auto& b : BuyButtons) Show(b, false);
}

void ShopManager::ShopSelect(std::int32_t ShopItemValue) {
    selectedTab = ShopItemValue;
    // Reloads the ownership flags that HasUnsold reads below, and drops any selection that was
    // only previewed on the tab being left.
    ShopStart();
    if (ShopItemValue != 2) {
        if (Animator* a = PlayerDanceAnimation.get()) a->SetInteger(anim::DanceSelectId, 0);
    }
    // Tab 6 (upgrades) and unknown tabs change no picture and no panel.
    if (ShopItemValue < 1 || ShopItemValue > kTabs || ShopItemValue == 6) return;
    // Tabs count from 1 and the lists from 0: tab 3 uses image, sprite and panel 2. The array
    // below must keep the order of the tabs.
    const std::int32_t own = ShopItemValue - 1;  // tab image and panel index
    const std::array<Image*, kTabs> images{ShopWaterGun.get(), ShopDance.get(), ShopShort.get(),
                                           ShopGlasses.get(),  ShopCap.get(),   ShopUpgrade.get(),
                                           ShopChestRoom.get()};
    for (std::size_t i = 0; i < images.size(); ++i) {
        const auto& sprites =
            static_cast<std::int32_t>(i) == own ? ShopOptionsActive : ShopOptionsPassive;
        if (i < sprites.size()) SetSprite(images[i], sprites[i]);
    }
    ShowOnly(ShopItems, own);
    auto setRandomButtons = [this](bool show) {
        Show(RewardUnlockRandom, show);
        Show(UnlockRandom, show);
    };
    // The random unlock works only for dances and outfits, and its buttons disappear once nothing
    // is left to draw.
    switch (ShopItemValue) {
        case 1: setRandomButtons(false); break;
        case 2: setRandomButtons(HasUnsold(dances.owned)); break;
        case 3: setRandomButtons(HasUnsold(shorts.owned)); break;
        case 7: setRandomButtons(false); break;
        default: break;  // glasses and caps leave them as the last tab set them
    }
}

// ---- Previews
// ------------------------------------------------------------------------------------

void ShopManager::Wear(const ShopRow& row, std::int32_t item) {
    // Changes only how the character looks; storing or remembering the item is left to the caller.
    // Body textures are listed by stored short index, hence the KeyIndex conversion, while models
    // are listed by item.
    switch (row.look) {
        case ShopRow::Look::Models: ShowOnly(row.models, item); break;
        case ShopRow::Look::Dance:
            if (Animator* a = PlayerDanceAnimation.get())
                a->SetInteger(anim::DanceSelectId, item + 1);
            break;
        case ShopRow::Look::BodyTexture: ApplyBodyTexture(row.KeyIndex(item)); break;
    }
}

void ShopManager::Preview(ShopRow& row, std::int32_t item, const char* operation) {
    if (!CheckIndex(operation, item, row.Has(item))) return;
    Coin = keys::GetCoin(StoreOf(world()));
    const std::int32_t price = row.PriceOf(item);
    // One buy button shows, taking input only when the price is affordable.
    for (const auto& b : BuyButtons) Show(b, false);
    if (Transform* button = At(BuyButtons, row.buyButton)) {
        Show(button, true);
        // This only reflects the balance at the time of the preview. Buy checks the price again
        // when the button is pressed.
        if (Button* b = button->gameObject().GetComponent<Button>())
            b->interactable = Coin >= price;
    }
    SetText(row.priceText, std::to_string(price));
    SetFrames(row.frames, item, ActiveItem, PassiveItem);
    Wear(row, item);
    // Held in memory only. The store keeps the old selection until Buy or Choose writes, which
    // lets WearStoredSelection undo a preview.
    if (row.previewSelects) SelectionOf(row).selected = row.KeyIndex(item) + row.selectionOffset;
    row.previewed = item;
}

void ShopManager::ChestRoomBuySystem(std::int32_t ChestRoomItemId) {
    // The argument is a stored short index, not a position in the row: 6 is item 0. The frame and
    // the look use the item, while the shorts' shared selection keeps the stored index.
    const std::int32_t item = chestRoom.ItemAt(ChestRoomItemId);
    if (!CheckIndex("ChestRoomBuySystem", ChestRoomItemId, item >= 0)) return;
    SetFrames(chestRoom.frames, item, ActiveItem, PassiveItem);
    Wear(chestRoom, item);
    shorts.selected = ChestRoomItemId;
}

void ShopManager::WeaponBuyLevel(std::int32_t WeaponItemId) {
    if (!CheckIndex("WeaponBuyLevel", WeaponItemId, weapons.Has(WeaponItemId))) return;
    const std::int32_t need = weapons.PriceOf(WeaponItemId);
    // Weapons cost no coins: the unlock button shows only once the level allows it.
    for (const auto& b : BuyButtons) Show(b, false);
    if (keys::GetLevel(StoreOf(world())) >= need) ShowAt(BuyButtons, weapons.buyButton, true);
    SetText(WeaponLevelText, words::UnlocksAt(need));
    SetFrames(weapons.frames, WeaponItemId, ActiveItem, PassiveItem);
    Wear(weapons, WeaponItemId);
    // WeaponBuyButton buys weapons.selected, so viewing a weapon is what picks the one to unlock.
    // It is not stored until then.
    weapons.selected = WeaponItemId;
}

// ---- Purchases
// ----------------------------------------------------------------------------------- Each purchase
// reads the balance from the store at the moment of buying: the cached `Coin` may be older than a
// credit paid since (a rewarded claim, a chest), and writing a stale balance back would erase that
// credit.

namespace {

void PlaceConfetti(const Ref<Transform>& confetti, const std::vector<Ref<Button>>& buttons,
                   std::int32_t index) {
    Transform* c = confetti.get();
    if (c == nullptr) return;
    // If the index has no button, the confetti still shows, at the place where it last stood.
    if (Button* at = At(buttons, index)) c->SetPosition(at->transform().position());
    c->gameObject().SetActive(true);
}

}  // namespace

void ShopManager::Buy(const char* operation, std::initializer_list<Pick> picks,
                      const ShopRow* confettiAt) {
    // All picks are checked before anything is charged or stored, so a bundle with one missing
    // item is refused whole.
    for (const Pick& p : picks) {
        if (!CheckIndex(operation, p.item, p.row->Has(p.item))) return;
    }
    // Only the first pick is priced, so `picks` must not be empty and its order matters: the
    // outfit bundle lists the cap first.
    const Pick& paid = *picks.begin();
    KeyValueStore& store = StoreOf(world());
    const std::int32_t price = paid.row->PriceOf(paid.item);
    const bool byLevel = paid.row->badge == ShopRow::Badge::Level;
    bool met = false;
    if (byLevel) {
        met = keys::GetLevel(store) >= price;
    } else {
        Coin = keys::GetCoin(store);
        // A negative price is refused, because subtracting it would add coins. An exact match is
        // enough: 200 coins buy an item priced 200.
        met = price >= 0 && Coin >= price;
    }
    if (!met) {
        GameAudio::Play(world(), Cue::NoCoins);
        Log::Info("Not Buy Item");
        // A refused bundle also takes its confetti away.
        if (picks.size() > 1) Show(Confetti, false);
        return;
    }
    if (confettiAt != nullptr) PlaceConfetti(Confetti, confettiAt->buttons, paid.item);
    GameAudio::Play(world(), Cue::Purchase);
    if (!byLevel) {
        // The cached balance takes the value AddCoin returns: 500 coins less a price of 200 leaves
        // 300. Widening before the minus sign keeps the negation from overflowing.
        Coin = keys::AddCoin(store, -static_cast<std::int64_t>(price));
        SetText(CoinText, std::to_string(Coin));
    }
    // The bought items become the selected ones.
    for (const Pick& p : picks) {
        store.SetInt(p.row->OwnershipKey(p.item), 1);
        store.SetInt(p.row->selectionKey, p.row->KeyIndex(p.item) + p.row->selectionOffset);
    }
    // Has to follow the writes above, as it reloads ownership and selections from the store; the
    // bought items then appear unlocked and worn.
    ShopStart();
    ShopItemSelect();
    if (confettiAt != nullptr) ConfetttiClose();
    Log::Info("Buy Item");
    ReportPurchaseToDailyChallenges();
}

void ShopManager::ConfetttiClose() {
    Invoke([this] { Show(Confetti, false); }, kConfettiSeconds);
}

void ShopManager::ReportPurchaseToDailyChallenges() {
    KeyValueStore& store = StoreOf(world());
    const DailyChallangeManager* daily = DailyChallangeManager::instance;
    if (daily == nullptr) return;
    // Counts at most one purchase: once DC_BuyShop is 1, or DC_DailyControl is 1, further
    // purchases change nothing. On days other than Friday nothing is recorded.
    if (store.GetInt(keys::DC_BuyShop) != 1 && daily->toDay == ChallangeDay::Friday &&
        store.GetInt(keys::DC_DailyControl) != 1) {
        keys::AddInt(store, keys::DC_BuyShop, 1);
    }
}

// ---- Selections
// ----------------------------------------------------------------------------------

bool ShopManager::Choose(ShopRow& row, std::int32_t item, const char* operation) {
    if (!CheckIndex(operation, item, row.Has(item))) return false;
    // Ownership is not checked here. A locked item is held back by its button, which Refresh makes
    // non-interactable.
    Wear(row, item);
    const std::int32_t value = row.KeyIndex(item) + row.selectionOffset;
    SelectionOf(row).selected = value;
    KeyValueStore& store = StoreOf(world());
    store.SetInt(row.selectionKey, value);
    if (row.selectMarksOwned) store.SetInt(row.OwnershipKey(item), 1);
    return true;
}

void ShopManager::Select(ShopRow& row, std::int32_t item, const char* operation) {
    if (Choose(row, item, operation)) ShopItemSelect();
}

void ShopManager::SelectShort(std::int32_t shortIndex, const char* operation, bool outfits) {
    ShopRow* row = nullptr;
    // The two rows do not overlap, so a stored index belongs to one of them at most.
    // ChestRoomSelect passes `outfits` as false, and an outfit's index is then rejected and
    // logged.
    if (chestRoom.ItemAt(shortIndex) >= 0) {
        row = &chestRoom;
    } else if (outfits && shorts.ItemAt(shortIndex) >= 0) {
        row = &shorts;
    }
    if (!CheckIndex(operation, shortIndex, row != nullptr)) return;
    Select(*row, row->ItemAt(shortIndex), operation);
}

void ShopManager::WeaponSelect(std::int32_t WeaponValue) {
    if (!Choose(weapons, WeaponValue, "WeaponSelect")) return;
    // Raised after Choose has stored the weapon, so a listener that reads the store finds the new
    // one.
    OnChangeWeapon(world()).Raise();
    ShopItemSelect();
}

void ShopManager::PlayerColorSelect(std::int32_t ColorValue) {
    if (!CheckIndex("PlayerColorSelect", ColorValue,
                    ColorValue >= 0 && ColorValue < CatalogueData::kColours))
        return;
    for (const auto& swatch : PlayerColorTransform) {
        if (Transform* t = swatch.get()) t->SetLocalScale(Vec3(0.9f));
    }
    if (Transform* t = At(PlayerColorTransform, ColorValue)) t->SetLocalScale(Vec3(1.3f));
    PlayerColorValue = ColorValue;
    StoreOf(world()).SetInt(keys::PlayerColorValue, ColorValue);
    // The texture depends on both colour and short, so a new colour has to be applied again to the
    // current short.
    ApplyBodyTexture(shorts.selected);
}

void ShopManager::ApplyBodyTexture(std::int32_t shortIndex) {
    const std::vector<TextureId>* textures = ColourTextures(PlayerColorValue);
    if (textures == nullptr || PlayerMaterial == nullptr) return;
    // An index without a texture leaves the material as it is.
    if (shortIndex < 0 || static_cast<std::size_t>(shortIndex) >= textures->size()) return;
    PlayerMaterial->mainTexture = (*textures)[static_cast<std::size_t>(shortIndex)];
}

// ---- Random unlock
// -------------------------------------------------------------------------------

void ShopManager::UnlockRandomItem() {
    Coin = keys::GetCoin(StoreOf(world()));
    // An empty balance is refused even when the price is 0. The price depends on the open tab, so
    // selectedTab must be up to date.
    if (Coin < RandomUnlockPrice() || Coin == 0) return;
    if (selectedTab == 3) {
        RandomBuyAnimForShorts();
    } else if (selectedTab == 2) {
        RandomBuyAnimForDance();
    }
}

void ShopManager::RequstRewardedForUnlockRandomItem() {
    GameManager* gm = GameManager::instance;
    if (gm == nullptr) {
        Log::Warning("ShopManager: no game manager; the rewarded unlock is not offered");
        return;
    }
    // Set before the request so that the purpose is already recorded when the video is asked for.
    gm->rewardController = RewardController::UnlockRandom;
    gm->RequestRewarded();
}

void ShopManager::RandomBuySweep(ShopRow& row) {
    const std::vector<std::int32_t> unsold = FindUnSoldItemIndices(row.owned);
    // The steps run after this function returns, so they hold a pointer to the row's button list.
    // It stays valid because the row is a member of the shop; a local ShopRow must not be passed
    // in.
    std::vector<Ref<Button>>* buttons = &row.buttons;
    SequenceBuilder sweep = StartSequence();
    // Each item is lit for one step and waits one step before that, so 5 unsold items take 2 x 5 x
    // 0.2 s = 2 s before the purchase.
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
    // The row's address tells outfits from dances; any row other than the shorts ends in a dance
    // purchase.
    const bool outfits = &row == &shorts;
    sweep.Then([this, outfits] {
        if (outfits) {
            BuyRandomShortButton();
        } else {
            BuyRandomDanceButton();
        }
    });
}

void ShopManager::BuyRandomDanceButton() {
    // Drawn afresh rather than taken from the sweep, so an item bought while the sweep was running
    // is not drawn again.
    const std::vector<std::int32_t> unsold = FindUnSoldItemIndices(dances.owned);
    if (unsold.empty()) return;
    const std::int32_t at =
        FlowLinks::Of(world()).RandomRange(0, static_cast<std::int32_t>(unsold.size()));
    // `at` is a position among the unsold items, not an item: with unsold {2, 4}, a draw of 1
    // picks dance 4. It has to stay below unsold.size(), as there is no further check.
    dances.previewed = unsold[static_cast<std::size_t>(at)];
    DanceBuyButton();
}

void ShopManager::BuyRandomShortButton() {
    const std::vector<std::int32_t> unsold = FindUnSoldItemIndices(shorts.owned);
    if (unsold.empty()) return;
    const std::int32_t at =
        FlowLinks::Of(world()).RandomRange(0, static_cast<std::int32_t>(unsold.size()));
    const std::int32_t pick = unsold[static_cast<std::size_t>(at)];
    // The bundle buys whatever each row has in `previewed`, so all three must be given the same
    // index first. Only the shorts' flags decide what can be drawn; a cap or glasses item already
    // owned does not exclude its outfit.
    shorts.previewed = pick;
    caps.previewed = pick;
    glasses.previewed = pick;
    RandomBuyAllThreeItems();
}

// ---- Weapons
// -------------------------------------------------------------------------------------

void ShopManager::WeaponReward() {
    GameManager* gm = GameManager::instance;
    if (gm == nullptr) {
        Log::Warning("ShopManager: no game manager; the rewarded weapon unlock is not offered");
        return;
    }
    gm->rewardController = RewardController::UnlockWeaponShop;
    gm->RequestRewarded();
}

}  // namespace hf::game
