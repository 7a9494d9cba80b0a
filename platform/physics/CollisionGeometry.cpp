/*
 * Tests spheres, capsules and boxes for overlap, sweeps a sphere along a motion and casts rays,
 * keeping no state between calls. Round shapes reduce to distances between segments, while boxes
 * are handled along their own axes. The public functions pick a pair test by shape kind and flip
 * the normal wherever they had to swap the two sides. Sweeps and ray casts share the parametric
 * tests: the target is grown by the moving sphere's radius, so that only a point has to travel.
 */
#include "platform/physics/CollisionGeometry.h"

#include <algorithm>
#include <cmath>

namespace hf::physics {

namespace {

// Compared with squared lengths in the segment and ray tests, where it stands for a length of
// about 3.2e-4; SafeNormal squares it first, so its limit is a length of 1e-7.
constexpr float kEpsilon = 1e-7f;

float Dot(Vec3 a, Vec3 b) { return glm::dot(a, b); }

// The fallback is returned as it is, without being normalised, so callers must pass a unit vector.
Vec3 SafeNormal(Vec3 v, Vec3 fallback) {
    const float len2 = Dot(v, v);
    return len2 > kEpsilon * kEpsilon ? v / std::sqrt(len2) : fallback;
}

/// Closest points between segments p1-q1 and p2-q2 (the classic clamped solution).
void ClosestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3* c1, Vec3* c2) {
    const Vec3 d1 = q1 - p1;
    const Vec3 d2 = q2 - p2;
    const Vec3 r = p1 - p2;
    const float a = Dot(d1, d1);
    const float e = Dot(d2, d2);
    const float f = Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    // Segments of almost no length are sorted out first, because the general case divides by both
    // a and e.
    if (a <= kEpsilon && e <= kEpsilon) {
        *c1 = p1;
        *c2 = p2;
        return;
    }
    if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments have a denominator near zero and many equally close pairs; s = 0
            // picks one, and t follows from it.
            s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t makes the earlier s stale, so s is solved again for the chosen end. With
            // p1-q1 from (0,0,0) to (4,0,0) and p2-q2 from (1,1,0) to (3,3,0), s is 0 and t is
            // -0.5; t becomes 0 and s becomes 4/16 = 0.25, giving (1,0,0) and (1,1,0).
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    *c1 = p1 + d1 * s;
    *c2 = p2 + d2 * t;
}

// Projecting on the axes undoes the rotation only because they are unit length and perpendicular.
Vec3 ToLocal(const WorldShape& box, Vec3 p) {
    const Vec3 d = p - box.center;
    return {Dot(d, box.axis[0]), Dot(d, box.axis[1]), Dot(d, box.axis[2])};
}

// Rotates without adding the box centre, so it suits normals and offsets; for a position the
// caller adds the centre.
Vec3 ToWorldDirection(const WorldShape& box, Vec3 v) {
    return box.axis[0] * v.x + box.axis[1] * v.y + box.axis[2] * v.z;
}

Vec3 ClosestInBox(const WorldShape& box, Vec3 p) {
    const Vec3 local = glm::clamp(ToLocal(box, p), -box.halfExtents, box.halfExtents);
    return box.center + ToWorldDirection(box, local);
}

// Finds the closest points of the two core segments and compares their distance with the summed
// radii. Squares are compared so that a miss costs no square root, and exact touching counts as a
// hit with depth 0.
bool OverlapRoundRound(const WorldShape& a, const WorldShape& b, ContactPoint* contact) {
    Vec3 ca;
    Vec3 cb;
    ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, &ca, &cb);
    const Vec3 d = ca - cb;
    const float dist2 = Dot(d, d);
    const float reach = a.radius + b.radius;
    if (dist2 > reach * reach) return false;
    const float dist = std::sqrt(dist2);
    // Crossing cores leave no direction between them, so the line between the centres is used, and
    // up when those coincide too.
    contact->normal = SafeNormal(d, SafeNormal(a.center - b.center, kUp));
    contact->depth = reach - dist;
    return true;
}

/// A sphere (or a capsule's closest core point `c` with its radius) against a box.
bool OverlapSphereBox(Vec3 c, float r, const WorldShape& box, ContactPoint* contact) {
    if (box.aligned) {
        // Unit axes: box space is a shift, and the sums below give the same bits.
        const float lx = c.x - box.center.x, ly = c.y - box.center.y, lz = c.z - box.center.z;
        const Vec3& h = box.halfExtents;
        const float ix = h.x - std::fabs(lx), iy = h.y - std::fabs(ly), iz = h.z - std::fabs(lz);
        if (ix >= 0.0f && iy >= 0.0f && iz >= 0.0f) {
            // The strict comparisons keep the earlier axis on a tie, x before y before z, so equal
            // inputs give the same face each time.
            int axis = 0;
            float in = ix, along = lx;
            if (iy < in) axis = 1, in = iy, along = ly;
            if (iz < in) axis = 2, in = iz, along = lz;
            contact->normal = box.axis[axis] * (along < 0.0f ? -1.0f : 1.0f);
            // The centre must reach the face and then clear it by the radius. With half size 1,
            // centre x = 0.8 and r = 0.5, the depth is 0.2 + 0.5 = 0.7, which puts the centre at
            // 1.5 and the sphere's near side on the face at 1.
            contact->depth = in + r;
            return true;
        }
        const Vec3 d{c.x - (box.center.x + std::clamp(lx, -h.x, h.x)),
                     c.y - (box.center.y + std::clamp(ly, -h.y, h.y)),
                     c.z - (box.center.z + std::clamp(lz, -h.z, h.z))};
        const float dist2 = d.x * d.x + d.y * d.y + d.z * d.z;
        if (dist2 > r * r) return false;
        contact->normal = SafeNormal(d, kUp);
        contact->depth = r - std::sqrt(dist2);
        return true;
    }
    const Vec3 local = ToLocal(box, c);
    // Distance to the nearer face on each axis; a negative component means the point lies outside
    // that pair of faces.
    const Vec3 inside = box.halfExtents - glm::abs(local);
    if (inside.x >= 0.0f && inside.y >= 0.0f && inside.z >= 0.0f) {
        // The core point is inside the box: leave through the nearest face.
        int axis = 0;
        // Each comparison reads the axis chosen so far, so z is measured against the smaller of x
        // and y.
        if (inside.y < inside[axis]) axis = 1;
        if (inside.z < inside[axis]) axis = 2;
        contact->normal = box.axis[axis] * (local[axis] < 0.0f ? -1.0f : 1.0f);
        contact->depth = inside[axis] + r;
        return true;
    }
    const Vec3 q =
        box.center + ToWorldDirection(box, glm::clamp(local, -box.halfExtents, box.halfExtents));
    const Vec3 d = c - q;
    const float dist2 = Dot(d, d);
    if (dist2 > r * r) return false;
    contact->normal = SafeNormal(d, kUp);
    contact->depth = r - std::sqrt(dist2);
    return true;
}

// Reduces the round shape to one sphere on its core. The normal points from the box to the round
// shape, so a caller with the box as A must negate it.
bool OverlapRoundBox(const WorldShape& round, const WorldShape& box, ContactPoint* contact) {
    // Alternating projections between two convex sets converge on their closest points; the
    // core point found is then a sphere against the box.
    Vec3 s = ClosestOnSegment(box.center, round.p0, round.p1);
    // A core of zero length has only one point, so there is nothing to refine.
    if (round.p0 != round.p1) {
        for (int i = 0; i < 4; ++i) s = ClosestOnSegment(ClosestInBox(box, s), round.p0, round.p1);
    }
    return OverlapSphereBox(s, round.radius, box, contact);
}

// Separating axis test: two boxes are apart exactly when their projections are apart on one of the
// three face axes of either box or the nine cross products of their edges. The contact is written
// while axes are still being tried, so it means something only when the result is true.
bool OverlapBoxBox(const WorldShape& a, const WorldShape& b, ContactPoint* contact) {
    const Vec3 between = b.center - a.center;
    float best = 3.4e38f;
    Vec3 bestAxis = kUp;
    auto test = [&](Vec3 axis, float bias) {
        const float len2 = Dot(axis, axis);
        if (len2 < 1e-6f) return true;  // parallel edges: the face axes decide
        axis /= std::sqrt(len2);
        float ra = 0.0f;
        float rb = 0.0f;
        for (int k = 0; k < 3; ++k) {
            ra += std::fabs(Dot(a.axis[k], axis)) * a.halfExtents[k];
            rb += std::fabs(Dot(b.axis[k], axis)) * b.halfExtents[k];
        }
        const float dist = Dot(between, axis);
        // Projected half sizes minus the centre distance: reaches of 1 and 1 with centres 1.5
        // apart overlap by 0.5. Zero is touching and still counts as overlap.
        const float overlap = ra + rb - std::fabs(dist);
        if (overlap < 0.0f) return false;
        // The bias affects only the choice of axis; the depth stored is the unbiased overlap.
        // Against a face overlap of 0.20, an edge overlap of 0.195 scores 0.20475 and loses, while
        // 0.18 scores 0.189 and wins.
        if (overlap * bias < best) {
            best = overlap * bias;
            // A positive distance means B lies on the axis's positive side, so A has to leave the
            // other way.
            bestAxis = dist > 0.0f ? -axis : axis;
            contact->depth = overlap;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i) {
        if (!test(a.axis[i], 1.0f) || !test(b.axis[i], 1.0f)) return false;
    }
    // Edge axes only win when clearly shallower, so resting boxes push out along a face.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (!test(glm::cross(a.axis[i], b.axis[j]), 1.05f)) return false;
        }
    }
    contact->normal = bestAxis;
    return true;
}

/// First t in [0, 1] with |o + m t - c| = r; 0 when o starts inside.
bool RaySphereParam(Vec3 o, Vec3 m, Vec3 c, float r, float* t) {
    const Vec3 oc = o - c;
    const float cc = Dot(oc, oc) - r * r;
    if (cc <= 0.0f) {
        *t = 0.0f;
        return true;
    }
    const float a = Dot(m, m);
    const float b = Dot(m, oc);
    // A dot product of zero or more means the point is not approaching the centre, and since it
    // starts outside it cannot enter.
    if (a <= kEpsilon || b >= 0.0f) return false;
    const float disc = b * b - a * cc;
    if (disc < 0.0f) return false;
    // The smaller root of a t^2 + 2 b t + cc is the entry. From x = -5 with motion 10 towards a
    // unit sphere at the origin, a = 100, b = -50 and cc = 24, so t = (50 - 10) / 100 = 0.4, where
    // x = -1.
    const float hit = (-b - std::sqrt(disc)) / a;
    if (hit < 0.0f || hit > 1.0f) return false;
    *t = hit;
    return true;
}

/// First t in [0, 1] at which o + m t comes within r of the segment a-b.
bool RayCapsuleParam(Vec3 o, Vec3 m, Vec3 a, Vec3 b, float r, float* t) {
    bool found = false;
    // Starts above 1, so the first valid hit replaces it.
    float best = 2.0f;
    float candidate = 0.0f;
    if (RaySphereParam(o, m, a, r, &candidate)) {
        found = true;
        best = candidate;
    }
    // Equal ends would make dd zero in the divisions below; the one sphere already covers that
    // shape.
    if (b != a) {
        if (RaySphereParam(o, m, b, r, &candidate) && candidate < best) {
            found = true;
            best = candidate;
        }
        const Vec3 d = b - a;
        const float dd = Dot(d, d);
        const Vec3 ao = o - a;
        // Taking out the part along the axis turns the side of the capsule into a circle test,
        // solved as in RaySphereParam but for an endless cylinder.
        const Vec3 om = ao - d * (Dot(ao, d) / dd);
        const Vec3 mm = m - d * (Dot(m, d) / dd);
        const float qa = Dot(mm, mm);
        const float qb = Dot(om, mm);
        const float qc = Dot(om, om) - r * r;
        float hit = -1.0f;
        if (qc <= 0.0f) {
            hit = 0.0f;
        } else if (qa > kEpsilon && qb < 0.0f) {
            const float disc = qb * qb - qa * qc;
            if (disc >= 0.0f) hit = (-qb - std::sqrt(disc)) / qa;
        }
        if (hit >= 0.0f && hit <= 1.0f) {
            const float s = Dot(o + m * hit - a, d) / dd;
            // A hit on the endless cylinder counts only between the two ends; beyond them the end
            // spheres decide.
            if (s >= 0.0f && s <= 1.0f && hit < best) {
                found = true;
                best = hit;
            }
        }
    }
    if (found) *t = best;
    return found;
}

/// A point moving o + m t (box space) against the box rounded by r. Exact: the slab test on the
/// grown box, then the edge capsules where the entry lands outside two or three faces.
bool RayRoundedBoxParam(Vec3 o, Vec3 m, Vec3 h, float r, float* t, Vec3* localNormal) {
    const Vec3 grown = h + Vec3(r);
    float enter = 0.0f;
    float exit = 1.0f;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // Motion along a slab never crosses its faces, and dividing by it would blow up, so only
        // the start position matters.
        if (std::fabs(m[i]) < kEpsilon) {
            if (o[i] < -grown[i] || o[i] > grown[i]) return false;
            continue;
        }
        float t0 = (-grown[i] - o[i]) / m[i];
        float t1 = (grown[i] - o[i]) / m[i];
        if (t0 > t1) std::swap(t0, t1);
        // Entry is the latest crossing into any slab. With h = 1, r = 0.5, start -4 and motion 5
        // on an axis, t0 = (-1.5 + 4) / 5 = 0.5. If no slab raises it above 0, the axis stays -1:
        // the point began inside the grown box.
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    const Vec3 p = o + m * enter;
    int outside = 0;
    Vec3 corner{0.0f};
    int inAxis = 0;
    for (int i = 0; i < 3; ++i) {
        if (p[i] < -h[i] || p[i] > h[i]) {
            ++outside;
            corner[i] = p[i] < 0.0f ? -h[i] : h[i];
        } else {
            inAxis = i;
        }
    }
    // Outside at most one face, the grown box and the rounded one share the same flat surface.
    // With radius 0 they are the same box, so rounding in p must not send a ray on to the edge
    // tests.
    if (outside <= 1 || r <= 0.0f) {
        *t = enter;
        Vec3 n{0.0f};
        if (enterAxis >= 0)
            n[enterAxis] = m[enterAxis] > 0.0f ? -1.0f : 1.0f;
        else
            n = SafeNormal(p, kUp);
        *localNormal = n;
        return true;
    }
    bool found = false;
    float best = 2.0f;
    Vec3 bestEdgePoint{0.0f};
    auto edge = [&](int along) {
        Vec3 a = corner;
        Vec3 b = corner;
        a[along] = -h[along];
        b[along] = h[along];
        float hit = 0.0f;
        if (RayCapsuleParam(o, m, a, b, r, &hit) && hit < best) {
            found = true;
            best = hit;
            bestEdgePoint = ClosestOnSegment(o + m * hit, a, b);
        }
    };
    // Outside two faces leaves one edge, running along the remaining axis. Outside three leaves a
    // corner, where three edges meet and the earliest hit wins.
    if (outside == 2) {
        edge(inAxis);
    } else {
        for (int i = 0; i < 3; ++i) edge(i);
    }
    // The grown box has square corners, so a path can enter it there and still pass the rounded
    // edge.
    if (!found) return false;
    *t = best;
    *localNormal = SafeNormal(o + m * best - bestEdgePoint, kUp);
    return true;
}

}  // namespace

Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 d = b - a;
    const float dd = Dot(d, d);
    // Also protects the division when both ends coincide, as they do for a sphere's segment.
    if (dd <= kEpsilon) return a;
    return a + d * std::clamp(Dot(p - a, d) / dd, 0.0f, 1.0f);
}

WorldShape WorldShape::Sphere(Vec3 c, float r) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    // Both segment ends sit on the centre, which lets the capsule routines take a sphere
    // unchanged.
    s.center = s.p0 = s.p1 = c;
    s.radius = r;
    return s;
}

WorldShape WorldShape::Capsule(Vec3 a, Vec3 b, float r) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = (a + b) * 0.5f;
    s.p0 = a;
    s.p1 = b;
    s.radius = r;
    return s;
}

WorldShape WorldShape::Box(Vec3 c, Quat rotation, Vec3 half) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = c;
    s.axis[0] = rotation * kRight;
    s.axis[1] = rotation * kUp;
    s.axis[2] = rotation * kForward;
    // Half sizes must not be negative, or the clamps and projections would break; a mirrored scale
    // can bring in a minus sign.
    s.halfExtents = glm::abs(half);
    // The comparison is exact on purpose: OverlapSphereBox skips the projection when this is set,
    // so even a slight rotation has to clear it.
    s.aligned = s.axis[0] == kRight && s.axis[1] == kUp && s.axis[2] == kForward;
    return s;
}

Aabb WorldShape::Bounds() const {
    if (kind == ShapeKind::Box) {
        Vec3 e{0.0f};
        // Sums how far each box axis reaches along each world axis. A box with half sizes of 1,
        // turned 45 degrees about one axis, reaches about 1.414 on the other two.
        for (int k = 0; k < 3; ++k) e += glm::abs(axis[k]) * halfExtents[k];
        return {center - e, center + e};
    }
    return {glm::min(p0, p1) - Vec3(radius), glm::max(p0, p1) + Vec3(radius)};
}

// Shifts every position field whatever the kind, so callers need not know which ones a shape uses.
WorldShape WorldShape::Moved(Vec3 delta) const {
    WorldShape s = *this;
    s.center += delta;
    s.p0 += delta;
    s.p1 += delta;
    return s;
}

bool OverlapSphereSphere(Vec3 a, float ra, Vec3 b, float rb, ContactPoint* contact) {
    // OverlapRoundRound for two points: the closest points are the centres.
    const Vec3 d = a - b;
    const float dist2 = Dot(d, d);
    const float reach = ra + rb;
    if (dist2 > reach * reach) return false;
    if (contact != nullptr) {
        contact->normal = SafeNormal(d, kUp);
        contact->depth = reach - std::sqrt(dist2);
    }
    return true;
}

bool OverlapSphere(Vec3 center, float radius, const WorldShape& other, ContactPoint* contact) {
    ContactPoint scratch;
    // The pair tests write through the pointer without checking it, so a caller who passes null
    // gets a local one instead.
    ContactPoint* out = contact != nullptr ? contact : &scratch;
    switch (other.kind) {
        case ShapeKind::Sphere:
            return OverlapSphereSphere(center, radius, other.center, other.radius, out);
        case ShapeKind::Box: return OverlapSphereBox(center, radius, other, out);
        case ShapeKind::Capsule: break;
    }
    return OverlapRoundRound(WorldShape::Sphere(center, radius), other, out);
}

bool Overlap(const WorldShape& a, const WorldShape& b, ContactPoint* contact) {
    if (a.kind == ShapeKind::Sphere) return OverlapSphere(a.center, a.radius, b, contact);
    ContactPoint scratch;
    ContactPoint* out = contact != nullptr ? contact : &scratch;
    if (b.kind == ShapeKind::Sphere && a.kind == ShapeKind::Box) {
        if (!OverlapSphereBox(b.center, b.radius, a, out)) return false;
        // The test ran with the sphere as A, so the normal is turned to point from b towards a
        // again.
        out->normal = -out->normal;
        return true;
    }
    // With spheres as a handled above, the round cases left for a are capsules.
    if (a.IsRound() && b.IsRound()) return OverlapRoundRound(a, b, out);
    if (a.IsRound()) return OverlapRoundBox(a, b, out);
    if (b.IsRound()) {
        if (!OverlapRoundBox(b, a, out)) return false;
        out->normal = -out->normal;
        return true;
    }
    return OverlapBoxBox(a, b, out);
}

bool SphereCast(Vec3 center, float radius, Vec3 motion, const WorldShape& other, float* t,
                Vec3* normal) {
    if (other.kind == ShapeKind::Sphere)
        return SphereCastSphere(center, radius, motion, other.center, other.radius, t, normal);
    ContactPoint start;
    // Checked before the sweep because a shape touched from the start needs its push-out
    // direction, which a hit time of 0 alone cannot give.
    if (OverlapSphere(center, radius, other, &start)) {
        *t = 0.0f;
        *normal = start.normal;
        return true;
    }
    if (other.IsRound()) {
        float hit = 0.0f;
        // Adding the two radii lets the sphere's centre travel as a point against one thicker
        // capsule.
        if (!RayCapsuleParam(center, motion, other.p0, other.p1, radius + other.radius, &hit))
            return false;
        const Vec3 p = center + motion * hit;
        *t = hit;
        *normal = SafeNormal(p - ClosestOnSegment(p, other.p0, other.p1), -SafeNormal(motion, kUp));
        return true;
    }
    const Vec3 o = ToLocal(other, center);
    // Motion is a direction, so it is projected without subtracting the box centre as ToLocal does
    // for the position.
    const Vec3 m{Dot(motion, other.axis[0]), Dot(motion, other.axis[1]),
                 Dot(motion, other.axis[2])};
    Vec3 localNormal;
    if (!RayRoundedBoxParam(o, m, other.halfExtents, radius, t, &localNormal)) return false;
    *normal = ToWorldDirection(other, localNormal);
    return true;
}

bool SphereCastSphere(Vec3 center, float radius, Vec3 motion, Vec3 other, float otherRadius,
                      float* t, Vec3* normal) {
    // The round case above for a capsule whose ends meet: the same sums.
    ContactPoint start;
    if (OverlapSphereSphere(center, radius, other, otherRadius, &start)) {
        *t = 0.0f;
        *normal = start.normal;
        return true;
    }
    float hit = 0.0f;
    if (!RaySphereParam(center, motion, other, radius + otherRadius, &hit)) return false;
    const Vec3 p = center + motion * hit;
    *t = hit;
    *normal = SafeNormal(p - other, -SafeNormal(motion, kUp));
    return true;
}

bool RayCast(Vec3 origin, Vec3 direction, float maxDistance, const WorldShape& shape,
             float* distance, Vec3* normal) {
    // Written as a negation so that NaN is refused together with negative distances.
    if (!(maxDistance >= 0.0f)) return false;
    // The tests return a fraction of this vector, and scaling it back gives the distance: with
    // maxDistance 20, t = 0.25 is 5. That holds only for a unit direction and a finite
    // maxDistance.
    const Vec3 m = direction * maxDistance;
    float t = 0.0f;
    if (shape.IsRound()) {
        if (!RayCapsuleParam(origin, m, shape.p0, shape.p1, shape.radius, &t)) return false;
        const Vec3 p = origin + m * t;
        *normal = SafeNormal(p - ClosestOnSegment(p, shape.p0, shape.p1), -direction);
    } else {
        const Vec3 o = ToLocal(shape, origin);
        const Vec3 lm{Dot(m, shape.axis[0]), Dot(m, shape.axis[1]), Dot(m, shape.axis[2])};
        Vec3 localNormal;
        if (!RayRoundedBoxParam(o, lm, shape.halfExtents, 0.0f, &t, &localNormal)) return false;
        *normal = ToWorldDirection(shape, localNormal);
    }
    *distance = t * maxDistance;
    return true;
}

}  // namespace hf::physics
