// The "Enemy" kind: a gunman behind the level's cover who fires short bursts at the player's
// exposed head, with a health label over it and a body that is removed after its death animation.

#include <string>

#include "game/flow/Tags.h"
#include "game/opponents/Enemy.h"
#include "game/scenes/EnemyBodyRemover.h"
#include "game/scenes/LevelBuild.h"
#include "game/scenes/PrefabRegistry.h"
#include "game/scenes/prefabs/PrefabParts.h"
#include "game/scenes/prefabs/Projectiles.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"

namespace hf::game {

namespace {

// Builds one enemy from its level data: a tagged root with collider and animator, then the body,
// gun, muzzle, effect point and health label attached to its transform. The Enemy component is
// added last and filled in with the data's values and pointers to those pieces, so they have to be
// built first.
void BuildEnemy(World& world, LevelBuild& build, const EnemyData& data) {
    GameObject& o = world.CreateObject("Enemy" + std::to_string(data.id));
    o.SetTag(tags::Enemy);
    o.transform().SetPosition(data.position);
    o.transform().SetRotation(Yaw(data.yaw));
    auto& box = o.AddComponent<BoxCollider>();
    // The centre is half the height, so the box runs from 0 to 1.9 above the root: data.position
    // is the enemy's feet, not its middle.
    box.size = Vec3(0.8f, 1.9f, 0.8f);
    box.center = Vec3(0.0f, 0.95f, 0.0f);
    o.AddComponent<Animator>();
    BuildBody(world, o.transform(), Vec4(0.85f, 0.22f, 0.2f, 1.0f));
    AddHeldGun(world, o.transform(), MeshKind::Pistol, Vec4(0.22f, 0.22f, 0.24f, 1.0f));
    GameObject& muzzle = world.CreateObject("spawnPoint", &o.transform());
    muzzle.transform().SetLocalPosition(kMuzzle);
    GameObject& fx = world.CreateObject("fxPst", &o.transform());
    fx.transform().SetLocalPosition(kHeadBone);
    Text& health = BuildHealthCanvas(world, o.transform());
    o.AddComponent<EnemyBodyRemover>();
    AddOpponentLook(world, o.transform(), 2.75f);

    auto& enemy = o.AddComponent<Enemy>();
    enemy.id = data.id;
    enemy.healt = data.health;
    enemy.aim = data.aim;
    enemy.constant = data.bulletSpeed;
    enemy.bullet = LevelEnemyBullet(build);
    // These point at objects built above, not copies, so they must live as long as the component
    // uses them.
    enemy.spawnPoint = &muzzle.transform();
    enemy.fxPst = &fx.transform();
    enemy.healthTxt = &health;
    // One entry per weapon, in weapon order; each builds a bare object named HitFx.
    for (int w = 0; w < WeaponCount(world); ++w) {
        enemy.bulletFx.emplace_back(
            "HitFx", [](World& wld) -> GameObject& { return wld.CreateObject("HitFx"); });
    }
}

// The initialiser does the registering during static initialisation; the bool itself is not read.
[[maybe_unused]] const bool registered =
    PrefabRegistry<EnemyPrefab>::Register("Enemy", &BuildEnemy);

}  // namespace

}  // namespace hf::game
