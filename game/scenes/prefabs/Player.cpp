// The "Player" part of a level scene: the character (body, head collider, muzzle, umbrellas and
// vest, with every player behaviour), its shop, and its walk along the level's path.

#include <vector>

#include "game/flow/Tags.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFire.h"
#include "game/player/PlayerMovement.h"
#include "game/player/UmbrellaCollision.h"
#include "game/presentation/FigureOutfit.h"
#include "game/presentation/PlayerHitLook.h"
#include "game/presentation/ShotEffects.h"
#include "game/scenes/CharacterShop.h"
#include "game/scenes/CoverPose.h"
#include "game/scenes/LevelBuild.h"
#include "game/scenes/PrefabRegistry.h"
#include "game/scenes/ShopCatalogue.h"
#include "game/scenes/prefabs/PrefabParts.h"
#include "game/scenes/prefabs/Projectiles.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace hf::game {

namespace {

/// The character itself. The path movement and the boss reference are filled by the level.
PlayerController& BuildCharacter(World& world, Vec3 position, float yaw,
                                 const MaterialRef& bodyMaterial) {
    GameObject& o = world.CreateObject("Player");
    o.SetTag(tags::Player);
    o.transform().SetPosition(position);
    o.transform().SetRotation(Yaw(yaw));
    // Kinematic: the path tween moves the character, bullets and walls never push it.
    auto& body = o.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    capsule.center = Vec3(0.0f, 0.9f, 0.0f);
    // Only the head stops enemy bullets; the body lets the ones that miss fly on to the wall.
    capsule.isTrigger = true;
    o.AddComponent<Animator>();
    BuildBody(world, o.transform(), Vec4(0.2f, 0.4f, 0.9f, 1.0f), bodyMaterial);

    GameObject& head = world.CreateObject("playerHead", &o.transform());
    head.SetTag(tags::PlayerHead);
    head.transform().SetLocalPosition(CoverPose::kCover);
    head.AddComponent<SphereCollider>().radius = 0.25f;

    GameObject& muzzle = world.CreateObject("spawnPoint", &o.transform());
    muzzle.transform().SetLocalPosition(Vec3(0.0f, 1.4f, 0.5f));

    std::vector<Ref<Transform>> umbrellas;
    for (float side : {-1.0f, 1.0f}) {
        GameObject& u =
            world.CreateObject(side < 0.0f ? "UmbrellaLeft" : "UmbrellaRight", &o.transform());
        u.transform().SetLocalPosition(Vec3(0.5f * side, 1.6f, 0.45f));
        auto& sphere = u.AddComponent<SphereCollider>();
        sphere.radius = 0.7f;
        sphere.isTrigger = true;
        // The shield as it shows while up: an open canopy towards the enemies.
        GameObject& canopy = world.CreateObject("Canopy", &u.transform());
        canopy.transform().SetLocalScale(Vec3(0.75f));
        AddMesh(canopy, MeshKind::Umbrella, Vec4(0.95f, 0.3f, 0.45f, 1.0f));
        GameObject& point = world.CreateObject("point", &u.transform());
        auto& catcher = u.AddComponent<UmbrellaCollision>();
        catcher.point = &point.transform();
        catcher.explotion = Prefab("UmbrellaBurst", [](World& w) -> GameObject& {
            return w.CreateObject("UmbrellaBurst");
        });
        u.SetActive(false);
        umbrellas.emplace_back(&u.transform());
    }
    GameObject& vestParent = world.CreateObject("Vests", &o.transform());
    world.CreateObject("Vest0", &vestParent.transform());
    GameObject& confetti = world.CreateObject("Confetti", &o.transform());
    confetti.SetActive(false);

    auto& fire = o.AddComponent<PlayerFire>();
    fire.spawnPoint = &muzzle.transform();
    for (int w = 0; w < WeaponCount(world); ++w) fire.bullets.push_back(PlayerBulletPrefab(w));
    fire.grenade = GrenadePrefab();
    o.AddComponent<PlayerMovement>().target = &o.transform();
    auto& controller = o.AddComponent<PlayerController>();
    controller.Umbrellas = umbrellas;
    controller.vestParent = &vestParent.transform();
    controller.Confetti = &confetti.transform();
    controller.brokenVest =
        Prefab("BrokenVest", [](World& w) -> GameObject& { return w.CreateObject("BrokenVest"); });
    o.AddComponent<CoverPose>().head = &head.transform();
    o.AddComponent<PlayerHitLook>();
    o.AddComponent<FigureOutfit>().colours = &ShopCatalogue::Of(world).colours;
    // Enough flashes and sparks for every bullet a burst has in the air at once.
    world.Module<ShotEffects>().Build(world, 8);
    return controller;
}

void BuildPlayer(World& world, LevelBuild& build) {
    // One body material for the whole figure, so the shop's shorts show on it.
    const MaterialRef body = MakeMaterial("PlayerBody", Vec4(0.2f, 0.4f, 0.9f, 1.0f));
    PlayerController& player = BuildCharacter(world, build.playerStart, build.playerYaw, body);
    player.coinManager = build.coinCounter;
    BuildCharacterShop(world, player, build.sideButtons[0], body);
    build.player = &player;
    // A boss level's character stands still: the boss walks instead.
    if (build.kind == LevelState::BossLevel) return;
    auto* movement = player.gameObject().GetComponent<PlayerMovement>();
    movement->pathObjects = build.pathPoints;
    movement->wayTwo = build.wayTwo;
    movement->pathDuration = build.pathDuration;
    for (float y : build.rotationsOnPoints) movement->rotationsOnPoints.emplace_back(0.0f, y);
}

[[maybe_unused]] const bool registered =
    PrefabRegistry<LevelPartPrefab>::Register("Player", &BuildPlayer);

}  // namespace

}  // namespace hf::game
