// The "Boss" kind: the one opponent of a boss level. It walks a looping path, stops at each
// waypoint to fire at the character, and wears an outfit chosen from the level's lists.

#include <array>
#include <string>

#include "game/flow/ObjectNames.h"
#include "game/flow/Tags.h"
#include "game/opponents/BossControllerForSmallScenes.h"
#include "game/opponents/BossCustomization.h"
#include "game/player/PlayerController.h"
#include "game/presentation/FigureOutfit.h"
#include "game/presentation/FigurePoseDriver.h"
#include "game/presentation/OpponentLook.h"
#include "game/scenes/LevelBuild.h"
#include "game/scenes/PrefabRegistry.h"
#include "game/scenes/prefabs/PrefabParts.h"
#include "game/scenes/prefabs/Projectiles.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/FigureBones.h"
#include "platform/ui/Text.h"

namespace hf::game {

namespace {

// Goes only to the animator's display scale; the collider below has its own numbers and does not
// follow a change here.
constexpr float kBossScale = 1.15f;
// Shared by glasses and caps. Caps start one tint further on, so glasses and cap of the same index
// differ: at index 3 the glasses take the last tint and the cap wraps round to the first.
constexpr std::array<Vec4, 4> kWornTints{{{0.1f, 0.1f, 0.12f, 1.0f},
                                          {0.95f, 0.75f, 0.1f, 1.0f},
                                          {0.9f, 0.15f, 0.15f, 1.0f},
                                          {0.15f, 0.5f, 0.9f, 1.0f}}};

// Assembles the boss from the level data and links it with the character in both directions. The
// character and the aim point must already be in `build`; without either, an error is logged and
// nothing is created, so the level goes on without a boss.
void BuildBoss(World& world, LevelBuild& build, const BossLevelData& data) {
    if (build.player == nullptr || build.bossAim == nullptr) {
        Log::Error("Boss prefab: the level has no character or no aim point to fight; no boss");
        return;
    }
    Transform& player = build.player->transform();
    GameObject& o = world.CreateObject(std::string(names::SmallBoss));
    o.SetTag(tags::Boss);
    o.transform().SetPosition(data.bossStart);
    // Turned after it is placed, since the direction to the character depends on where the boss
    // stands.
    o.transform().LookAt(player.position());
    auto& box = o.AddComponent<BoxCollider>();
    box.size = Vec3(1.0f, 2.2f, 1.0f);
    // Half the height, so the box spans from 0 to 2.2 above the object's origin instead of sinking
    // half below it.
    box.center = Vec3(0.0f, 1.1f, 0.0f);
    auto& anim = o.AddComponent<Animator>();
    // The outfit's shorts go on the body material, so the figure shares it.
    MaterialRef bossBody = MakeMaterial("BossBody", Vec4(0.6f, 0.1f, 0.6f, 1.0f));
    BuildBody(world, o.transform(), Vec4(0.6f, 0.1f, 0.6f, 1.0f), bossBody, true);
    // Drawn larger than the enemies, holding its gun low so the muzzle stays where it fires from.
    anim.displayScale = kBossScale;
    // Fetched without a null check: the pose driver must already be on the object, so this has to
    // stay after the body is built.
    o.GetComponent<FigurePoseDriver>()->hipAim = true;
    AddHeldGun(world, o.transform(), MeshKind::Smg, Vec4(0.25f, 0.22f, 0.3f, 1.0f));
    // The head is looked up by its bone path under the boss, so the body has to exist first. If
    // the path is not found, glasses and caps hang from the boss's root instead, with the same
    // small offsets.
    Transform* head =
        o.transform().Find(figure::kBonePaths[static_cast<std::size_t>(figure::Bone::Head)]);
    Transform& wornOn = head != nullptr ? *head : o.transform();
    // A child of the boss itself, not of a bone, so the firing point moves and turns with the
    // boss.
    GameObject& muzzle = world.CreateObject("bulletPoint", &o.transform());
    muzzle.transform().SetLocalPosition(kMuzzle);
    Text& health = BuildHealthCanvas(world, o.transform());

    AddOpponentLook(world, o.transform(), 2.9f);
    o.GetComponent<OpponentLook>()->healthLabel = &health.transform();
    o.AddComponent<FigureOutfit>();

    auto& custom = o.AddComponent<BossCustomization>();
    // The same material the body was built with; a separate one here would leave the visible
    // figure unchanged when the shorts are applied.
    custom.BossPlayerMaterial = bossBody;
    custom.BossPlayerShortTexture = data.shorts;
    // One model is built for each listed name, all at the same spot on the head, and handed over
    // in list order. Nothing is chosen or hidden in this loop, and an empty list simply adds none.
    for (std::size_t i = 0; i < data.glasses.size(); ++i) {
        GameObject& g = world.CreateObject(data.glasses[i], &wornOn);
        g.transform().SetLocalPosition(Vec3(0.0f, 0.15f, 0.13f));
        AddMesh(g, MeshKind::Glasses, kWornTints[i % kWornTints.size()]);
        custom.BossPlayerGlasses.emplace_back(&g.transform());
    }
    for (std::size_t i = 0; i < data.caps.size(); ++i) {
        GameObject& c = world.CreateObject(data.caps[i], &wornOn);
        c.transform().SetLocalPosition(Vec3(0.0f, 0.26f, 0.0f));
        AddMesh(c, MeshKind::Cap, kWornTints[(i + 1) % kWornTints.size()]);
        custom.BossPlayerCap.emplace_back(&c.transform());
    }

    auto& boss = o.AddComponent<BossControllerForSmallScenes>();
    // The target is the boss's own transform; the character goes in separately as the player, and
    // shots get their own aim point.
    boss.target = &o.transform();
    boss.player = &player;
    boss.aimTarget = build.bossAim;
    boss.pathDuration = data.pathDuration;
    boss.constant = data.bulletSpeed;
    boss.bulletTemplate = LevelEnemyBullet(build);
    boss.bulletPoint = &muzzle.transform();
    boss.healthText = &health;
    boss.anim = &anim;
    // Waypoints are created without a parent, so they stay put while the boss walks between them.
    // They keep the order of the level data, and their names count from 1: BossPath1, BossPath2
    // and so on.
    for (std::size_t i = 0; i < data.path.size(); ++i) {
        GameObject& p = world.CreateObject("BossPath" + std::to_string(i + 1));
        p.transform().SetPosition(data.path[i]);
        boss.bossPathObjects.emplace_back(&p.transform());
    }
    // The link back from the character, made once the controller is filled in. The early return
    // above leaves this field untouched.
    build.player->boss = &boss;
}

// The variable exists for its initialiser, which registers the builder under the kind name during
// static initialisation; nothing here reads it afterwards.
[[maybe_unused]] const bool registered = PrefabRegistry<BossPrefab>::Register("Boss", &BuildBoss);

}  // namespace

}  // namespace hf::game
