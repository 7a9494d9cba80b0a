#pragma once
// The broad phase, in two parts. Fixed proxies (static colliders) live in their own grid, kept
// between steps and rebuilt only when one of their boxes changes, so big walls that cover many
// cells cost nothing per step. Moving proxies are put in one cell each, by the centre of their
// box, with the cell at least as large as the boxes; two moving boxes can then only overlap when
// their cells are neighbours, and half of the 26 neighbours plus the own cell find each pair
// once. Moving boxes far larger than the rest (few) are set aside and checked against every
// other proxy. The cost grows with the number of proxies, not with its square; the buffers are
// kept, so after the first few steps a build allocates nothing.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/CollisionGeometry.h"

namespace hf::physics {

class BroadPhaseGrid {
public:
    /// A fixed proxy covering more cells than this is kept aside and tested against every
    /// moving proxy (huge floors are few).
    static constexpr std::int64_t kMaxCellsPerProxy = 1024;

    /// Replaces the proxies. Pairs of two `fixed` proxies are never reported. A `cellSize` of 0
    /// or less picks one from the sizes of the moving proxies. Keeps the fixed grid when the
    /// fixed boxes are the same as in the last build.
    void Build(const std::vector<Aabb>& bounds, const std::vector<std::uint8_t>& fixed, float cellSize = 0.0f);

    /// Every pair (i < j) of proxies whose boxes overlap, excluding fixed-fixed pairs. Appends.
    void FindPairs(std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const;

    /// The cell edge of the moving proxies' grid.
    float cellSize() const { return cellSize_; }
    /// How many times the fixed grid has been built (it is rebuilt only when fixed boxes change).
    std::uint64_t fixedBuilds() const { return fixedBuilds_; }

private:
    struct Entry {
        std::int32_t x, y, z;
        std::uint32_t proxy;
    };
    struct FixedCell {
        std::int32_t x, y, z;
        std::uint32_t begin, end;  // range in fixedIds_
    };

    void BuildFixed();
    void QueryFixed(std::uint32_t proxy, std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const;
    const FixedCell* FindFixedCell(std::int32_t x, std::int32_t y, std::int32_t z) const;
    std::uint32_t Bucket(std::int32_t x, std::int32_t y, std::int32_t z) const;

    const std::vector<Aabb>* bounds_ = nullptr;

    // Moving proxies: one entry each, counting-sorted into hash buckets by cell.
    float cellSize_ = 1.0f;
    float inverseCell_ = 1.0f;
    std::uint32_t mask_ = 0;
    std::vector<std::uint32_t> moving_;
    std::vector<Entry> sorted_;
    std::vector<Entry> sortedScratch_;
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> bucketOf_;
    std::vector<std::uint32_t> oversized_;

    // Fixed proxies, by their index among the fixed ones (stable while the boxes are unchanged).
    std::vector<Aabb> fixedBounds_;
    std::vector<std::uint32_t> fixedProxy_;  // proxy index of each fixed one, refreshed every build
    std::vector<Aabb> fixedScratch_;
    float fixedCell_ = 1.0f;
    float fixedInverse_ = 1.0f;
    std::uint32_t fixedMask_ = 0;
    std::vector<FixedCell> fixedCells_;
    std::vector<std::uint32_t> fixedTable_;  // open addressing: index into fixedCells_ + 1, 0 empty
    std::vector<std::uint32_t> fixedIds_;
    std::vector<std::uint32_t> fixedHuge_;
    mutable std::vector<std::uint32_t> fixedStamp_;  // the query that last saw each fixed box
    mutable std::uint32_t queryStamp_ = 0;
    std::uint64_t fixedBuilds_ = 0;
};

}  // namespace hf::physics
