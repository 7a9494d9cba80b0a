#pragma once
// The shop catalogue of the running game, installed on the world by the front end from the
// content folder (as the level files are). Scenes built without it use the shipped defaults of
// CatalogueData, which equal the content file.

#include "game/economy/CatalogueData.h"
#include "platform/engine/World.h"

namespace hf::game {

class ShopCatalogue : public WorldModule {
public:
    CatalogueData data;

    /// The installed catalogue, or the shipped defaults when none is installed.
    static const CatalogueData& Of(const World& world) {
        static const CatalogueData kShipped{};
        const ShopCatalogue* installed = world.FindModule<ShopCatalogue>();
        return installed != nullptr ? installed->data : kShipped;
    }
};

}  // namespace hf::game
