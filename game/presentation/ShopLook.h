#pragma once
// What the shop shows at a glance, drawn over the shop's own frames and buttons (which keep the
// design's sprites and hit areas): each tab lit when chosen; each item tile coloured by its
// state (worn, owned, affordable, too dear) with its price and a coin, or the level that unlocks
// a weapon; buy buttons grey with "Not enough coins" when the balance falls short, a short
// "Bought!" when a purchase goes through, and the price of the open tab's random unlock. Every
// opening starts on the first tab, so the grids of the other tabs never show stacked under it.
// Presentation only: the shop decides and pays.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace hf {
class GameObject;
class Image;
class Text;
}  // namespace hf

namespace hf::game {

class ShopManager;
struct ShopRow;

class ShopLook : public Behaviour {
public:
    static constexpr float kBoughtSeconds = 1.2f;
    /// The dark face of a tab that is not chosen, and of the keys beside the tabs.
    static constexpr Vec4 kTabIdle{0.18f, 0.2f, 0.28f, 0.95f};

    struct Tab {
        Image* hit = nullptr;  ///< the shop's tab image: one of ShopOptionsActive when chosen
        Image* face = nullptr;
        Text* label = nullptr;
        Image* icon = nullptr;
        /// A tab that sells nothing yet (the upgrades): drawn faint, so it does not invite taps.
        bool inert = false;
    };
    /// How a locked item is had: bought with coins, reached by level (weapons), or found in the
    /// chest room (its shorts, which no coins buy).
    enum class Unlock : std::uint8_t { Coins, Level, Chest };
    struct Tile {
        const ShopRow* row = nullptr;
        int item = 0;
        Image* face = nullptr;
        /// The item's picture (its cell of the world's pictures, or the category's icon).
        Image* picture = nullptr;
        Text* caption = nullptr;
        GameObject* coin = nullptr;
        Unlock unlock = Unlock::Coins;
        std::int32_t shown = -1;  ///< what the caption shows now, to write it only on change
    };
    struct BuyButton {
        GameObject* button = nullptr;
        Image* face = nullptr;
        GameObject* note = nullptr;  ///< "Not enough coins"
    };

    ShopManager* shop = nullptr;
    std::vector<Tab> tabs;
    std::vector<Tile> tiles;
    std::vector<BuyButton> buyButtons;
    /// "Bought!", shown a moment after the balance drops while the shop shows.
    GameObject* bought = nullptr;
    /// The coin random unlock's price, which follows the open tab.
    Text* randomPrice = nullptr;

    void OnDisable() override;
    void Update() override;

private:
    /// The first frame of an opening: the start tab, no stale "Bought!".
    void Open();

    bool open_ = false;
    std::int32_t lastCoins_ = -1;
    float boughtFor_ = 0.0f;
    std::int32_t randomShown_ = -1;
};

}  // namespace hf::game
