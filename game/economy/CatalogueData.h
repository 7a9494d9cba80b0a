#pragma once
// The shop's catalogue as plain data: item counts, prices, weapon unlock levels and body
// colours. The content file content/catalogue.json fills it (read in app/); the defaults below
// are the shipped values, so a shop built without the file (a bare test scene) still works.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace hf::game {

/// One body colour of the colour picker, in "PlayerColorValue" order.
struct BodyColour {
    std::string name;
    /// Swatch tint (linear 0..1).
    Vec3 tint{1.0f};
};

struct CatalogueData {
    /// The stored short index space ("ShortShopBuyId" + i, "ShortShopValue") is shared: saves
    /// hold the outfit shorts at 0..5 and the chest room's six shorts at 6..11, so those
    /// indices never move. Outfit shorts past the sixth are stored from 12 on.
    static constexpr int kFirstChestRoomShort = 6;
    static constexpr int kChestRoomShorts = 6;
    /// One body texture list per colour.
    static constexpr int kColours = 5;

    /// Prices in coins; the length of each list is the category's item count. Item 0 of every
    /// category is owned from the first start, so its price is never charged.
    std::vector<std::int32_t> danceCoin{0, 300, 600, 1000, 1500, 2000};
    std::vector<std::int32_t> shortCoin{0, 400, 700, 1100, 1600, 2200};
    std::vector<std::int32_t> glassesCoin{0, 300, 500, 800, 1200, 1700};
    /// A cap alone, and also the bundle of the short, cap and glasses of the same index.
    std::vector<std::int32_t> capCoin{0, 800, 1400, 2200, 3100, 4200};
    /// Stored "level" needed to unlock each weapon; weapon 0 is owned from the start.
    std::vector<std::int32_t> weaponLevel{0, 5, 12, 20, 35, 50};
    std::vector<BodyColour> colours{{"white", Vec3(0.95f, 0.95f, 0.95f)},
                                    {"blue", Vec3(0.20f, 0.45f, 0.90f)},
                                    {"green", Vec3(0.25f, 0.75f, 0.30f)},
                                    {"red", Vec3(0.85f, 0.20f, 0.20f)},
                                    {"yellow", Vec3(0.95f, 0.85f, 0.20f)}};
};

}  // namespace hf::game
