/*
 * Polls the shop and the stored coins and level every frame and repaints tabs, tiles, buy buttons
 * and the random price from what it finds, so no event has to announce a change. The first Update
 * after a disable runs Open before any painting, because Open picks the tab that the painting then
 * reads. Colours are set anew each frame, while captions and the random price are rewritten only
 * when their value changes. A purchase is inferred from the balance falling between two frames.
 */
#include "game/presentation/ShopLook.h"

#include <algorithm>
#include <string>

#include "game/economy/ShopManager.h"
#include "game/economy/ShopRow.h"
#include "game/flow/FlowLinks.h"
#include "game/flow/Keys.h"
#include "game/presentation/PlayerWords.h"
#include "game/presentation/UiPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hf::game {

namespace {

constexpr Vec4 kWorn{0.25f, 0.72f, 0.35f, 1.0f};
constexpr Vec4 kOwned{0.28f, 0.4f, 0.72f, 1.0f};
constexpr Vec4 kAffordable{0.55f, 0.42f, 0.14f, 1.0f};
constexpr Vec4 kTooDear{0.2f, 0.2f, 0.25f, 1.0f};
constexpr Vec4 kDearText{1.0f, 0.5f, 0.45f, 1.0f};
/// A price on a gold button the balance cannot pay.
constexpr Vec4 kDearInk{0.62f, 0.1f, 0.06f, 1.0f};
constexpr Vec4 kGrey{0.45f, 0.46f, 0.5f, 1.0f};

// Caption codes besides a price: what the tile says when the item is not for sale.
constexpr std::int32_t kCaptionWorn = -2;
constexpr std::int32_t kCaptionOwned = -3;

// Touches the object only when its state differs, so it can be called every frame, and accepts a
// null object.
void Show(GameObject* o, bool show) {
    if (o != nullptr && o->activeSelf() != show) o->SetActive(show);
}

// An unset or dead reference counts as inactive, which the tile loop reads as "no lock showing".
bool Active(const Ref<Transform>& t) {
    const Transform* p = t.get();
    return p != nullptr && p->gameObject().activeSelf();
}

}  // namespace

// Clearing the flag makes the next Update count as a new opening.
void ShopLook::OnDisable() { open_ = false; }

void ShopLook::Open() {
    if (shop != nullptr) shop->ShopSelect(1);
    // -1 marks the balance as unknown, so coins spent while the shop was closed do not read as a
    // purchase on the first frame.
    lastCoins_ = -1;
    boughtFor_ = 0.0f;
    Show(bought, false);
}

void ShopLook::Update() {
    if (shop == nullptr) return;
    if (!open_) {
        open_ = true;
        Open();
    }
    const std::int32_t coins = keys::GetCoin(StoreOf(world()));
    const std::int32_t level = keys::GetLevel(StoreOf(world()));
    for (const Tab& tab : tabs) {
        if (tab.hit == nullptr || tab.face == nullptr) continue;
        // The tab the shop drew as chosen rather than its open tab: choosing the upgrades tab
        // makes it the open tab but leaves the last tab's picture and grid in place.
        const bool chosen =
            std::find(shop->ShopOptionsActive.begin(), shop->ShopOptionsActive.end(),
                      tab.hit->sprite) != shop->ShopOptionsActive.end();
        // The fade scales alpha only: an idle inert tab's face goes from 0.95 to 0.38. A chosen
        // face ignores it, but the icon keeps it either way.
        const float fade = tab.inert ? 0.4f : 1.0f;
        tab.face->color = chosen ? kUiButtonColor : kTabIdle * Vec4(1.0f, 1.0f, 1.0f, fade);
        if (tab.label != nullptr) tab.label->color = chosen ? kUiInk : kUiLight;
        if (tab.icon != nullptr)
            tab.icon->color = (chosen ? kUiInk : kUiLight) * Vec4(1.0f, 1.0f, 1.0f, fade);
    }
    for (Tile& tile : tiles) {
        if (tile.row == nullptr || tile.face == nullptr) continue;
        const auto i = static_cast<std::size_t>(tile.item);
        // An item is owned once its lock object is missing or inactive, so an index past the end
        // of the lock list also reads as owned.
        const bool locked = i < tile.row->locked.size() && Active(tile.row->locked[i]);
        const Image* frame = i < tile.row->frames.size() ? tile.row->frames[i].get() : nullptr;
        const bool worn = frame != nullptr && frame->sprite == shop->ActiveItem;
        const std::int32_t price = tile.row->PriceOf(tile.item);
        // For a level unlock the price is a level, not coins: a price of 5 is met from level 5 on.
        // A chest item never counts as affordable.
        const bool affordable = tile.unlock == Unlock::Level
                                    ? level >= price
                                    : tile.unlock == Unlock::Coins && coins >= price;
        // The order decides: worn wins over owned, and the price matters only while the item is
        // locked. A locked chest item takes the too-dear face, yet its caption below stays pale
        // because no price is being missed.
        tile.face->color = worn ? kWorn : !locked ? kOwned : affordable ? kAffordable : kTooDear;
        Show(tile.coin, locked && tile.unlock == Unlock::Coins);
        if (tile.caption == nullptr) continue;
        const std::int32_t caption = worn ? kCaptionWorn : !locked ? kCaptionOwned : price;
        tile.caption->color =
            locked && !affordable && tile.unlock != Unlock::Chest ? kDearText : kUiLight;
        // The codes -2 and -3 differ from the starting value -1 of `shown`, so the first worn or
        // owned caption is written too.
        if (caption == tile.shown) continue;
        tile.shown = caption;
        if (caption == kCaptionWorn) {
            tile.caption->text = std::string(words::Worn);
        } else if (caption == kCaptionOwned) {
            tile.caption->text = std::string(words::Owned);
        } else {
            switch (tile.unlock) {
                case Unlock::Level: tile.caption->text = words::LevelShort(price); break;
                case Unlock::Chest: tile.caption->text = std::string(words::InChests); break;
                case Unlock::Coins: tile.caption->text = std::to_string(price); break;
            }
        }
    }
    for (const BuyButton& b : buyButtons) {
        if (b.button == nullptr) continue;
        const Button* button = b.button->GetComponent<Button>();
        // A buy object without a Button counts as one that cannot buy. The note shows only while
        // the buy object itself is active, so a hidden button leaves no note behind.
        const bool can = button != nullptr && button->interactable;
        if (b.face != nullptr) b.face->color = can ? kUiButtonColor : kGrey;
        Show(b.note, b.button->activeSelf() && !can);
    }
    if (randomPrice != nullptr) {
        const std::int32_t price = shop->RandomUnlockPrice();
        randomPrice->color = coins >= price ? kUiInk : kDearInk;
        if (price != randomShown_) {
            randomShown_ = price;
            randomPrice->text = std::to_string(price);
        }
    }
    // A drop of the balance while the shop shows is a purchase: say so.
    if (lastCoins_ >= 0 && coins < lastCoins_) boughtFor_ = kBoughtSeconds;
    // Stored only after the comparison above, which needs the previous frame's balance: 500 then
    // 300 starts the note, 300 then 500 does not.
    lastCoins_ = coins;
    // Unscaled time lets the note run out even when game time is slowed or stopped.
    boughtFor_ -= time().unscaledDeltaTime;
    Show(bought, boughtFor_ > 0.0f);
}

}  // namespace hf::game
