// Physics step cost: N moving spheres among 50 static boxes (6 walls enclosing the arena and 44
// blocks inside), at a constant density so the arena grows with N. The same workload runs in
// Bullet (btDbvtBroadphase + btSequentialImpulseConstraintSolver) in the same program;
// PhysicsCompare reports both per-step times and their ratio as counters.
//
// Keeping the two workloads identical: the same shapes, counts, start positions and velocities,
// no gravity in either, one 0.02 s step per call (Bullet with maxSubSteps 0), moving bodies kept
// awake in Bullet (ours never sleeps), Bullet's default solver settings. Spheres stop when they
// hit something, so a scene left running drifts towards a heap of resting spheres whose make-up
// depends on how many steps the benchmark happened to run. Each world is therefore rebuilt from
// the same scene every kEpisodeSteps steps (outside the timing): every engine measures the same
// stretch of the same motion, whatever the iteration count.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#if HOLDFIRE_BENCH_BULLET
#include <btBulletDynamicsCommon.h>
#endif

namespace {

using hf::Vec3;

struct BoxSpec {
    Vec3 center;
    Vec3 size;
};
struct SphereSpec {
    Vec3 position;
    Vec3 velocity;
};
struct Scene {
    std::vector<BoxSpec> boxes;
    std::vector<SphereSpec> spheres;
    static constexpr float kRadius = 0.5f;
};

/// Steps measured per scene (3 s of game time): long enough for the spheres to reach the walls,
/// the blocks and each other and pile up there.
constexpr int kEpisodeSteps = 150;
/// Steps run before the measured stretch of each episode, so buffers have grown.
constexpr int kWarmUpSteps = 10;

/// One sphere per 27 cubic units (a 3-unit lattice with jitter), 6 walls and 44 blocks.
Scene MakeScene(int count) {
    Scene s;
    std::uint32_t seed = 2024u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    const int side = static_cast<int>(std::ceil(std::cbrt(static_cast<double>(count))));
    const float extent = static_cast<float>(side) * 3.0f;  // the arena spans [0, extent]^3
    const float t = 1.0f;
    s.boxes.push_back({{extent * 0.5f, -t * 0.5f, extent * 0.5f}, {extent, t, extent}});
    s.boxes.push_back({{extent * 0.5f, extent + t * 0.5f, extent * 0.5f}, {extent, t, extent}});
    s.boxes.push_back({{-t * 0.5f, extent * 0.5f, extent * 0.5f}, {t, extent, extent}});
    s.boxes.push_back({{extent + t * 0.5f, extent * 0.5f, extent * 0.5f}, {t, extent, extent}});
    s.boxes.push_back({{extent * 0.5f, extent * 0.5f, -t * 0.5f}, {extent, extent, t}});
    s.boxes.push_back({{extent * 0.5f, extent * 0.5f, extent + t * 0.5f}, {extent, extent, t}});
    for (int i = 0; i < 44; ++i) {
        s.boxes.push_back({{next() * extent, next() * extent, next() * extent},
                           {1.0f + next(), 1.0f + next(), 1.0f + next()}});
    }
    for (int i = 0; i < count; ++i) {
        const int x = i % side;
        const int y = (i / side) % side;
        const int z = i / (side * side);
        const Vec3 p{static_cast<float>(x) * 3.0f + 1.5f + (next() - 0.5f),
                     static_cast<float>(y) * 3.0f + 1.5f + (next() - 0.5f),
                     static_cast<float>(z) * 3.0f + 1.5f + (next() - 0.5f)};
        const Vec3 v{next() * 4.0f - 2.0f, next() * 4.0f - 2.0f, next() * 4.0f - 2.0f};
        s.spheres.push_back({p, v});
    }
    return s;
}

class OurWorld {
public:
    explicit OurWorld(const Scene& scene) {
        hf::Log::SetStderrEnabled(false);
        for (const BoxSpec& b : scene.boxes) {
            hf::GameObject& o = world_.CreateObject("box");
            o.transform().SetPosition(b.center);
            o.AddComponent<hf::BoxCollider>().size = b.size;
        }
        for (const SphereSpec& s : scene.spheres) {
            hf::GameObject& o = world_.CreateObject("sphere");
            o.transform().SetPosition(s.position);
            o.AddComponent<hf::SphereCollider>().radius = Scene::kRadius;
            auto& rb = o.AddComponent<hf::Rigidbody>();
            rb.useGravity = false;
            rb.velocity = s.velocity;
        }
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }
    void Step() { world_.Step(hf::GameTime::kFixedDeltaTime); }
    std::size_t contacts() { return world_.Module<hf::PhysicsWorld>().contactCount(); }

private:
    hf::World world_;
};

#if HOLDFIRE_BENCH_BULLET
class BulletWorld {
public:
    explicit BulletWorld(const Scene& scene)
        : dispatcher_(&config_),
          world_(&dispatcher_, &broadphase_, &solver_, &config_),
          sphere_(Scene::kRadius) {
        world_.setGravity(btVector3(0, 0, 0));
        for (const BoxSpec& b : scene.boxes) {
            shapes_.push_back(
                std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
            Add(shapes_.back().get(), b.center, Vec3(0.0f), 0.0f);
        }
        for (const SphereSpec& s : scene.spheres) Add(&sphere_, s.position, s.velocity, 1.0f);
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }
    ~BulletWorld() {
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
    }
    void Step() { world_.stepSimulation(hf::GameTime::kFixedDeltaTime, 0); }
    /// Pairs with at least one touching point, to compare with our contact count.
    std::size_t contacts() {
        std::size_t n = 0;
        for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
            n += dispatcher_.getManifoldByIndexInternal(i)->getNumContacts() > 0 ? 1u : 0u;
        }
        return n;
    }

private:
    void Add(btCollisionShape* shape, Vec3 at, Vec3 velocity, float mass) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(at.x, at.y, at.z));
        motions_.push_back(std::make_unique<btDefaultMotionState>(t));
        btRigidBody::btRigidBodyConstructionInfo info(mass, motions_.back().get(), shape, inertia);
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        bodies_.back()->setLinearVelocity(btVector3(velocity.x, velocity.y, velocity.z));
        if (mass > 0.0f) bodies_.back()->setActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(bodies_.back().get());
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btSphereShape sphere_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};
#endif

/// Steps a world of type W through episodes of kEpisodeSteps, rebuilding it (untimed) between
/// them; reports the mean number of touching pairs, sampled every tenth step.
template <typename W>
void SteppedEpisodes(benchmark::State& state) {
    const Scene scene = MakeScene(static_cast<int>(state.range(0)));
    auto world = std::make_unique<W>(scene);
    int step = 0;
    double contactSum = 0.0;
    std::int64_t samples = 0;
    for (auto _ : state) {
        if (step == kEpisodeSteps) {
            state.PauseTiming();
            world.reset();
            world = std::make_unique<W>(scene);
            step = 0;
            state.ResumeTiming();
        }
        world->Step();
        ++step;
        if (step % 10 == 0) {
            state.PauseTiming();
            contactSum += static_cast<double>(world->contacts());
            ++samples;
            state.ResumeTiming();
        }
    }
    state.counters["contacts"] = samples > 0 ? contactSum / static_cast<double>(samples) : 0.0;
}

void PhysicsStep(benchmark::State& state) { SteppedEpisodes<OurWorld>(state); }
BENCHMARK(PhysicsStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

#if HOLDFIRE_BENCH_BULLET
void PhysicsBulletStep(benchmark::State& state) { SteppedEpisodes<BulletWorld>(state); }
BENCHMARK(PhysicsBulletStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// Both worlds stepped alternately in one loop; the counters read as microseconds per step and
/// how many times longer Bullet's step takes.
void PhysicsCompare(benchmark::State& state) {
    const Scene scene = MakeScene(static_cast<int>(state.range(0)));
    auto ours = std::make_unique<OurWorld>(scene);
    auto bullet = std::make_unique<BulletWorld>(scene);
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0.0;
    double bulletSeconds = 0.0;
    std::int64_t steps = 0;
    int step = 0;
    for (auto _ : state) {
        if (step == kEpisodeSteps) {
            state.PauseTiming();
            ours.reset();
            bullet.reset();
            ours = std::make_unique<OurWorld>(scene);
            bullet = std::make_unique<BulletWorld>(scene);
            step = 0;
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        ours->Step();
        const auto t1 = Clock::now();
        bullet->Step();
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        bulletSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++steps;
        ++step;
    }
    const double n = static_cast<double>(steps > 0 ? steps : 1);
    state.counters["ours_us"] = oursSeconds / n * 1e6;
    state.counters["bullet_us"] = bulletSeconds / n * 1e6;
    state.counters["bullet_over_ours"] = oursSeconds > 0.0 ? bulletSeconds / oursSeconds : 0.0;
}
BENCHMARK(PhysicsCompare)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
