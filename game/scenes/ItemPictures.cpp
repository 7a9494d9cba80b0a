#include "game/scenes/ItemPictures.h"

#include <glm/ext/matrix_transform.hpp>
#include <string>

#include "game/economy/CatalogueData.h"
#include "game/economy/ShopRow.h"
#include "game/presentation/FigureOutfit.h"
#include "game/scenes/ShopPrefab.h"
#include "platform/render/PictureAtlas.h"

namespace hf::game {

namespace {

// The character as a level shows it: its own bright shirt, the first shorts.
constexpr Vec4 kShirt{0.2f, 0.4f, 0.9f, 1.0f};
constexpr Vec4 kSkin{0.93f, 0.76f, 0.62f, 1.0f};
constexpr Vec4 kShoes{0.12f, 0.12f, 0.14f, 1.0f};

/// Three-quarters from the front, a little from above (the figure faces +Z).
constexpr Vec3 kFrontView{0.45f, -0.25f, -1.0f};
/// A gun side on, its muzzle to the right and a little away, seen from above its grip.
constexpr Vec3 kSideView{-1.0f, -0.45f, 0.4f};

/// Every picture has a light rim, so dark items (black caps, glasses, guns) read on the
/// darkest tile and all of them share one sticker-like look.
constexpr float kRim = 3.0f;
constexpr Vec4 kRimColour{0.97f, 0.97f, 1.0f, 0.95f};

PictureAssembly Framed() {
    PictureAssembly p;
    p.outline = kRim;
    p.outlineColor = kRimColour;
    return p;
}

PictureFigure Character(FigurePose pose = FigurePose::Stand) {
    PictureFigure f;
    f.pose = pose;
    f.shirt = kShirt;
    f.skin = kSkin;
    f.legs = ShortsColour("Short0");
    f.shoes = kShoes;
    return f;
}

PictureAssembly Gun(std::size_t id) {
    PictureAssembly p = Framed();
    PicturePart gun;
    gun.mesh = WeaponMesh(id);
    gun.color = ShopItemTint(id);
    p.parts.push_back(gun);
    p.viewDirection = kSideView;
    return p;
}

PictureAssembly Dance(int item) {
    PictureAssembly p = Framed();
    p.hasFigure = true;
    // The shop plays dance i as style i + 1; each is caught at a moment of its own.
    p.figure = Character(FigurePose::Dance);
    p.figure.danceStyle = item + 1;
    p.figure.time = (item / 3) % 2 == 0 ? 0.26f : 0.78f;
    p.viewDirection = kFrontView;
    // From the knees up unless the arms spread wide: the figure fills the tile as the other
    // items do, the cut legs fading out at the bottom.
    p.keepTop = 0.6f;
    p.margin = 0.06f;
    p.fade = 0.06f;
    return p;
}

PictureAssembly Shorts(std::int32_t key) {
    PictureAssembly p = Framed();
    p.hasFigure = true;
    p.figure = Character();
    p.figure.legs = ShortsColour("Short" + std::to_string(key));
    p.viewDirection = kFrontView;
    // Chest to knees: the shorts fill the picture with the shirt above them.
    p.focusMin = Vec3(-0.3f, 0.55f, -0.2f);
    p.focusMax = Vec3(0.3f, 1.25f, 0.2f);
    p.margin = 0.0f;
    p.fade = 0.14f;
    return p;
}

/// The head with `mesh` worn where the character's models sit on the head bone, framed from
/// `low` to `high` above the feet: glasses closer than caps, so their rims read at tile size.
PictureAssembly OnHead(MeshKind mesh, Vec3 at, std::size_t item, float low, float high) {
    PictureAssembly p = Framed();
    p.hasFigure = true;
    p.figure = Character();
    PicturePart part;
    part.mesh = mesh;
    part.on = figure::Bone::Head;
    part.model = glm::translate(Mat4(1.0f), at);
    part.color = ShopItemTint(item);
    p.parts.push_back(part);
    p.viewDirection = kFrontView;
    const float half = 0.5f * (high - low);
    p.focusMin = Vec3(-half, low, -half);
    p.focusMax = Vec3(half, high, half);
    p.margin = 0.0f;
    p.fade = 0.14f;
    return p;
}

}  // namespace

void ItemPictures::Install(World& world, const CatalogueData& catalogue) {
    if (world.FindModule<ItemPictures>() != nullptr) return;
    ItemPictures& cells = world.Module<ItemPictures>();
    PictureBook& book = world.Module<PictureBook>();
    auto add = [&](ItemPicture kind, std::size_t count, const auto& make) {
        const auto k = static_cast<std::size_t>(kind);
        cells.first_[k] = static_cast<int>(book.pictures().size());
        cells.count_[k] = static_cast<int>(count);
        for (std::size_t i = 0; i < count; ++i) book.Add(make(i));
    };
    // The stored short indices, which name the body textures: the outfits' shorts step over
    // the chest room's range, as the shop's rows store them.
    ShopRow outfits;
    outfits.skipFrom = CatalogueData::kFirstChestRoomShort;
    outfits.skipCount = CatalogueData::kChestRoomShorts;
    add(ItemPicture::Weapon, catalogue.weaponLevel.size(), [](std::size_t i) { return Gun(i); });
    add(ItemPicture::Dance, catalogue.danceCoin.size(),
        [](std::size_t i) { return Dance(static_cast<int>(i)); });
    add(ItemPicture::Short, catalogue.shortCoin.size(), [&outfits](std::size_t i) {
        return Shorts(outfits.KeyIndex(static_cast<std::int32_t>(i)));
    });
    // Where the character's glasses and cap models sit in its head bone.
    add(ItemPicture::Glasses, catalogue.glassesCoin.size(), [](std::size_t i) {
        return OnHead(MeshKind::Glasses, Vec3(0.0f, 0.15f, 0.13f), i, 1.66f, 1.92f);
    });
    add(ItemPicture::Cap, catalogue.capCoin.size(), [](std::size_t i) {
        return OnHead(MeshKind::Cap, Vec3(0.0f, 0.26f, 0.0f), i, 1.64f, 1.98f);
    });
    add(ItemPicture::ChestRoomShort, static_cast<std::size_t>(CatalogueData::kChestRoomShorts),
        [](std::size_t i) {
            return Shorts(CatalogueData::kFirstChestRoomShort + static_cast<std::int32_t>(i));
        });
}

int ItemPictures::CellOf(const World& world, ItemPicture kind, int item) {
    const ItemPictures* cells = world.FindModule<ItemPictures>();
    const auto k = static_cast<std::size_t>(kind);
    if (cells == nullptr || k >= kKinds || item < 0 || item >= cells->count_[k]) return -1;
    return cells->first_[k] + item;
}

}  // namespace hf::game
