#pragma once
// The physics world: integrates the rigid bodies, finds contacts and reports the ones that begin.
// Reached with world.Module<PhysicsWorld>(); it steps after the FixedUpdate hooks of each physics
// step. One step:
//   1. bodies: velocity += (gravity + queued forces) * dt, axis locks, motion = velocity * dt;
//      kinematic bodies keep the position their transform was given.
//   2. broad phase over every enabled collider's box, swept along its body's motion;
//   3. narrow phase: a sphere on a moving body is swept along the motion (fast bullets do not
//      tunnel); other pairs are tested where the step ends;
//   4. solid contacts with a dynamic body stop it at the first hit or push it out, and remove its
//      velocity into the surface; triggers never push;
//   5. contacts that began this step are delivered, ordered by collider enable order.
// Contact rules: a pair makes contacts when at least one side has a Rigidbody (static-static
// never); a trigger contact when either side is a trigger, a collision otherwise. Each begin is
// delivered once, OnTriggerEnter / OnCollisionEnter to every component of both objects, carrying
// the other collider's object; the pair begins again after it separates. A collider disabled,
// deactivated, destroyed or switched between trigger and solid inside a callback gets no further
// deliveries of that step. Switching kinds ends the contact: the new kind begins on the next step.

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/World.h"
#include "platform/physics/BroadPhaseGrid.h"
#include "platform/physics/CollisionGeometry.h"

namespace hf {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsWorld : public WorldModule {
public:
    explicit PhysicsWorld(World& /*world*/) {}

    Vec3 gravity{0.0f, -9.81f, 0.0f};
    /// Broad-phase cell edge; 0 picks one each step from the sizes of what moves.
    float cellSize = 0.0f;

    void FixedStep(World& world) override;

    /// The nearest collider along the ray (direction need not be unit), within `maxDistance`.
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit* hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 bool hitTriggers = true) const;
    /// Every enabled collider touching the sphere, in enable order; replaces `out`.
    void OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out,
                       bool hitTriggers = true) const;
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, bool hitTriggers = true) const;

    std::size_t colliderCount() const;
    /// Pairs touching at the end of the last step (begun or ongoing).
    std::size_t contactCount() const { return touching_.count; }

    // Registration, called by the components as they are enabled and disabled.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

private:
    struct BodyState {
        Rigidbody* body = nullptr;
        Transform* transform = nullptr;
        Vec3 start{0.0f};
        Vec3 motion{0.0f};
        Vec3 velocity{0.0f};
        Vec3 lockMask{1.0f};
        float invMass = 0.0f;  // 0 for kinematic bodies
        float toi = 1.0f;      // fraction of the motion reached before the first solid hit
        Vec3 toiNormal{0.0f};  // set with toi; read only when toi < 1
        bool dynamic = false;
    };
    /// A collider as this step sees it. Spheres (most of what moves) are held here whole; other
    /// shapes are placed in shapes_, which keeps the proxies small.
    struct Proxy {
        Collider* collider = nullptr;
        int body = -1;
        physics::ShapeKind kind = physics::ShapeKind::Sphere;
        bool trigger = false;
        std::uint32_t shape = 0;  // in shapes_, for all but spheres
        Vec3 motion{0.0f};
        Vec3 centre{0.0f};  // a sphere's
        float radius = 0.0f;
    };
    struct Contact {
        std::uint32_t a = 0;  // proxy indices, a's serial lower than b's
        std::uint32_t b = 0;
        bool trigger = false;
        float toi = 1.0f;
        Vec3 normal{0.0f};  // from b towards a
        float depth = 0.0f;
        std::uint64_t key = 0;
    };
    /// The pairs touching at the end of a step, by contact key and kind, in an open-addressed
    /// table at most half full. An empty slot has key 0: serials start at 1, so no pair has it.
    struct TouchingSet {
        struct Slot {
            std::uint64_t key = 0;
            bool trigger = false;
        };
        std::vector<Slot> slots;
        std::size_t count = 0;
        int shift = 64;
        /// Empties the set and sizes it for up to `expected` pairs.
        void Reset(std::size_t expected);
        /// False when the pair is there already.
        bool Insert(std::uint64_t key, bool trigger);
        bool Contains(std::uint64_t key, bool trigger) const;
    };
    struct Begun {
        Collider* a;
        Collider* b;
        bool trigger;
        std::uint64_t key;  // delivered in key order, so in collider enable order
    };

    void Compact();
    void ResolveAttachments();
    void PrepareBodies(float dt);
    void PrepareBody(std::size_t index, float dt);  // the long way, for any body
    void PrepareProxies();
    /// Places any collider but a sphere at the top of the scene with no offset; returns its box.
    physics::Aabb PlaceShape(const Collider& c, Proxy& p);
    /// The proxy's shape where the step starts; a sphere's is built in `scratch`.
    const physics::WorldShape& ShapeOf(const Proxy& p, physics::WorldShape& scratch) const;
    bool OverlapWhereStepEnds(const Proxy& a, const Proxy& b, physics::ContactPoint* contact) const;
    bool SweepSphere(const Proxy& sphere, Vec3 motion, const Proxy& other, float* t,
                     Vec3* normal) const;
    void NarrowPhase();
    void Resolve();
    void DeliverBegins();
    bool StillInContact(const Begun& c) const;
    void Deliver(GameObject& to, GameObject& other, const Begun& c);

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::uint32_t nextSerial_ = 1;
    bool needsCompact_ = false;
    bool attachmentsDirty_ = true;

    // Per-step buffers, kept so a step allocates nothing once they have grown.
    std::vector<BodyState> bodyStates_;
    std::vector<Proxy> proxies_;
    std::vector<physics::WorldShape> shapes_;
    std::vector<physics::Aabb> bounds_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs_;
    std::vector<Contact> contacts_;
    std::vector<std::uint32_t> stopped_;  // bodies whose motion a solid hit cut short this step
    TouchingSet touching_;
    TouchingSet touchingNext_;
    std::vector<Begun> begun_;
    physics::BroadPhaseGrid grid_;
};

}  // namespace hf
