#include "platform/physics/BroadPhaseGrid.h"

#include <algorithm>
#include <cmath>

namespace hf::physics {

namespace {

std::int32_t CellOf(float v, float inverse) {
    // Clamped so a stray far-away proxy cannot overflow the integer cell.
    const float c = std::floor(v * inverse);
    return static_cast<std::int32_t>(std::clamp(c, -1.0e9f, 1.0e9f));
}

std::uint32_t Hash(std::int32_t x, std::int32_t y, std::int32_t z) {
    const std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                            static_cast<std::uint32_t>(z) * 83492791u;
    return h ^ (h >> 15);
}

float LargestEdge(const Aabb& b) {
    const Vec3 e = b.max - b.min;
    return std::max(e.x, std::max(e.y, e.z));
}

bool SameBox(const Aabb& a, const Aabb& b) {
    return a.min.x == b.min.x && a.min.y == b.min.y && a.min.z == b.min.z && a.max.x == b.max.x &&
           a.max.y == b.max.y && a.max.z == b.max.z;
}

void Emit(std::uint32_t a, std::uint32_t b, std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) {
    out.emplace_back(std::min(a, b), std::max(a, b));
}

/// Half of the 26 neighbour offsets: for two neighbouring cells exactly one sees the other.
struct Offset {
    std::int32_t x, y, z;
};
constexpr Offset kForward[13] = {{1, 0, 0},  {-1, 1, 0}, {0, 1, 0},  {1, 1, 0},  {-1, -1, 1}, {0, -1, 1}, {1, -1, 1},
                                 {-1, 0, 1}, {0, 0, 1},  {1, 0, 1},  {-1, 1, 1}, {0, 1, 1},   {1, 1, 1}};

}  // namespace

std::uint32_t BroadPhaseGrid::Bucket(std::int32_t x, std::int32_t y, std::int32_t z) const {
    return Hash(x, y, z) & mask_;
}

void BroadPhaseGrid::Build(const std::vector<Aabb>& bounds, const std::vector<std::uint8_t>& fixed, float cellSize) {
    bounds_ = &bounds;
    moving_.clear();
    fixedScratch_.clear();
    fixedProxy_.clear();
    for (std::uint32_t i = 0; i < bounds.size(); ++i) {
        if (fixed[i]) {
            fixedScratch_.push_back(bounds[i]);
            fixedProxy_.push_back(i);
        } else {
            moving_.push_back(i);
        }
    }

    if (!(cellSize > 0.0f)) {
        // Twice the mean size of what moves, or the largest if that is smaller: the few boxes
        // bigger than the cell are checked one by one instead.
        double sum = 0.0;
        float largest = 0.0f;
        for (std::uint32_t p : moving_) {
            const float e = LargestEdge(bounds[p]);
            sum += static_cast<double>(e);
            largest = std::max(largest, e);
        }
        const float twiceMean = moving_.empty() ? 4.0f : static_cast<float>(2.0 * sum / static_cast<double>(moving_.size()));
        cellSize = moving_.empty() ? 4.0f : std::min(largest, twiceMean);
        cellSize = std::clamp(cellSize, 0.05f, 256.0f);
    }
    cellSize_ = cellSize;
    inverseCell_ = 1.0f / cellSize;

    const bool fixedSame = fixedScratch_.size() == fixedBounds_.size() &&
                           std::equal(fixedScratch_.begin(), fixedScratch_.end(), fixedBounds_.begin(), SameBox);
    if (!fixedSame || fixedBuilds_ == 0) {
        fixedBounds_.swap(fixedScratch_);
        BuildFixed();
    }

    // One entry per moving proxy, by the cell of its centre.
    oversized_.clear();
    std::uint32_t count = 0;
    for (std::uint32_t p : moving_) {
        if (!(LargestEdge(bounds[p]) <= cellSize_)) {
            oversized_.push_back(p);
            continue;
        }
        ++count;
    }
    std::uint32_t tableSize = 64;
    while (tableSize < count * 2) tableSize *= 2;
    mask_ = tableSize - 1;
    starts_.assign(tableSize + 1, 0);
    bucketOf_.clear();
    sorted_.resize(count);
    // Scatter with a moving cursor per bucket; entries keep their proxy order inside a bucket.
    std::size_t k = 0;
    std::size_t o = 0;
    for (std::uint32_t p : moving_) {
        if (o < oversized_.size() && oversized_[o] == p) {
            ++o;
            continue;
        }
        const Vec3 c = (bounds[p].min + bounds[p].max) * 0.5f;
        Entry e{CellOf(c.x, inverseCell_), CellOf(c.y, inverseCell_), CellOf(c.z, inverseCell_), p};
        const std::uint32_t b = Bucket(e.x, e.y, e.z);
        bucketOf_.push_back(b);
        ++starts_[b + 1];
        sorted_[k++] = e;
    }
    for (std::uint32_t i = 0; i < tableSize; ++i) starts_[i + 1] += starts_[i];
    // sorted_ holds the entries in proxy order so far; place them by bucket through a copy in
    // the cursor array's wake.
    std::vector<Entry>& scratch = sortedScratch_;
    scratch.assign(sorted_.begin(), sorted_.end());
    for (std::size_t i = 0; i < scratch.size(); ++i) sorted_[starts_[bucketOf_[i]]++] = scratch[i];
    // The cursors now sit at each bucket's end, which is the next bucket's start: shift back.
    for (std::uint32_t i = tableSize; i > 0; --i) starts_[i] = starts_[i - 1];
    starts_[0] = 0;
}

void BroadPhaseGrid::BuildFixed() {
    ++fixedBuilds_;
    fixedCells_.clear();
    fixedIds_.clear();
    fixedHuge_.clear();
    fixedTable_.clear();
    fixedMask_ = 0;
    const std::size_t n = fixedBounds_.size();
    fixedStamp_.assign(n, 0);
    queryStamp_ = 0;
    // Cells about the size of a typical fixed box, and never smaller than the moving cells.
    std::vector<float> edges;
    edges.reserve(n);
    for (const Aabb& b : fixedBounds_) edges.push_back(LargestEdge(b));
    float cell = cellSize_;
    if (!edges.empty()) {
        std::nth_element(edges.begin(), edges.begin() + static_cast<std::ptrdiff_t>(n / 2), edges.end());
        const float median = edges[n / 2];
        if (median > cell) cell = median;
    }
    fixedCell_ = std::clamp(cell, 0.05f, 256.0f);
    fixedInverse_ = 1.0f / fixedCell_;

    std::vector<Entry> entries;
    for (std::uint32_t i = 0; i < n; ++i) {
        const Aabb& b = fixedBounds_[i];
        const std::int32_t x0 = CellOf(b.min.x, fixedInverse_), x1 = CellOf(b.max.x, fixedInverse_);
        const std::int32_t y0 = CellOf(b.min.y, fixedInverse_), y1 = CellOf(b.max.y, fixedInverse_);
        const std::int32_t z0 = CellOf(b.min.z, fixedInverse_), z1 = CellOf(b.max.z, fixedInverse_);
        const std::int64_t cells = (std::int64_t{x1} - x0 + 1) * (std::int64_t{y1} - y0 + 1) * (std::int64_t{z1} - z0 + 1);
        if (!(cells > 0 && cells <= kMaxCellsPerProxy)) {
            fixedHuge_.push_back(i);
            continue;
        }
        for (std::int32_t z = z0; z <= z1; ++z) {
            for (std::int32_t y = y0; y <= y1; ++y) {
                for (std::int32_t x = x0; x <= x1; ++x) entries.push_back({x, y, z, i});
            }
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.z != b.z) return a.z < b.z;
        if (a.y != b.y) return a.y < b.y;
        if (a.x != b.x) return a.x < b.x;
        return a.proxy < b.proxy;
    });
    for (const Entry& e : entries) {
        if (fixedCells_.empty() || fixedCells_.back().x != e.x || fixedCells_.back().y != e.y || fixedCells_.back().z != e.z) {
            const auto at = static_cast<std::uint32_t>(fixedIds_.size());
            fixedCells_.push_back({e.x, e.y, e.z, at, at});
        }
        fixedIds_.push_back(e.proxy);
        ++fixedCells_.back().end;
    }
    if (fixedCells_.empty()) return;
    std::uint32_t tableSize = 16;
    while (tableSize < fixedCells_.size() * 2) tableSize *= 2;
    fixedMask_ = tableSize - 1;
    fixedTable_.assign(tableSize, 0);
    for (std::uint32_t c = 0; c < fixedCells_.size(); ++c) {
        std::uint32_t slot = Hash(fixedCells_[c].x, fixedCells_[c].y, fixedCells_[c].z) & fixedMask_;
        while (fixedTable_[slot] != 0) slot = (slot + 1) & fixedMask_;
        fixedTable_[slot] = c + 1;
    }
}

const BroadPhaseGrid::FixedCell* BroadPhaseGrid::FindFixedCell(std::int32_t x, std::int32_t y, std::int32_t z) const {
    if (fixedTable_.empty()) return nullptr;
    for (std::uint32_t slot = Hash(x, y, z) & fixedMask_;; slot = (slot + 1) & fixedMask_) {
        const std::uint32_t c = fixedTable_[slot];
        if (c == 0) return nullptr;
        const FixedCell& cell = fixedCells_[c - 1];
        if (cell.x == x && cell.y == y && cell.z == z) return &cell;
    }
}

void BroadPhaseGrid::QueryFixed(std::uint32_t proxy, std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const {
    const Aabb& b = (*bounds_)[proxy];
    for (std::uint32_t id : fixedHuge_) {
        if (b.Overlaps(fixedBounds_[id])) Emit(proxy, fixedProxy_[id], out);
    }
    if (fixedCells_.empty()) return;
    // A fixed box spanning several cells is seen once: the stamp marks it for this query.
    if (++queryStamp_ == 0) {
        std::fill(fixedStamp_.begin(), fixedStamp_.end(), 0u);
        queryStamp_ = 1;
    }
    const std::uint32_t stamp = queryStamp_;
    const std::int32_t x0 = CellOf(b.min.x, fixedInverse_), x1 = CellOf(b.max.x, fixedInverse_);
    const std::int32_t y0 = CellOf(b.min.y, fixedInverse_), y1 = CellOf(b.max.y, fixedInverse_);
    const std::int32_t z0 = CellOf(b.min.z, fixedInverse_), z1 = CellOf(b.max.z, fixedInverse_);
    const std::int64_t cells = (std::int64_t{x1} - x0 + 1) * (std::int64_t{y1} - y0 + 1) * (std::int64_t{z1} - z0 + 1);
    if (!(cells > 0 && cells <= kMaxCellsPerProxy)) {
        // Larger than the grid is useful for: every fixed box of the grid, once each.
        for (const FixedCell& cell : fixedCells_) {
            for (std::uint32_t k = cell.begin; k < cell.end; ++k) {
                const std::uint32_t id = fixedIds_[k];
                if (fixedStamp_[id] == stamp) continue;
                fixedStamp_[id] = stamp;
                if (b.Overlaps(fixedBounds_[id])) Emit(proxy, fixedProxy_[id], out);
            }
        }
        return;
    }
    for (std::int32_t z = z0; z <= z1; ++z) {
        for (std::int32_t y = y0; y <= y1; ++y) {
            for (std::int32_t x = x0; x <= x1; ++x) {
                const FixedCell* cell = FindFixedCell(x, y, z);
                if (cell == nullptr) continue;
                for (std::uint32_t k = cell->begin; k < cell->end; ++k) {
                    const std::uint32_t id = fixedIds_[k];
                    if (fixedStamp_[id] == stamp) continue;
                    fixedStamp_[id] = stamp;
                    if (b.Overlaps(fixedBounds_[id])) Emit(proxy, fixedProxy_[id], out);
                }
            }
        }
    }
}

void BroadPhaseGrid::FindPairs(std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const {
    if (bounds_ == nullptr) return;
    const std::vector<Aabb>& bounds = *bounds_;
    if (!fixedBounds_.empty()) {
        for (std::uint32_t p : moving_) QueryFixed(p, out);
    }
    const std::uint32_t tableSize = mask_ + 1;
    for (std::uint32_t bucket = 0; bucket < tableSize; ++bucket) {
        const std::uint32_t end = starts_[bucket + 1];
        for (std::uint32_t i = starts_[bucket]; i < end; ++i) {
            const Entry& a = sorted_[i];
            const Aabb& ba = bounds[a.proxy];
            for (std::uint32_t j = i + 1; j < end; ++j) {
                const Entry& b = sorted_[j];
                if (a.x == b.x && a.y == b.y && a.z == b.z && ba.Overlaps(bounds[b.proxy])) Emit(a.proxy, b.proxy, out);
            }
            for (const Offset& d : kForward) {
                const std::int32_t x = a.x + d.x, y = a.y + d.y, z = a.z + d.z;
                const std::uint32_t nb = Bucket(x, y, z);
                const std::uint32_t nend = starts_[nb + 1];
                for (std::uint32_t j = starts_[nb]; j < nend; ++j) {
                    const Entry& b = sorted_[j];
                    if (b.x == x && b.y == y && b.z == z && ba.Overlaps(bounds[b.proxy])) Emit(a.proxy, b.proxy, out);
                }
            }
        }
    }
    for (std::size_t k = 0; k < oversized_.size(); ++k) {
        const std::uint32_t big = oversized_[k];
        const Aabb& bb = bounds[big];
        for (const Entry& e : sorted_) {
            if (bb.Overlaps(bounds[e.proxy])) Emit(big, e.proxy, out);
        }
        for (std::size_t l = k + 1; l < oversized_.size(); ++l) {
            if (bb.Overlaps(bounds[oversized_[l]])) Emit(big, oversized_[l], out);
        }
    }
}

}  // namespace hf::physics
