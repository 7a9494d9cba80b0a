#pragma once
// What each thing the shop sells looks like in its picture: every weapon its own gun, side on;
// every dance the character caught in that dance; every pair of shorts (the outfits and the chest
// room's) on the character from chest to knees; every pair of glasses and every cap on the
// character's head, three-quarters from the front. The pictures go into the world's PictureBook
// once per world (the renderer draws them before the next frame); the shop's tiles and the weapon
// reveal show them by cell. Colours are the ones the character's models wear.

#include <array>
#include <cstdint>

#include "platform/engine/World.h"

namespace hf::game {

struct CatalogueData;

enum class ItemPicture : std::uint8_t { Weapon, Dance, Short, Glasses, Cap, ChestRoomShort, Count };

class ItemPictures : public WorldModule {
public:
    /// Adds a picture of every item the catalogue lists; a world that has them keeps them.
    static void Install(World& world, const CatalogueData& catalogue);
    /// The cell of an item's picture; -1 when the world has none (then the sprite shows).
    static int CellOf(const World& world, ItemPicture kind, int item);

private:
    static constexpr std::size_t kKinds = static_cast<std::size_t>(ItemPicture::Count);
    std::array<int, kKinds> first_{};
    std::array<int, kKinds> count_{};
};

}  // namespace hf::game
