#pragma once
// One category of the shop: its items' prices and stored ownership keys, the in-memory flags,
// the scene objects that show the items, and what is previewed and selected. ShopManager runs
// one refresh, preview, purchase and selection path over its rows; the per-category operations
// that scene buttons call (DanceBuySystem, CapSelect, ...) forward to that path.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/flow/Keys.h"
#include "platform/engine/World.h"

namespace hf {
class Button;
class Image;
class Text;
}  // namespace hf

namespace hf::game {

struct ShopRow {
    /// What lights a locked item's badge when the shop refreshes.
    enum class Badge {
        None,
        /// The balance covers the item's own price.
        Coins,
        /// The balance covers the cap price of the same index (outfits sell as bundles).
        BundleCoins,
        /// The stored "level" reaches the item's unlock level.
        Level,
    };

    /// How the character shows an item, on preview and on selection.
    enum class Look {
        /// Exactly the item's model shows.
        Models,
        /// The dance animator plays it ("DanceSelectId" = item + 1).
        Dance,
        /// The body material takes the texture of the stored short index.
        BodyTexture,
    };

    /// Ownership of item i is stored under this prefix followed by KeyIndex(i) in decimal.
    std::string_view ownershipKey;
    /// The selection is stored here as KeyIndex(item) + selectionOffset.
    std::string_view selectionKey;
    std::int32_t selectionOffset = 0;
    /// Stored index of item 0.
    std::int32_t firstKey = 0;
    /// Items from `skipFrom` on are stored `skipCount` indices further on, past a range that
    /// another row owns (outfit shorts 6 and up sit after the chest room's shorts 6..11).
    std::int32_t skipFrom = INT32_MAX;
    std::int32_t skipCount = 0;

    /// Coins per item, or for weapons the stored "level" that unlocks it.
    std::vector<std::int32_t> price;
    /// In-memory copy of the stored ownership flags; its length is the item count.
    std::vector<std::int32_t> owned;

    /// Lock overlay per item.
    std::vector<Ref<Transform>> locked;
    /// Item buttons; a locked item's button takes no input.
    std::vector<Ref<Button>> buttons;
    /// Item frames: the selected item shows the active frame.
    std::vector<Ref<Image>> frames;
    /// Per-item badges: entry n - 1 belongs to item n (item 0 is owned from the start).
    std::vector<Ref<Transform>> badges;
    /// The item models: on the character (caps, glasses) or in the shop preview (weapons).
    std::vector<Ref<Transform>> models;
    /// Price label of the row's buy button.
    Ref<Text> priceText;

    /// The `BuyButtons` entry the row's preview shows; -1 for none.
    int buyButton = -1;
    /// The `WarningImage` tab badge lit with the shop badge; -1 for the shop badge alone.
    int tabBadge = -1;
    Badge badge = Badge::None;
    Look look = Look::Models;
    /// A preview also changes the in-memory selection (the stored one stays).
    bool previewSelects = true;
    /// Selecting an item also stores it as owned.
    bool selectMarksOwned = false;
    /// An affordable locked item also enables the random unlock's attention animation.
    bool attention = false;

    /// The item previewed last, which the buy button buys.
    std::int32_t previewed = 0;
    /// The in-memory selection, as stored (dances count from 1; shorts hold a stored index).
    std::int32_t selected = 0;
    /// 1 once a badge of this row has lit during the current refresh.
    std::int32_t warning = 0;

    std::int32_t Count() const { return static_cast<std::int32_t>(owned.size()); }
    bool Has(std::int32_t item) const { return item >= 0 && item < Count(); }
    /// The price of `item`, 0 when the list is shorter.
    std::int32_t PriceOf(std::int32_t item) const {
        return item >= 0 && static_cast<std::size_t>(item) < price.size()
                   ? price[static_cast<std::size_t>(item)]
                   : 0;
    }
    std::int32_t KeyIndex(std::int32_t item) const {
        return firstKey + item + (item >= skipFrom ? skipCount : 0);
    }
    /// The item stored under index `key`, or -1 when the row has none there.
    std::int32_t ItemAt(std::int32_t key) const {
        std::int32_t item = key - firstKey;
        if (item >= skipFrom + skipCount) {
            item -= skipCount;
        } else if (item >= skipFrom) {
            return -1;
        }
        return Has(item) ? item : -1;
    }
    std::string OwnershipKey(std::int32_t item) const {
        return keys::Composed(ownershipKey, KeyIndex(item));
    }
    /// Sets the prices; the item count follows them and every flag reads not owned.
    void SetItems(std::vector<std::int32_t> prices) {
        price = std::move(prices);
        owned.assign(price.size(), 0);
    }
};

}  // namespace hf::game
