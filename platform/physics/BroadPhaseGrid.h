#pragma once
// The broad phase: a uniform grid kept as a hash of cells, rebuilt every step with a counting
// sort, so its cost grows with the number of proxies and the cells they cover, not with the
// square of the count. Each overlapping pair is reported once (in the cell holding the lowest
// corner of the two boxes' intersection). The buffers are kept between steps: after the first
// few steps a rebuild allocates nothing.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/CollisionGeometry.h"

namespace hf::physics {

class BroadPhaseGrid {
public:
    /// A proxy covering more cells than this is kept aside and tested against every other proxy
    /// (huge floors and walls are few).
    static constexpr std::int64_t kMaxCellsPerProxy = 1024;

    /// Replaces the proxies. Pairs of two `fixed` proxies are never reported. A `cellSize` of 0
    /// or less picks one from the sizes of the moving proxies.
    void Build(const std::vector<Aabb>& bounds, const std::vector<std::uint8_t>& fixed, float cellSize = 0.0f);

    /// Every pair (i < j) of proxies whose boxes overlap, excluding fixed-fixed pairs. Appends.
    void FindPairs(std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const;

    float cellSize() const { return cellSize_; }

private:
    struct Entry {
        std::int32_t x, y, z;
        std::uint32_t proxy;
    };
    std::uint32_t Bucket(std::int32_t x, std::int32_t y, std::int32_t z) const;
    std::int32_t Cell(float v) const;

    const std::vector<Aabb>* bounds_ = nullptr;
    const std::vector<std::uint8_t>* fixed_ = nullptr;
    float cellSize_ = 1.0f;
    float inverseCell_ = 1.0f;
    std::uint32_t mask_ = 0;
    std::vector<Entry> entries_;
    std::vector<Entry> sorted_;
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> oversized_;
};

}  // namespace hf::physics
