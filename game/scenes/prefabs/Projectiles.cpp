#include "game/scenes/prefabs/Projectiles.h"

#include <string>

#include "game/player/DefaultBullet.h"
#include "game/player/EffectBullet.h"
#include "game/player/Grenade.h"
#include "game/player/bulletDestroy.h"
#include "game/presentation/TracerLook.h"
#include "game/scenes/LevelBuild.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Renderable.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace hf::game {

namespace {

constexpr float kBulletRadius = 0.1f;

/// A projectile's look on a child, so the body's own scale, and with it the collider, stays 1:
/// a sphere the collider's size, or a bright tracer with a short trail turned along its flight.
void AddProjectileMesh(World& world, GameObject& projectile, Vec4 color, bool tracer = false) {
    GameObject& mesh = world.CreateObject("mesh", &projectile.transform());
    if (!tracer) {
        mesh.transform().SetLocalScale(Vec3(2.0f * kBulletRadius));
        mesh.AddComponent<MeshRenderer>(MeshKind::Sphere, MakeMaterial(projectile.name(), color));
        return;
    }
    // The trail runs 1.1 units back from the head; thin, since its brightness carries it.
    mesh.transform().SetLocalScale(Vec3(0.13f, 0.13f, 1.1f));
    auto& r =
        mesh.AddComponent<MeshRenderer>(MeshKind::Tracer, MakeMaterial(projectile.name(), color));
    r.unlit = true;
    r.castsShadows = false;
    mesh.AddComponent<TracerLook>();
}

/// A small body for a projectile: a sphere collider on a rigid body without gravity.
GameObject& Projectile(World& world, const char* name, const char* tag, bool trigger) {
    GameObject& o = world.CreateObject(name);
    o.SetTag(tag);
    auto& body = o.AddComponent<Rigidbody>();
    body.useGravity = false;
    auto& sphere = o.AddComponent<SphereCollider>();
    sphere.radius = kBulletRadius;
    sphere.isTrigger = trigger;
    return o;
}

}  // namespace

Prefab EnemyBulletPrefab() {
    return Prefab("EnemyBullet", [](World& world) -> GameObject& {
        GameObject& o = Projectile(world, "EnemyBullet", "bullet", false);
        auto& b = o.AddComponent<bulletDestroy>();
        b.enemyMaterial0 = MakeMaterial("SpentEnemyBullet", Vec4(0.3f, 0.3f, 0.3f, 1.0f));
        b.enemyMaterial1 = MakeMaterial("EnemyBullet", Vec4(1.0f, 0.3f, 0.1f, 1.0f));
        AddProjectileMesh(world, o, Vec4(1.0f, 0.35f, 0.15f, 1.0f), true);
        return o;
    });
}

const Prefab& LevelEnemyBullet(LevelBuild& build) {
    if (!build.enemyBullet) build.enemyBullet = EnemyBulletPrefab();
    return build.enemyBullet;
}

Prefab PlayerBulletPrefab(int weapon) {
    return Prefab("PlayerBullet" + std::to_string(weapon), [weapon](World& world) -> GameObject& {
        GameObject& o = Projectile(world, "PlayerBullet", "playerBullet", true);
        if (weapon == 0) {
            o.AddComponent<DefaultBullet>().enemyMaterial0 =
                MakeMaterial("SpentBullet", Vec4(0.4f, 0.4f, 0.4f, 1.0f));
        } else {
            o.AddComponent<EffectBullet>();
        }
        AddProjectileMesh(world, o, Vec4(1.0f, 0.92f, 0.35f, 1.0f), true);
        return o;
    });
}

Prefab GrenadePrefab() {
    return Prefab("Grenade", [](World& world) -> GameObject& {
        GameObject& o = Projectile(world, "Grenade", "Grenade", true);
        o.AddComponent<Grenade>();
        AddProjectileMesh(world, o, Vec4(0.2f, 0.5f, 0.2f, 1.0f));
        return o;
    });
}

}  // namespace hf::game
