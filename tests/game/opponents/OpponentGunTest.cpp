// The opponents' shared gun: the fire-rate gate on the game clock, the pooled bullet sent at
// the aim point, and the world's list of the bullets in flight.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "game/opponents/LiveBullets.h"
#include "game/opponents/OpponentGun.h"
#include "game/player/bulletDestroy.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace hf::game {
namespace {

TEST(OpponentGun, ShotsComeNoFasterThanTheIntervalOnTheGameClock) {
    struct Case {
        double now;
        bool due;
        double nextAfter;
    };
    // One sequence of clock readings, each against the timestamp the one before left.
    const Case cases[] = {
        {0.0, true, 0.25},   // the first shot is due at once
        {0.1, false, 0.25},  // too soon: nothing moves
        {0.25, true, 0.5},   // exactly on time counts
        {1.0, true, 1.25},   // a late frame shoots once, counted from now, not from then
        {1.2499, false, 1.25},
    };
    GameTime clock;
    double timestamp = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        clock.time = c.now;
        EXPECT_EQ(OpponentShotDue(clock, timestamp, 0.25f), c.due);
        EXPECT_DOUBLE_EQ(timestamp, c.nextAfter);
    }
}

TEST(OpponentGun, TheBulletLeavesTheMuzzleAtTheAimPointAtTheGivenSpeed) {
    struct Case {
        const char* name;
        Vec3 muzzle;
        Quat turn;
        std::optional<Vec3> aim;
        float speed;
        Vec3 velocity;
    };
    const Quat yawed = glm::angleAxis(glm::radians(90.0f), kUp);
    const Case cases[] = {
        {"along x, muzzle turn kept",
         {1.0f, 1.5f, 0.0f},
         yawed,
         Vec3(5.0f, 1.5f, 0.0f),
         20.0f,
         {20.0f, 0.0f, 0.0f}},
        {"diagonal, no turn",
         {0.0f, 0.0f, 0.0f},
         IdentityRotation(),
         Vec3(6.0f, 0.0f, 8.0f),
         5.0f,
         {3.0f, 0.0f, 4.0f}},
        {"no aim point flies straight ahead",
         {0.0f, 2.0f, 0.0f},
         IdentityRotation(),
         std::nullopt,
         20.0f,
         {0.0f, 0.0f, 20.0f}},
        {"aim on the muzzle stays put",
         {2.0f, 2.0f, 2.0f},
         IdentityRotation(),
         Vec3(2.0f, 2.0f, 2.0f),
         20.0f,
         {0.0f, 0.0f, 0.0f}},
    };
    World world;
    // Every bullet comes back to the pool as one that hit a wall does: collider off, gravity on.
    const Prefab bullet("enemy bullet", [](World& w) -> GameObject& {
        GameObject& b = w.CreateObject("enemy bullet");
        b.AddComponent<Rigidbody>().useGravity = true;
        b.AddComponent<SphereCollider>().SetEnabled(false);
        return b;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& aimObject = world.CreateObject("aim");
        if (c.aim) aimObject.transform().SetPosition(*c.aim);
        GameObject* shot = FireOpponentBullet(world, bullet, c.muzzle, c.turn,
                                              c.aim ? &aimObject.transform() : nullptr, c.speed);
        ASSERT_NE(shot, nullptr);
        EXPECT_FALSE(world.Module<ObjectPool>().IsInPool(*shot));
        EXPECT_EQ(shot->transform().position(), c.muzzle);
        EXPECT_NEAR(std::abs(glm::dot(shot->transform().rotation(), c.turn)), 1.0f, 1e-5f);
        auto* body = shot->GetComponent<Rigidbody>();
        auto* collider = shot->GetComponent<SphereCollider>();
        EXPECT_FALSE(body->useGravity);
        EXPECT_TRUE(collider->enabled());
        EXPECT_NEAR(glm::distance(body->velocity, c.velocity), 0.0f, 1e-4f);
        body->useGravity = true;
        collider->SetEnabled(false);
        world.Module<ObjectPool>().Return(*shot);
        world.Destroy(aimObject);
        world.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(FireOpponentBullet(world, Prefab(), Vec3(0.0f), IdentityRotation(), nullptr, 20.0f),
              nullptr)
        << "no template, no bullet";
}

TEST(OpponentGun, ABulletIsListedInFlightUntilItLandsIsPooledOrIsDestroyed) {
    World world;
    const Prefab bullet("enemy bullet", [](World& w) -> GameObject& {
        GameObject& b = w.CreateObject("enemy bullet");
        b.AddComponent<Rigidbody>();
        b.AddComponent<SphereCollider>();
        b.AddComponent<bulletDestroy>();
        return b;
    });
    GameObject& wall = world.CreateObject("wall");
    wall.SetTag("wall");
    auto fire = [&] {
        GameObject* shot =
            FireOpponentBullet(world, bullet, Vec3(0.0f), IdentityRotation(), nullptr, 20.0f);
        EXPECT_NE(shot, nullptr);
        return shot;
    };
    const std::vector<GameObject*>& live = LiveBullets::Of(world).bullets();
    GameObject* landed = fire();
    GameObject* pooled = fire();
    GameObject* destroyed = fire();
    ASSERT_EQ(live, (std::vector<GameObject*>{landed, pooled, destroyed}));
    landed->GetComponent<bulletDestroy>()->OnCollisionEnter(wall);
    world.Module<ObjectPool>().Return(*pooled);
    world.Destroy(*destroyed);
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(live.empty());
    // Taken again from the pool, a bullet is listed again, once.
    GameObject* again = fire();
    EXPECT_EQ(again, pooled);
    LiveBullets::Of(world).Add(*again);
    EXPECT_EQ(live, (std::vector<GameObject*>{again}));
}

}  // namespace
}  // namespace hf::game
