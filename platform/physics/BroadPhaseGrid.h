#pragma once
// The broad phase, in two parts.
// Moving proxies: each is kept with a box a little larger than its own (its kept box), and goes
// in one cell, the one holding that box's lowest corner, with the cell at least as large as the
// kept boxes, so two kept boxes can only overlap when their cells are neighbours. The pairs of
// kept boxes that overlap are kept from build to build: a build checks each mover against its
// kept box, and only the movers that have left theirs get a new one and have their pairs
// searched again. Each build then reports the kept pairs whose own boxes overlap.
// The movers are sorted by a cell key (z, y, x; x fastest), which makes each row of three
// neighbouring cells one run of the sorted list; walking the list in order, a cursor per
// neighbouring row only ever moves forward, so the search needs no lookups. The cell size (in
// steps of an eighth power of two) and the cells' origin are kept from build to build while the
// movers fit them, so a mover that stays in its cell keeps its key and its place in the order:
// only the few that changed cells are sorted and merged back.
// Moving boxes far larger than the rest (few) are set aside and checked against every mover.
// Fixed proxies (static colliders) live in a dense grid of their own, kept between builds and
// rebuilt only when one of their boxes changes (or the movers outgrow it). Each fixed box is
// entered grown towards its low side by a margin larger than the kept boxes, so a mover looks at
// one cell only, the one holding its lowest corner: movers away from the walls never see them.
// The cost grows with the number of proxies, not with its square; the buffers are kept, so after
// the first few builds a build allocates nothing.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/physics/CollisionGeometry.h"
#include "platform/physics/Lanes.h"

namespace hf::physics {

class BroadPhaseGrid {
public:
    /// A fixed proxy covering more fixed cells than this is kept aside and tested against every
    /// moving proxy (huge floors are few).
    static constexpr std::int64_t kMaxCellsPerProxy = 1024;

    /// Replaces the proxies. Pairs of two `fixed` proxies are never reported. A `cellSize` of 0
    /// or less picks one from the sizes of the moving proxies; movers larger than the cell are
    /// checked against every other mover. Keeps the fixed grid when the fixed boxes are the same
    /// as in the last build.
    void Build(const std::vector<Aabb>& bounds, const std::vector<std::uint8_t>& fixed,
               float cellSize = 0.0f);

    /// Build in three calls, for a caller that makes the boxes one at a time: Begin with the
    /// list the boxes are written to, Add each proxy once its box is written (in index order),
    /// then Finish, which reads the boxes. The list must hold them, unmoved, until the pairs have
    /// been found.
    void Begin(const std::vector<Aabb>& bounds);
    void Add(std::uint32_t index, bool fixed) { (fixed ? fixedIds_ : movingAll_).push_back(index); }
    void Finish(float cellSize = 0.0f);

    /// The movers' sizes and the spread of their lowest corners, for a caller that has each
    /// mover's box in hand as it writes it: kept in a local, it costs the caller's loop a few
    /// register operations and spares Finish a pass over the boxes.
    struct MoverSpread {
        lanes::F4 lowest = lanes::Splat(std::numeric_limits<float>::infinity());
        lanes::F4 highest = lanes::Splat(-std::numeric_limits<float>::infinity());
        double extentSum = 0.0;  // of the movers' largest edges, in proxy order
        float largest = 0.0f;
        void Take(lanes::F4 low, lanes::F4 high) {
            const float e = lanes::Max3(high - low);  // as Extent
            extentSum += e;
            largest = std::max(largest, e);
            lowest = lanes::Min(lowest, low);
            highest = lanes::Max(highest, low);
        }
    };
    /// Finish with the spread of every mover Added, in the order they were Added.
    void Finish(const MoverSpread& spread, float cellSize = 0.0f);

    /// Every pair of proxies whose boxes overlap, excluding fixed-fixed pairs, each once as
    /// (lower index, higher index). The order depends on the builds so far, the same for the same
    /// builds. Appends.
    void FindPairs(std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const;

    /// The cell edge of the moving proxies' grid.
    float cellSize() const { return static_cast<float>(cellSize_); }
    /// How many times the fixed grid has been built (it is rebuilt only when fixed boxes change).
    std::uint64_t fixedBuilds() const { return fixedBuilds_; }

private:
    /// The longest edge of a box (rounded to float: the cell has a margin far above that).
    static float Extent(const Aabb& b) {
        return std::max(b.max.x - b.min.x, std::max(b.max.y - b.min.y, b.max.z - b.min.z));
    }

    /// A moving proxy in sorted order: its cell key, its kept box and its index in the movers
    /// (which orders movers in one cell).
    struct Mover {
        std::uint64_t key;
        float minX, minY, minZ, maxX, maxY, maxZ;
        std::uint32_t mover;
        bool operator<(const Mover& o) const {
            return key != o.key ? key < o.key : mover < o.mover;
        }
    };
    /// Two movers (by their index in the movers) whose kept boxes overlap, or a mover and a fixed
    /// proxy (by its index in fixedIds_, with kFixedBit set).
    struct Candidate {
        std::uint32_t a;
        std::uint32_t b;
    };
    static constexpr std::uint32_t kFixedBit = 0x80000000u;

    void RefreshMovers(bool everyone);
    void SearchAll();
    void SearchEscaped();
    void FixedCandidates(const Mover& m);
    static double CellStep(double size);
    std::uint64_t KeyOf(const Aabb& box) const;
    void BuildFixed();
    void QueryFixed(const Aabb& box, std::uint32_t proxy,
                    std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const;
    void FixedCellRange(float lo, float hi, int axis, std::int32_t* c0, std::int32_t* c1) const;

    const std::vector<Aabb>* bounds_ = nullptr;

    // Moving proxies.
    double cellSize_ = 1.0;
    std::vector<std::uint32_t> movingAll_;  // proxy index of every moving proxy
    std::vector<std::uint32_t> movingIds_;  // movingAll_ without the oversized, when there are any
    const std::vector<std::uint32_t>* movers_ = &movingAll_;  // the movers in cells: one of the two
    double keyOrigin_[3] = {0.0, 0.0, 0.0};  // the cell keys count cells of cellSize_ from here
    double keyInverseCell_ = 1.0;
    double keyFitCell_ = 0.0;  // the cell the movers needed when the keys were laid out
    double keyCell_ = 0.0;     // the same for this build: the kept boxes fit it
    bool keysValid_ = false;
    std::vector<Mover> moved_;               // movers that changed cells, while sorting
    std::vector<Mover> sorted_;              // sorted by key; kept as the next build's start
    std::vector<std::uint64_t> sortedKeys_;  // the keys of sorted_, then keys above them all
    std::vector<std::uint8_t> escaped_;      // per mover: it left its kept box in this build
    std::size_t escapedCount_ = 0;
    std::vector<Candidate> candidates_;     // every pair of overlapping kept boxes
    bool candidatesValid_ = false;          // false when the next build must search every mover
    std::vector<std::uint32_t> oversized_;  // proxy indices of movers larger than a cell

    // Fixed proxies.
    std::vector<std::uint32_t> fixedIds_;  // proxy index of each fixed proxy, in proxy order
    std::vector<Aabb> fixedBounds_;        // their boxes as of the fixed grid's build
    std::vector<Aabb> fixedBoundsScratch_;
    std::vector<double> sizeScratch_;
    double fixedMargin_ = 0.0;  // how far fixed boxes are grown towards their low side
    Vec3 fixedOrigin_{0.0f};
    Vec3 fixedTop_{0.0f};
    float fixedInverseCell_ = 1.0f;
    std::int32_t fixedDims_[3] = {0, 0, 0};
    float fixedLastCell_[3] = {0.0f, 0.0f,
                               0.0f};  // fixedDims_ - 1, as the clamp of a cell coordinate
    std::size_t fixedCellsPerRow_ = 0;
    std::size_t fixedRowsPerLayer_ = 0;
    std::vector<std::uint32_t> fixedStarts_;     // per fixed cell, range in fixedEntries_
    std::vector<std::uint32_t> fixedEntries_;    // indices into fixedIds_
    std::vector<std::int32_t> fixedMinCell_;     // per fixed proxy: its lowest cell, x y z
    std::vector<std::uint32_t> fixedOversized_;  // indices into fixedIds_
    std::uint64_t fixedBuilds_ = 0;
};

}  // namespace hf::physics
