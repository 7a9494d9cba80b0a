#pragma once
// A path through 3D points, measured so a tween can move along it at an even speed: built
// once, then sampled by the fraction of its length. Part of the tween facility.

#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace hf {

class PathCurve {
public:
    PathCurve() = default;

    /// The path from `start` through `points`. Its waypoints are the start (unless it lies on
    /// the first point) and then every point; for cubic Bezier paths the segment ends only.
    /// Points that are not finite are dropped with one log line.
    static PathCurve Build(PathType type, Vec3 start, const std::vector<Vec3>& points,
                           int resolution);

    /// The position at `fraction` (0 to 1) of the length.
    Vec3 PointAt(float fraction) const;

    int waypointCount() const { return static_cast<int>(nodes_.size()); }
    Vec3 Waypoint(int index) const { return nodes_[static_cast<std::size_t>(index)]; }
    /// How far along the length waypoint `index` lies, 0 to 1, rising with the index.
    float WaypointFraction(int index) const {
        return nodeFractions_[static_cast<std::size_t>(index)];
    }
    float length() const { return length_; }
    PathType type() const { return type_; }

private:
    Vec3 Evaluate(int segment, float u) const;
    void Measure(int resolution);

    PathType type_ = PathType::Linear;
    std::vector<Vec3> nodes_;
    /// Cubic Bezier only: two control points per segment.
    std::vector<Vec3> controls_;
    /// Per sample (resolution per segment, plus the end): curve parameter and distance so far.
    std::vector<float> sampleLength_;
    int resolution_ = 1;
    std::vector<float> nodeFractions_;
    float length_ = 0.0f;
};

}  // namespace hf
