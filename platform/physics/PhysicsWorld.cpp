#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Lanes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace hf {

namespace {

/// x - x is 0 for every finite x and NaN for an infinity or a NaN: one test for all three axes,
/// without a branch per axis.
bool Finite(Vec3 v) { return (v.x - v.x) + (v.y - v.y) + (v.z - v.z) == 0.0f; }

Vec3 LockMask(unsigned constraints, unsigned x, unsigned y, unsigned z) {
    return {(constraints & x) ? 0.0f : 1.0f, (constraints & y) ? 0.0f : 1.0f,
            (constraints & z) ? 0.0f : 1.0f};
}

/// A collider takes part while registered (enabled and showing) and its object lives.
bool Live(const Collider* c) {
    return c != nullptr && c->isActiveAndEnabled() && !c->gameObject().destroyed();
}

}  // namespace

// ---- Registration ----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.registered_) return;
    collider.registered_ = true;
    collider.serial_ = nextSerial_++;
    collider.slot_ = static_cast<std::uint32_t>(colliders_.size());
    colliders_.push_back(&collider);
    attachmentsDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (!collider.registered_) return;
    collider.registered_ = false;
    // Leave a hole: a step may be delivering contacts right now.
    if (collider.slot_ < colliders_.size() && colliders_[collider.slot_] == &collider) {
        colliders_[collider.slot_] = nullptr;
    }
    collider.body_ = nullptr;
    collider.bodyIndex_ = -1;
    needsCompact_ = true;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.registered_) return;
    body.registered_ = true;
    body.slot_ = static_cast<std::uint32_t>(bodies_.size());
    bodies_.push_back(&body);
    attachmentsDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (!body.registered_) return;
    body.registered_ = false;
    if (body.slot_ < bodies_.size() && bodies_[body.slot_] == &body) bodies_[body.slot_] = nullptr;
    needsCompact_ = true;
    attachmentsDirty_ = true;
}

std::size_t PhysicsWorld::colliderCount() const {
    return static_cast<std::size_t>(std::count_if(colliders_.begin(), colliders_.end(),
                                                  [](const Collider* c) { return c != nullptr; }));
}

void PhysicsWorld::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase(colliders_, nullptr);
    std::erase(bodies_, nullptr);
    for (std::size_t i = 0; i < colliders_.size(); ++i)
        colliders_[i]->slot_ = static_cast<std::uint32_t>(i);
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        bodies_[i]->slot_ = static_cast<std::uint32_t>(i);
}

void PhysicsWorld::ResolveAttachments() {
    if (!attachmentsDirty_) return;
    attachmentsDirty_ = false;
    for (Collider* c : colliders_) {
        c->body_ = nullptr;
        c->bodyIndex_ = -1;
        // The nearest enabled body on the object or a parent.
        for (const Transform* t = &c->transform(); t != nullptr; t = t->parent()) {
            Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
            if (rb != nullptr && rb->registered_) {
                c->body_ = rb;
                c->bodyIndex_ =
                    static_cast<int>(rb->slot_);  // bodies are compacted: its place in the step
                break;
            }
        }
    }
}

// ---- The step --------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(World& world) {
    Compact();
    ResolveAttachments();
    PrepareBodies(world.time().fixedDeltaTime);
    PrepareProxies();  // and finishes the grid
    pairs_.clear();
    // Room for a busy fight from the first step, so the list does not grow mid-fight.
    if (pairs_.capacity() == 0) pairs_.reserve(256);
    grid_.FindPairs(pairs_);
    NarrowPhase();
    Resolve();
    DeliverBegins();
}

void PhysicsWorld::PrepareBodies(float dt) {
    // Written in place over last step's states: the buffer only grows. Most bodies are free
    // (no locks, not kinematic, not turning) and have nothing queued; they take the short way,
    // lane by lane, the rest go through PrepareBody.
    using namespace physics::lanes;
    bodyStates_.resize(bodies_.size());
    const F4 pull = Make(gravity * dt);
    const F4 zero = Splat(0.0f);
    const F4 step = Splat(dt);
    BodyState* const states = bodyStates_.data();
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* rb = bodies_[i];
        const float mass = rb->mass;
        const bool plain = !rb->isKinematic && !rb->queued_ &&
                           rb->constraints == RigidbodyConstraints::None &&
                           All3(Load4(&rb->angularVelocity.x) == zero) && mass > 0.0f &&
                           mass <= std::numeric_limits<float>::max();
        const F4 velocity = Load4(&rb->velocity.x);
        const F4 v = rb->useGravity ? velocity + pull : velocity;
        // v - v is zero in every lane only when every lane is finite.
        if (!plain || !All3(v - v == zero)) {  // NOLINT(misc-redundant-expression)
            PrepareBody(i, dt);
            continue;
        }
        Transform& t = rb->gameObject().transform();
        BodyState& s = states[i];
        s.body = rb;
        s.transform = &t;
        s.start = t.position();
        Store3(v * step, &s.motion.x);
        Store3(v, &s.velocity.x);
        s.lockMask = Vec3(1.0f);
        s.invMass = 1.0f / mass;
        s.toi = 1.0f;
        s.dynamic = true;
    }
}

void PhysicsWorld::PrepareBody(std::size_t i, float dt) {
    const Vec3 zero(0.0f);
    const Vec3 gravityStep = gravity * dt;
    Rigidbody* rb = bodies_[i];
    BodyState& s = bodyStates_[i];
    Transform& t = rb->gameObject().transform();
    s.body = rb;
    s.transform = &t;
    s.start = t.position();
    s.toiNormal = zero;
    s.toi = 1.0f;
    const unsigned constraints = rb->constraints;
    s.lockMask = (constraints & RigidbodyConstraints::FreezePosition) == 0
                     ? Vec3(1.0f)
                     : LockMask(constraints, RigidbodyConstraints::FreezePositionX,
                                RigidbodyConstraints::FreezePositionY,
                                RigidbodyConstraints::FreezePositionZ);
    if (rb->isKinematic) {
        if (rb->queued_) {
            rb->force_ = rb->acceleration_ = rb->impulse_ = rb->velocityChange_ = zero;
            rb->queued_ = false;
        }
        s.motion = s.velocity = zero;
        s.invMass = 0.0f;
        s.dynamic = false;
        return;
    }
    float mass = rb->mass;
    if (!(mass > 0.0f && mass <= std::numeric_limits<float>::max())) {
        if (!rb->warnedMass_) {
            rb->warnedMass_ = true;
            Log::Warning("Rigidbody on '", rb->gameObject().name(), "': mass ", mass,
                         " is not positive; using 1");
        }
        mass = 1.0f;
    }
    const Vec3 pull = rb->useGravity ? gravityStep : zero;
    Vec3 queued = zero;
    if (rb->queued_) {
        queued = (rb->force_ / mass + rb->acceleration_) * dt + rb->impulse_ / mass +
                 rb->velocityChange_;
        rb->force_ = rb->acceleration_ = rb->impulse_ = rb->velocityChange_ = zero;
        rb->queued_ = false;
    }
    Vec3 v = rb->velocity + pull + queued;
    if (!Finite(v)) {
        // A broken velocity stops the body; a broken force stops it too rather than poison it.
        Vec3 base = rb->velocity;
        if (!Finite(base)) {
            if (!rb->warnedVelocity_) {
                rb->warnedVelocity_ = true;
                Log::Warning("Rigidbody on '", rb->gameObject().name(),
                             "': velocity is not finite; stopped");
            }
            base = zero;
        }
        v = base + pull + queued;
        if (!Finite(v)) v = zero;
    }
    if ((constraints & RigidbodyConstraints::FreezePosition) != 0) v *= s.lockMask;
    s.velocity = v;
    s.motion = v * dt;
    s.invMass = 1.0f / mass;
    s.dynamic = true;

    if (rb->angularVelocity != zero) {
        Vec3 w = rb->angularVelocity;
        w *= LockMask(constraints, RigidbodyConstraints::FreezeRotationX,
                      RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ);
        rb->angularVelocity = Finite(w) ? w : zero;
        const float angle = glm::length(rb->angularVelocity) * dt;
        if (angle > 0.0f) {
            t.SetRotation(glm::angleAxis(angle, glm::normalize(rb->angularVelocity)) *
                          t.rotation());
        }
    }
}

void PhysicsWorld::PrepareProxies() {
    // Written in place: after the first steps nothing is constructed or copied but the values.
    // Spheres at the top of the scene (most of what moves) are placed here, lane by lane, with
    // the same sums ShapeInWorld makes; everything else is placed by PlaceShape.
    using namespace physics::lanes;
    static_assert(offsetof(Proxy, radius) == offsetof(Proxy, centre) + sizeof(Vec3));
    const std::size_t n = colliders_.size();
    if (proxies_.size() < n) proxies_.resize(n);
    bounds_.resize(n);
    shapes_.clear();
    grid_.Begin(bounds_);
    Proxy* const proxies = proxies_.data();
    physics::Aabb* const boxes = bounds_.data();
    const BodyState* const states = bodyStates_.data();
    const F4 infinite = Splat(std::numeric_limits<float>::infinity());
    const F4 zero = Splat(0.0f);
    physics::BroadPhaseGrid::MoverSpread spread;
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Collider* c = colliders_[i];
        Proxy& p = proxies[count];
        p.collider = c;
        p.trigger = c->isTrigger;
        p.kind = c->shapeKind_;
        F4 low, high;  // the box where the step starts
        const Transform& t = c->gameObject().transform();
        const auto* sphere = c->shapeKind_ == physics::ShapeKind::Sphere
                                 ? static_cast<const SphereCollider*>(c)
                                 : nullptr;
        if (sphere != nullptr && t.parent() == nullptr && All3(Make(sphere->center) == zero)) {
            const float r = std::fabs(sphere->radius) * Max3(Abs(Make(t.localScale())));
            const F4 at = Make(t.localPosition(), r);
            // The centre, then the radius.
            std::memcpy(reinterpret_cast<char*>(&p) + offsetof(Proxy, centre), &at, sizeof at);
            low = at - Splat(r);
            high = at + Splat(r);
        } else {
            const physics::Aabb placed = PlaceShape(*c, p);
            low = Make(placed.min);
            high = Make(placed.max);
        }
        // Swept along the motion (a static collider's is zero, and leaves the box as it is).
        const int body = c->bodyIndex_;
        const F4 motion = body >= 0 ? Make(states[body].motion) : zero;
        p.body = body;
        Store3(motion, &p.motion.x);
        low = Min(low, low + motion);
        high = Max(high, high + motion);
        // An edge is finite only when both its ends are (an infinite or NaN end makes it infinite
        // or NaN); a box too large for a float to measure is refused with them.
        if (!All3(high - low < infinite)) {
            // A broken transform (NaN or infinite) would poison the grid; leave the collider out.
            if (!c->warnedBounds_) {
                c->warnedBounds_ = true;
                Log::Warning("Collider on '", c->gameObject().name(),
                             "' has a non-finite position or size; ignored");
            }
            continue;
        }
        StoreBox(low, high, &boxes[count].min.x);
        grid_.Add(count, body < 0);
        if (body >= 0) spread.Take(low, high);
        ++count;
    }
    bounds_.resize(count);  // shrinks in place: the grid keeps reading it
    grid_.Finish(spread, cellSize);
}

physics::Aabb PhysicsWorld::PlaceShape(const Collider& c, Proxy& p) {
    if (c.shapeKind_ == physics::ShapeKind::Sphere) {
        const auto& sphere = static_cast<const SphereCollider&>(c);
        const Transform& t = c.gameObject().transform();
        Vec3 centre;
        float scale = 0.0f;
        if (t.parent() == nullptr) {
            const Vec3 ls = t.localScale();
            centre = t.localPosition() + t.localRotation() * (ls * sphere.center);
            scale = std::max(std::fabs(ls.x), std::max(std::fabs(ls.y), std::fabs(ls.z)));
        } else {
            centre = t.TransformPoint(sphere.center);
            scale = c.MaxScale();
        }
        const float r = std::fabs(sphere.radius) * scale;
        p.centre = centre;
        p.radius = r;
        return {centre - Vec3(r), centre + Vec3(r)};
    }
    p.shape = static_cast<std::uint32_t>(shapes_.size());
    shapes_.push_back(c.ShapeInWorld());
    return shapes_.back().Bounds();
}

const physics::WorldShape& PhysicsWorld::ShapeOf(const Proxy& p,
                                                 physics::WorldShape& scratch) const {
    if (p.kind != physics::ShapeKind::Sphere) return shapes_[p.shape];
    scratch = physics::WorldShape::Sphere(p.centre, p.radius);
    return scratch;
}

bool PhysicsWorld::OverlapWhereStepEnds(const Proxy& a, const Proxy& b,
                                        physics::ContactPoint* contact) const {
    // Most pairs have one side standing still (a wall, a block): its shape is used as it is, and
    // a moving sphere is placed by its centre alone.
    const Vec3 zero(0.0f);
    if (a.kind == physics::ShapeKind::Sphere) {
        const Vec3 centre = a.centre + a.motion;
        if (b.kind == physics::ShapeKind::Sphere) {
            return physics::OverlapSphereSphere(centre, a.radius, b.centre + b.motion, b.radius,
                                                contact);
        }
        const physics::WorldShape& other = shapes_[b.shape];
        if (b.motion == zero) return physics::OverlapSphere(centre, a.radius, other, contact);
        return physics::OverlapSphere(centre, a.radius, other.Moved(b.motion), contact);
    }
    if (a.kind == physics::ShapeKind::Box && b.kind == physics::ShapeKind::Sphere) {
        // A box met by a moving sphere (the box came first in enable order): the sphere's test,
        // turned round, as Overlap makes it.
        const physics::WorldShape& box = shapes_[a.shape];
        const Vec3 centre = b.centre + b.motion;
        const bool hit = a.motion == zero ? physics::OverlapSphere(centre, b.radius, box, contact)
                                          : physics::OverlapSphere(centre, b.radius,
                                                                   box.Moved(a.motion), contact);
        if (hit) contact->normal = -contact->normal;
        return hit;
    }
    physics::WorldShape scratch;
    const physics::WorldShape& sa = shapes_[a.shape];
    const physics::WorldShape& sb = ShapeOf(b, scratch);
    if (a.motion == zero && b.motion == zero) return physics::Overlap(sa, sb, contact);
    if (b.motion == zero) return physics::Overlap(sa.Moved(a.motion), sb, contact);
    if (a.motion == zero) return physics::Overlap(sa, sb.Moved(b.motion), contact);
    return physics::Overlap(sa.Moved(a.motion), sb.Moved(b.motion), contact);
}

bool PhysicsWorld::SweepSphere(const Proxy& sphere, Vec3 motion, const Proxy& other, float* t,
                               Vec3* normal) const {
    if (other.kind == physics::ShapeKind::Sphere) {
        return physics::SphereCastSphere(sphere.centre, sphere.radius, motion, other.centre,
                                         other.radius, t, normal);
    }
    return physics::SphereCast(sphere.centre, sphere.radius, motion, shapes_[other.shape], t,
                               normal);
}

void PhysicsWorld::NarrowPhase() {
    contacts_.clear();
    stopped_.clear();
    for (const auto& [i, j] : pairs_) {
        const Proxy& pi = proxies_[i];
        const Proxy& pj = proxies_[j];
        if (pi.body >= 0 && pi.body == pj.body) continue;  // parts of one body never touch
        Contact c;
        c.trigger = pi.trigger || pj.trigger;
        const Vec3 relative = pi.motion - pj.motion;
        const bool iSweeps =
            pi.kind == physics::ShapeKind::Sphere && pi.body >= 0 && relative != Vec3(0.0f);
        const bool jSweeps =
            pj.kind == physics::ShapeKind::Sphere && pj.body >= 0 && relative != Vec3(0.0f);
        physics::ContactPoint end;
        if (iSweeps || jSweeps) {
            // Swept first: where the step ends may already be past (or deep inside) what it hit.
            float t = 0.0f;
            Vec3 n;
            bool hit = false;
            if (iSweeps) {
                hit = SweepSphere(pi, relative, pj, &t, &n);
            } else {
                hit = SweepSphere(pj, -relative, pi, &t, &n);
                n = -n;
            }
            if (!hit) continue;
            c.normal = n;
            if (t > 0.0f) {
                c.toi = t;
                if (!c.trigger) {
                    for (int body : {pi.body, pj.body}) {
                        if (body < 0) continue;
                        BodyState& s = bodyStates_[static_cast<std::size_t>(body)];
                        if (s.dynamic && t < s.toi) {
                            if (s.toi >= 1.0f) stopped_.push_back(static_cast<std::uint32_t>(body));
                            s.toi = t;
                            s.toiNormal = body == pi.body ? n : -n;
                        }
                    }
                }
            } else if (OverlapWhereStepEnds(pi, pj, &end)) {
                // Touching from the start: push out from where the step ends.
                c.normal = end.normal;
                c.depth = end.depth;
            }
        } else {
            if (!OverlapWhereStepEnds(pi, pj, &end)) continue;
            c.normal = end.normal;
            c.depth = end.depth;
        }
        const std::uint32_t si = pi.collider->serial_;
        const std::uint32_t sj = pj.collider->serial_;
        c.a = si < sj ? i : j;
        c.b = si < sj ? j : i;
        if (c.a != i) c.normal = -c.normal;
        c.key = (std::uint64_t{std::min(si, sj)} << 32) | std::max(si, sj);
        contacts_.push_back(c);
    }
    // A body stopped by a solid hit never reaches what lay beyond it on this step.
    std::erase_if(contacts_, [this](const Contact& c) {
        for (std::uint32_t p : {c.a, c.b}) {
            const int body = proxies_[p].body;
            if (body >= 0 && bodyStates_[static_cast<std::size_t>(body)].toi + 1e-5f < c.toi)
                return true;
        }
        return false;
    });
}

void PhysicsWorld::Resolve() {
    for (const std::uint32_t body : stopped_) {
        BodyState& s = bodyStates_[body];
        // Stop at the first hit and keep only the velocity along the surface.
        s.motion *= s.toi;
        const float into = glm::dot(s.velocity, s.toiNormal);
        if (into < 0.0f) s.velocity -= s.toiNormal * into;
        s.velocity *= s.lockMask;
    }
    for (const Contact& c : contacts_) {
        if (c.trigger || c.depth <= 0.0f) continue;
        const Proxy& pa = proxies_[c.a];
        const Proxy& pb = proxies_[c.b];
        BodyState* a = pa.body >= 0 ? &bodyStates_[static_cast<std::size_t>(pa.body)] : nullptr;
        BodyState* b = pb.body >= 0 ? &bodyStates_[static_cast<std::size_t>(pb.body)] : nullptr;
        const float ia = (a != nullptr && a->dynamic) ? a->invMass : 0.0f;
        const float ib = (b != nullptr && b->dynamic) ? b->invMass : 0.0f;
        if (ia + ib <= 0.0f) continue;
        const float share = c.depth / (ia + ib);
        if (ia > 0.0f) a->motion += c.normal * (share * ia) * a->lockMask;
        if (ib > 0.0f) b->motion -= c.normal * (share * ib) * b->lockMask;
        const Vec3 va = ia > 0.0f ? a->velocity : Vec3(0.0f);
        const Vec3 vb = ib > 0.0f ? b->velocity : Vec3(0.0f);
        const float closing = glm::dot(va - vb, c.normal);
        if (closing < 0.0f) {
            const float j = -closing / (ia + ib);
            if (ia > 0.0f) a->velocity += c.normal * (j * ia) * a->lockMask;
            if (ib > 0.0f) b->velocity -= c.normal * (j * ib) * b->lockMask;
        }
    }
    for (BodyState& s : bodyStates_) {
        if (!s.dynamic) continue;
        s.body->velocity = s.velocity;
        if (s.motion != Vec3(0.0f)) s.transform->SetPosition(s.start + s.motion);
    }
}

// ---- Contact delivery ------------------------------------------------------------------------

void PhysicsWorld::TouchingSet::Reset(std::size_t expected) {
    std::size_t size = 16;
    shift = 60;
    while (size < 2 * expected) {
        size *= 2;
        --shift;
    }
    slots.assign(size, Slot{});
    count = 0;
}

namespace {

/// Where a key's search starts in a table of 2^(64 - shift) slots.
std::size_t SlotOf(std::uint64_t key, bool trigger, int shift) {
    return static_cast<std::size_t>(((key ^ (trigger ? 1u : 0u)) * 0x9E3779B97F4A7C15ull) >> shift);
}

}  // namespace

bool PhysicsWorld::TouchingSet::Insert(std::uint64_t key, bool trigger) {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = SlotOf(key, trigger, shift);; i = (i + 1) & mask) {
        Slot& s = slots[i];
        if (s.key == 0) {
            s = {key, trigger};
            ++count;
            return true;
        }
        if (s.key == key && s.trigger == trigger) return false;
    }
}

bool PhysicsWorld::TouchingSet::Contains(std::uint64_t key, bool trigger) const {
    if (slots.empty()) return false;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = SlotOf(key, trigger, shift);; i = (i + 1) & mask) {
        const Slot& s = slots[i];
        if (s.key == 0) return false;
        if (s.key == key && s.trigger == trigger) return true;
    }
}

void PhysicsWorld::DeliverBegins() {
    // A pair touching now that was not touching at the end of the last step has begun; the
    // begun pairs are delivered sorted by key, so by collider enable order.
    touchingNext_.Reset(contacts_.size());
    begun_.clear();
    for (const Contact& c : contacts_) {
        if (!touchingNext_.Insert(c.key, c.trigger)) continue;
        if (touching_.Contains(c.key, c.trigger)) continue;
        begun_.push_back({proxies_[c.a].collider, proxies_[c.b].collider, c.trigger, c.key});
    }
    std::swap(touching_, touchingNext_);
    std::sort(begun_.begin(), begun_.end(), [](const Begun& x, const Begun& y) {
        return x.key != y.key ? x.key < y.key : x.trigger < y.trigger;
    });
    for (const Begun& c : begun_) {
        if (!StillInContact(c)) continue;
        Deliver(c.a->gameObject(), c.b->gameObject(), c);
        Deliver(c.b->gameObject(), c.a->gameObject(), c);
    }
}

bool PhysicsWorld::StillInContact(const Begun& c) const {
    return Live(c.a) && Live(c.b) && c.a->registered_ && c.b->registered_ &&
           (c.a->isTrigger || c.b->isTrigger) == c.trigger;
}

void PhysicsWorld::Deliver(GameObject& to, GameObject& other, const Begun& c) {
    // Index loop over a snapshot of the count: a callback may add components or end the contact.
    const std::size_t count = to.components().size();
    for (std::size_t k = 0; k < count && k < to.components().size(); ++k) {
        if (!StillInContact(c)) return;
        Component& target = *to.components()[k];
        if (c.trigger) {
            target.OnTriggerEnter(other);
        } else {
            target.OnCollisionEnter(other);
        }
    }
}

// ---- Queries ---------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit* hit, float maxDistance,
                           bool hitTriggers) const {
    const float len = glm::length(direction);
    if (!(len > 0.0f) || !Finite(origin) || !(maxDistance >= 0.0f)) return false;
    const Vec3 dir = direction / len;
    // An endless ray is cut at a distance no level reaches, so the parametric tests stay finite.
    const float reach = std::min(maxDistance, 1.0e6f);
    bool found = false;
    RaycastHit best;
    best.distance = reach;
    for (Collider* c : colliders_) {
        if (!Live(c) || (!hitTriggers && c->isTrigger)) continue;
        float d = 0.0f;
        Vec3 n;
        if (!physics::RayCast(origin, dir, reach, c->ShapeInWorld(), &d, &n)) continue;
        if (!found || d < best.distance) {
            found = true;
            best = {c, origin + dir * d, n, d};
        }
    }
    if (found && hit != nullptr) *hit = best;
    return found;
}

void PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out,
                                 bool hitTriggers) const {
    out.clear();
    if (!Finite(center) || !(radius >= 0.0f)) return;
    const physics::WorldShape probe = physics::WorldShape::Sphere(center, radius);
    for (Collider* c : colliders_) {
        if (!Live(c) || (!hitTriggers && c->isTrigger)) continue;
        if (physics::Overlap(probe, c->ShapeInWorld(), nullptr)) out.push_back(c);
    }
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius,
                                                   bool hitTriggers) const {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, hitTriggers);
    return out;
}

}  // namespace hf
