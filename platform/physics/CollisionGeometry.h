#pragma once
// World-space collision shapes and the exact tests between them: overlap with a push-out normal,
// the time of impact of a moving sphere, and ray casts. Pure functions on plain values, so the
// physics world, the ray queries and the tests share one implementation.

#include "platform/core/Math.h"

namespace hf::physics {

enum class ShapeKind : unsigned char { Sphere, Box, Capsule };

/// An axis-aligned bounding box.
struct Aabb {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    /// This box grown to also cover itself moved by `motion`.
    Aabb Swept(Vec3 motion) const {
        return {glm::min(min, min + motion), glm::max(max, max + motion)};
    }
};

/// A collider's shape placed in the world. Spheres and capsules are a segment with a radius
/// (a sphere's segment has zero length); a box is a centre, three unit axes and half sizes.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    /// A box whose axes are the world's (most boxes): box space is then a shift.
    bool aligned = true;
    Vec3 center{0.0f};
    Vec3 axis[3] = {kRight, kUp, kForward};
    Vec3 halfExtents{0.0f};
    Vec3 p0{0.0f};
    Vec3 p1{0.0f};
    float radius = 0.0f;

    static WorldShape Sphere(Vec3 center, float radius);
    static WorldShape Capsule(Vec3 a, Vec3 b, float radius);
    static WorldShape Box(Vec3 center, Quat rotation, Vec3 halfExtents);

    Aabb Bounds() const;
    WorldShape Moved(Vec3 delta) const;
    bool IsRound() const { return kind != ShapeKind::Box; }
};

/// How two overlapping shapes touch: `normal` points from B towards A (the way to move A out)
/// and `depth` is how far A must move along it to separate.
struct ContactPoint {
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float depth = 0.0f;
};

/// True when the shapes overlap or touch; fills the push-out for A.
bool Overlap(const WorldShape& a, const WorldShape& b, ContactPoint* contact);

/// Overlap with a sphere as A, given by its centre and radius (no shape to build).
bool OverlapSphere(Vec3 center, float radius, const WorldShape& other, ContactPoint* contact);
/// Overlap of two spheres.
bool OverlapSphereSphere(Vec3 a, float radiusA, Vec3 b, float radiusB, ContactPoint* contact);

/// The first fraction t in [0, 1] at which a sphere (`center`, `radius`) moved by `motion`
/// touches `other` (0 when it starts touching). `normal` is the push-out at that moment (from
/// other towards the sphere). False when the whole motion stays clear. SphereCastSphere is the
/// same against a sphere.
bool SphereCast(Vec3 center, float radius, Vec3 motion, const WorldShape& other, float* t,
                Vec3* normal);
bool SphereCastSphere(Vec3 center, float radius, Vec3 motion, Vec3 other, float otherRadius,
                      float* t, Vec3* normal);

/// The first distance along a unit `direction`, at most `maxDistance`, where the ray enters
/// `shape`; a ray starting inside hits at distance 0.
bool RayCast(Vec3 origin, Vec3 direction, float maxDistance, const WorldShape& shape,
             float* distance, Vec3* normal);

/// Closest point to `p` on the segment a-b.
Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b);

}  // namespace hf::physics
