/*
 * Builds the character's side of the shop: item models on the figure's bones, two weapon holders
 * in the hand, and the buttons that lead in and out. BuildCharacterShop gathers the hidden models
 * in a ShopCharacterLinks and passes it to BuildShopCanvas, which returns the ShopManager, so the
 * links have to be complete before that call. The models hang from the player's own transforms and
 * move with the figure. Both buttons end in the player's OpenStore.
 */
#include "game/scenes/CharacterShop.h"

#include <string>
#include <vector>

#include "game/economy/PlayerWeaponSelect.h"
#include "game/economy/ShopManager.h"
#include "game/flow/Tags.h"
#include "game/player/PlayerController.h"
#include "game/presentation/ShopLook.h"
#include "game/scenes/SelectedWeaponSpawner.h"
#include "game/scenes/ShopCatalogue.h"
#include "game/scenes/ShopPrefab.h"
#include "game/scenes/UiBuild.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Renderable.h"
#include "platform/render/FigureBones.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hf::game {

namespace {

// Looked up from the character's root, with one child name per segment; renaming any bone on the
// way makes the lookup fail and the models fall back to the root.
constexpr const char* kHeadBone =
    "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:Neck/"
    "mixamorig:Head";
constexpr const char* kRightForeArm =
    "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:RightArm/"
    "mixamorig:RightForeArm";

Vec4 ItemTint(std::size_t i) { return ShopItemTint(i); }

/// The weapon holders sit this far from the forearm bone; the guns' grips go in the hand.
constexpr Vec3 kHolderAt{0.0f, -0.25f, 0.05f};

/// A `kind` model named `name` under `parent`, hidden until the shop shows it; its mesh sits
/// at `meshAt` in it, turned by `turn`.
Transform& ItemModel(World& world, const std::string& name, Transform& parent, Vec3 at,
                     MeshKind kind, Vec4 tint, Vec3 meshAt = Vec3(0.0f),
                     Quat turn = IdentityRotation()) {
    // Two nested objects: the outer one is the handle given to the shop to show or hide, the inner
    // one carries the mesh with its own offset and turn.
    GameObject& o = world.CreateObject(name, &parent);
    o.transform().SetLocalPosition(at);
    GameObject& mesh = world.CreateObject("mesh", &o.transform());
    mesh.transform().SetLocalPosition(meshAt);
    mesh.transform().SetLocalRotation(turn);
    mesh.AddComponent<MeshRenderer>(kind, MakeMaterial(name, tint));
    // Switching off the outer object hides the mesh beneath it as well.
    o.SetActive(false);
    return o.transform();
}

/// The grip in the hand, the barrel along the forearm.
Vec3 GripInHolder() { return Vec3(figure::kGrip.x, figure::kGrip.y, figure::kGrip.z) - kHolderAt; }
Quat AlongForearm() { return EulerDegrees(90.0f, 0.0f, 0.0f); }

Prefab WeaponModel(std::size_t id) {
    // The id is captured by value because the builder can run after the loop that made the prefab
    // has ended.
    return Prefab("HandWeapon" + std::to_string(id), [id](World& world) -> GameObject& {
        GameObject& o = world.CreateObject("HandWeapon" + std::to_string(id));
        GameObject& mesh = world.CreateObject("mesh", &o.transform());
        // GripInHolder takes the holder's offset back out, so holder and mesh offsets add up to
        // the figure's grip point. In y that is -0.25 + (kGrip.y + 0.25) = kGrip.y.
        mesh.transform().SetLocalPosition(GripInHolder());
        mesh.transform().SetLocalRotation(AlongForearm());
        mesh.AddComponent<MeshRenderer>(WeaponMesh(id), MakeMaterial(o.name(), ItemTint(id)));
        return o;
    });
}

/// Runs `onClick` on a tap of `button`, for as long as `player` lives.
void OpenStoreOnTap(Button& button, PlayerController& player) {
    // The handler holds a Ref and not a bare pointer, so a tap after the player is gone finds null
    // and does nothing.
    Ref<PlayerController> target(&player);
    button.onClick.Subscribe(&player, [target] {
        if (PlayerController* p = target.get()) p->OpenStore();
    });
}

}  // namespace

// The figure's bones have to exist under `player` already, since they are looked up at once.
// `shopButton` may be null: the shop is then built without a way in from here.
ShopManager& BuildCharacterShop(World& world, PlayerController& player, GameObject* shopButton,
                                const MaterialRef& bodyMaterial) {
    const CatalogueData& catalogue = ShopCatalogue::Of(world);
    Transform& body = player.transform();
    Transform* head = body.Find(kHeadBone);
    Transform* hand = body.Find(kRightForeArm);
    if (head == nullptr || hand == nullptr) {
        Log::Error(
            "BuildCharacterShop: the character's figure has no head or forearm bone; the "
            "shop's models sit on the character's root");
    }
    // With the root as fallback both references are always valid, and the code below needs no null
    // checks.
    Transform& headAt = head != nullptr ? *head : body;
    Transform& handAt = hand != nullptr ? *hand : body;

    ShopCharacterLinks links;
    // The catalogue's list sizes set how many models are made, and model i belongs to catalogue
    // entry i. The lists have to keep that order, as do the glasses and weapons below.
    for (std::size_t i = 0; i < catalogue.capCoin.size(); ++i) {
        links.capObjects.emplace_back(&ItemModel(world, "Cap" + std::to_string(i), headAt,
                                                 Vec3(0.0f, 0.2f, 0.0f), MeshKind::Cap, ItemTint(i),
                                                 Vec3(0.0f, 0.06f, 0.0f)));
    }
    for (std::size_t i = 0; i < catalogue.glassesCoin.size(); ++i) {
        links.glassesObjects.emplace_back(&ItemModel(world, "Glasses" + std::to_string(i), headAt,
                                                     Vec3(0.0f, 0.05f, 0.13f), MeshKind::Glasses,
                                                     ItemTint(i), Vec3(0.0f, 0.1f, 0.0f)));
    }

    // In play the hand holds the selected weapon; in the shop view it holds the preview instead.
    GameObject& inPlay = world.CreateObject("GameArmors", &handAt);
    inPlay.SetTag(tags::GameArmors);
    inPlay.transform().SetLocalPosition(kHolderAt);
    auto& holder = inPlay.AddComponent<PlayerWeaponSelect>();
    // The position in this list is the weapon id, the same number that picks the mesh and tint of
    // the preview models below.
    for (std::size_t i = 0; i < catalogue.weaponLevel.size(); ++i)
        holder.weapons.push_back(WeaponModel(i));
    inPlay.AddComponent<SelectedWeaponSpawner>();

    GameObject& preview = world.CreateObject("ShopArmors", &handAt);
    preview.SetTag(tags::ShopArmors);
    // Both holders sit at the same offset, and the preview models use the same grip and turn as
    // the ones in play, so a gun does not shift in the hand between the two views.
    preview.transform().SetLocalPosition(kHolderAt);
    for (std::size_t i = 0; i < catalogue.weaponLevel.size(); ++i) {
        links.weaponObjects.emplace_back(&ItemModel(world, "ShopWeapon" + std::to_string(i),
                                                    preview.transform(), Vec3(0.0f), WeaponMesh(i),
                                                    ItemTint(i), GripInHolder(), AlongForearm()));
    }
    links.bodyMaterial = bodyMaterial;
    // Null when the player object carries no Animator.
    links.danceAnimator = player.gameObject().GetComponent<Animator>();

    // Comes after every list in `links` is filled, because the canvas is built from them.
    ShopManager& shop = BuildShopCanvas(world, catalogue, links);
    player.shopAnim = &shop.gameObject().AddComponent<Animator>();

    // The way back to the level: the in-play interface is hidden while the shop shows.
    GameObject& close = world.CreateObject("ShopClose", &shop.transform());
    auto& rect = close.AddComponent<RectTransform>();
    rect.sizeDelta = Vec2(120.0f);
    rect.SetAnchoredPosition(Vec2(-450.0f, 885.0f));
    Pin(close, edge::kTopLeft);
    // A dark rounded key with a white cross, like the tabs under it, so it reads on any sky.
    Image& face = close.AddComponent<Image>();
    face.sprite = "button";
    face.color = ShopLook::kTabIdle;
    // The close key calls the same OpenStore as the shop button; there is no separate closing call
    // here.
    OpenStoreOnTap(close.AddComponent<Button>(), player);
    UiIcon(world, "Cross", close.transform(), Vec2(0.0f), 64.0f, "close", Vec4(1.0f));

    // A shop button without a Button component is only logged: it keeps its tag but gets no tap
    // handler, and the finished shop is still returned.
    if (shopButton != nullptr) {
        shopButton->SetTag(tags::ShopButton);
        if (auto* b = shopButton->GetComponent<Button>()) {
            OpenStoreOnTap(*b, player);
        } else {
            Log::Error("BuildCharacterShop: the shop button '", shopButton->name(),
                       "' has no Button");
        }
    }
    return shop;
}

}  // namespace hf::game
