/*
 * Turns a start and a list of points into a curve that can be sampled at even speed. Build sorts
 * the points into nodes the curve passes through and, for Bezier, control points that only bend
 * it, then calls Measure, which walks the curve in small steps and records the running length.
 * PointAt looks up a fraction of that length in the table and hands the matching segment and local
 * parameter to Evaluate. The table and resolution_ must therefore come from the same nodes:
 * changing one without measuring again misplaces every lookup.
 */
#include "platform/tween/PathCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace hf {

namespace {

/// The start counts as the first point when it is this close (a millimetre).
constexpr float kSamePoint = 1e-3f;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Gives p1 at u = 0 and p2 at u = 1; p0 and p3 only set the slopes there. The slope at p1 is (p2 -
// p0) / 2, which the neighbouring segment shares, so the joint has no corner.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

Vec3 Bezier(Vec3 p0, Vec3 c0, Vec3 c1, Vec3 p1, float u) {
    const float v = 1.0f - u;
    return v * v * v * p0 + 3.0f * v * v * u * c0 + 3.0f * v * u * u * c1 + u * u * u * p1;
}

}  // namespace

PathCurve PathCurve::Build(PathType type, Vec3 start, const std::vector<Vec3>& points,
                           int resolution) {
    PathCurve curve;
    curve.type_ = type;
    std::vector<Vec3> clean;
    clean.reserve(points.size());
    for (Vec3 p : points) {
        // A single NaN would spread through the running total into every later length.
        if (Finite(p)) clean.push_back(p);
    }
    if (clean.size() != points.size()) {
        Log::Warning("Tween path: ", points.size() - clean.size(), " point(s) not finite, skipped");
    }
    // Tested after the filter, so six points with one dropped leave five and fall back too; the
    // former control points then become waypoints.
    if (type == PathType::CubicBezier && clean.size() % 3 != 0) {
        Log::Warning("Tween path: a cubic Bezier path needs its points in threes (got ",
                     clean.size(), "); drawn as Catmull-Rom");
        curve.type_ = PathType::CatmullRom;
    }

    curve.nodes_.push_back(start);
    if (curve.type_ == PathType::CubicBezier) {
        // Each three are two controls and an end node, so segment s owns controls_[2s] and
        // controls_[2s + 1].
        for (std::size_t i = 0; i + 2 < clean.size(); i += 3) {
            curve.controls_.push_back(clean[i]);
            curve.controls_.push_back(clean[i + 1]);
            curve.nodes_.push_back(clean[i + 2]);
        }
    } else {
        std::size_t first = 0;
        // A start on the first point is that point: it is numbered 0, not reported twice.
        if (!clean.empty() && glm::length(clean[0] - start) <= kSamePoint) {
            curve.nodes_[0] = clean[0];
            first = 1;
        }
        for (std::size_t i = first; i < clean.size(); ++i) curve.nodes_.push_back(clean[i]);
    }
    // A straight segment is measured exactly by one step. The lower bound of 1 also keeps the
    // divisions by the resolution valid.
    curve.Measure(curve.type_ == PathType::Linear ? 1 : std::clamp(resolution, 1, 100));
    return curve;
}

void PathCurve::Measure(int resolution) {
    resolution_ = resolution;
    const int segments = waypointCount() - 1;
    sampleLength_.assign(
        static_cast<std::size_t>(segments) * static_cast<std::size_t>(resolution) + 1, 0.0f);
    nodeFractions_.assign(nodes_.size(), 0.0f);
    float total = 0.0f;
    Vec3 previous = nodes_[0];
    std::size_t sample = 0;
    for (int s = 0; s < segments; ++s) {
        for (int k = 1; k <= resolution; ++k) {
            const Vec3 p = Evaluate(s, static_cast<float>(k) / static_cast<float>(resolution));
            total += glm::length(p - previous);
            previous = p;
            // Step k of segment s lands at index s * resolution + k; index 0 stays 0 for the
            // start.
            sampleLength_[++sample] = total;
        }
        nodeFractions_[static_cast<std::size_t>(s) + 1] = total;
    }
    length_ = total;
    for (std::size_t i = 0; i < nodeFractions_.size(); ++i) {
        // A path of no length still passes its waypoints in order, evenly in time.
        nodeFractions_[i] = total > 0.0f   ? nodeFractions_[i] / total
                            : segments > 0 ? static_cast<float>(i) / static_cast<float>(segments)
                                           : 0.0f;
    }
    // Matters for a lone start node, whose fraction would otherwise be 0.
    nodeFractions_.back() = 1.0f;
}

// Needs segment between 0 and waypointCount() - 2, since the node after it is read unchecked.
Vec3 PathCurve::Evaluate(int segment, float u) const {
    const int last = waypointCount() - 1;
    const auto at = [this](int i) { return nodes_[static_cast<std::size_t>(i)]; };
    const Vec3 p1 = at(segment);
    const Vec3 p2 = at(segment + 1);
    switch (type_) {
        case PathType::Linear: return p1 + (p2 - p1) * u;
        case PathType::CatmullRom: {
            // The ends continue straight on (mirrored neighbours), so the curve does not hook.
            const Vec3 p0 = segment > 0 ? at(segment - 1) : 2.0f * p1 - p2;
            const Vec3 p3 = segment + 2 <= last ? at(segment + 2) : 2.0f * p2 - p1;
            return CatmullRom(p0, p1, p2, p3, u);
        }
        case PathType::CubicBezier:
            return Bezier(p1, controls_[2 * static_cast<std::size_t>(segment)],
                          controls_[2 * static_cast<std::size_t>(segment) + 1], p2, u);
    }
    return p1;
}

Vec3 PathCurve::PointAt(float fraction) const {
    const int segments = waypointCount() - 1;
    // With no segment the table has one entry, and the search below would have no sample before
    // it.
    if (segments <= 0) return nodes_[0];
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    // Comes before the zero-length test so that such a path still finishes on its last node.
    if (fraction >= 1.0f) return nodes_.back();
    if (length_ <= 0.0f) return nodes_[0];
    const float distance = fraction * length_;
    // First sample at or past the distance; the answer lies between it and the one before.
    const auto it = std::lower_bound(sampleLength_.begin() + 1, sampleLength_.end(), distance);
    const auto index = static_cast<int>(std::min<std::ptrdiff_t>(
        it - sampleLength_.begin(), static_cast<std::ptrdiff_t>(sampleLength_.size()) - 1));
    const float before = sampleLength_[static_cast<std::size_t>(index - 1)];
    const float after = sampleLength_[static_cast<std::size_t>(index)];
    // The two are equal when the first step has no length and the distance is 0; this avoids
    // dividing by zero.
    const float within = after > before ? (distance - before) / (after - before) : 0.0f;
    // Undoes the table's numbering: at resolution 10, index 13 gives segment 1 and k = 2, so u
    // lies between 0.2 and 0.3.
    const int segment = (index - 1) / resolution_;
    const int k = (index - 1) % resolution_;
    const float u = (static_cast<float>(k) + within) / static_cast<float>(resolution_);
    return Evaluate(segment, u);
}

}  // namespace hf
