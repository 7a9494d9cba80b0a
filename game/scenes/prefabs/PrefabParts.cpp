/*
 * Assembles the shared pieces of the character, enemy and boss prefabs under a transform the
 * caller supplies, and the screen canvases that stand alone. BuildBody comes first for a figure,
 * since AddHeldGun looks for one of its bones. AddMesh gives every drawn piece here its renderer,
 * and callers that need other render settings fetch the MeshRenderer afterwards.
 */
#include "game/scenes/prefabs/PrefabParts.h"

#include <utility>

#include "game/flow/ObjectNames.h"
#include "game/presentation/CanvasCamera.h"
#include "game/presentation/FigureBuilder.h"
#include "game/presentation/FigurePoseDriver.h"
#include "game/presentation/OpponentLook.h"
#include "game/scenes/ShopCatalogue.h"
#include "game/scenes/UiBuild.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/FigureBones.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hf::game {

// The count is the length of the catalogue's weaponLevel list, so lists sized from it follow the
// catalogue.
int WeaponCount(const World& world) {
    return static_cast<int>(ShopCatalogue::Of(world).weaponLevel.size());
}

// The material takes the object's current name, so name the object before calling this.
void AddMesh(GameObject& object, MeshKind kind, Vec4 color) {
    object.AddComponent<MeshRenderer>(kind, MakeMaterial(object.name(), color));
}

GameObject& ScreenCanvas(World& world, std::string name, int order) {
    GameObject& o = world.CreateObject(std::move(name));
    o.AddComponent<RectTransform>();
    o.AddComponent<Canvas>().sortingOrder = order;
    return o;
}

void BuildBody(World& world, Transform& model, Vec4 shirt, MaterialRef material, bool big) {
    FigureLook look;
    look.body = shirt;
    look.bodyMaterial = std::move(material);
    look.big = big;
    BuildFigure(world, model, look);
    // It chooses what the figure shows from the animator the prefab gave it.
    model.gameObject().AddComponent<FigurePoseDriver>();
}

GameObject* AddHeldGun(World& world, Transform& model, MeshKind gun, Vec4 color) {
    Transform* hand =
        model.Find(figure::kBonePaths[static_cast<std::size_t>(figure::Bone::RightForeArm)]);
    // Without a right forearm bone below the model no gun is created, and the caller gets null.
    if (hand == nullptr) return nullptr;
    GameObject& o = world.CreateObject("HeldGun", hand);
    o.transform().SetLocalPosition(Vec3(figure::kGrip.x, figure::kGrip.y, figure::kGrip.z));
    // The barrel runs along the forearm, away from the elbow.
    o.transform().SetLocalRotation(EulerDegrees(90.0f, 0.0f, 0.0f));
    AddMesh(o, gun, color);
    return &o;
}

void AddOpponentLook(World& world, Transform& model, float markerHeight) {
    GameObject& marker = world.CreateObject("AttackTell", &model);
    marker.transform().SetLocalPosition(Vec3(0.0f, markerHeight, 0.0f));
    AddMesh(marker, MeshKind::Marker, Vec4(1.0f, 0.12f, 0.1f, 1.0f));
    auto* mesh = marker.GetComponent<MeshRenderer>();
    // Unlit keeps the red at full strength in shade, and a floating sign should throw no shadow on
    // the figure.
    mesh->unlit = true;
    mesh->castsShadows = false;
    // Inactive from the start, so no tell shows until something activates the marker.
    marker.SetActive(false);
    model.gameObject().AddComponent<OpponentLook>().marker = &marker.transform();
}

Text& BuildHealthCanvas(World& world, Transform& figure) {
    GameObject& canvas = world.CreateObject(std::string(names::HealthCanvas), &figure);
    // The figure's head bone sits at 1.6, so 2.3 leaves 0.7 between it and the label's origin.
    canvas.transform().SetLocalPosition(Vec3(0.0f, 2.3f, 0.0f));
    // Interface units are pixels of the reference screen: a hundredth of a unit each in the
    // world, so the label's 40-unit text stands 0.4 tall over the head.
    canvas.transform().SetLocalScale(Vec3(0.01f));
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>().worldSpace = true;
    canvas.AddComponent<CanvasCamera>();
    return UiText(world, "HealthText", canvas.transform(), Vec2(0.0f), "0");
}

}  // namespace hf::game
