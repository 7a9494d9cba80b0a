#include "platform/physics/BroadPhaseGrid.h"

#include <algorithm>
#include <cmath>

namespace hf::physics {

std::int32_t BroadPhaseGrid::Cell(float v) const {
    // Clamped so a stray far-away proxy cannot overflow the integer cell.
    const float c = std::floor(v * inverseCell_);
    return static_cast<std::int32_t>(std::clamp(c, -1.0e9f, 1.0e9f));
}

std::uint32_t BroadPhaseGrid::Bucket(std::int32_t x, std::int32_t y, std::int32_t z) const {
    const std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                            static_cast<std::uint32_t>(z) * 83492791u;
    return (h ^ (h >> 15)) & mask_;
}

void BroadPhaseGrid::Build(const std::vector<Aabb>& bounds, const std::vector<std::uint8_t>& fixed, float cellSize) {
    bounds_ = &bounds;
    fixed_ = &fixed;
    if (!(cellSize > 0.0f)) {
        // Four times the mean size of what moves: a mover touches one or two cells per axis and
        // big static boxes stay at few cells.
        double sum = 0.0;
        std::size_t moving = 0;
        for (std::size_t i = 0; i < bounds.size(); ++i) {
            if (fixed[i]) continue;
            const Vec3 size = bounds[i].max - bounds[i].min;
            sum += static_cast<double>(std::max(size.x, std::max(size.y, size.z)));
            ++moving;
        }
        cellSize = moving > 0 ? static_cast<float>(4.0 * sum / static_cast<double>(moving)) : 4.0f;
        cellSize = std::clamp(cellSize, 0.05f, 256.0f);
    }
    cellSize_ = cellSize;
    inverseCell_ = 1.0f / cellSize;

    entries_.clear();
    oversized_.clear();
    for (std::uint32_t i = 0; i < bounds.size(); ++i) {
        const Aabb& b = bounds[i];
        const std::int32_t x0 = Cell(b.min.x), x1 = Cell(b.max.x);
        const std::int32_t y0 = Cell(b.min.y), y1 = Cell(b.max.y);
        const std::int32_t z0 = Cell(b.min.z), z1 = Cell(b.max.z);
        const std::int64_t cells = (std::int64_t{x1} - x0 + 1) * (std::int64_t{y1} - y0 + 1) * (std::int64_t{z1} - z0 + 1);
        if (cells > kMaxCellsPerProxy) {
            oversized_.push_back(i);
            continue;
        }
        for (std::int32_t z = z0; z <= z1; ++z) {
            for (std::int32_t y = y0; y <= y1; ++y) {
                for (std::int32_t x = x0; x <= x1; ++x) entries_.push_back({x, y, z, i});
            }
        }
    }

    std::uint32_t tableSize = 64;
    while (tableSize < entries_.size() * 2) tableSize *= 2;
    mask_ = tableSize - 1;
    starts_.assign(tableSize + 1, 0);
    for (const Entry& e : entries_) ++starts_[Bucket(e.x, e.y, e.z) + 1];
    for (std::uint32_t i = 0; i < tableSize; ++i) starts_[i + 1] += starts_[i];
    sorted_.resize(entries_.size());
    // Scatter with a moving cursor per bucket; entries keep their proxy order inside a bucket.
    for (const Entry& e : entries_) {
        const std::uint32_t b = Bucket(e.x, e.y, e.z);
        sorted_[starts_[b]++] = e;
    }
    // The cursors now sit at each bucket's end, which is the next bucket's start: shift back.
    for (std::uint32_t i = tableSize; i > 0; --i) starts_[i] = starts_[i - 1];
    starts_[0] = 0;
}

void BroadPhaseGrid::FindPairs(std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const {
    if (bounds_ == nullptr) return;
    const std::vector<Aabb>& bounds = *bounds_;
    const std::vector<std::uint8_t>& fixed = *fixed_;
    const std::uint32_t tableSize = mask_ + 1;
    for (std::uint32_t bucket = 0; bucket < tableSize; ++bucket) {
        const std::uint32_t begin = starts_[bucket];
        const std::uint32_t end = starts_[bucket + 1];
        for (std::uint32_t i = begin; i + 1 < end; ++i) {
            const Entry& a = sorted_[i];
            const Aabb& ba = bounds[a.proxy];
            for (std::uint32_t j = i + 1; j < end; ++j) {
                const Entry& b = sorted_[j];
                if (a.x != b.x || a.y != b.y || a.z != b.z) continue;
                if (fixed[a.proxy] && fixed[b.proxy]) continue;
                const Aabb& bb = bounds[b.proxy];
                if (!ba.Overlaps(bb)) continue;
                // Report in one cell only: the one holding the intersection's lowest corner.
                if (Cell(std::max(ba.min.x, bb.min.x)) != a.x || Cell(std::max(ba.min.y, bb.min.y)) != a.y ||
                    Cell(std::max(ba.min.z, bb.min.z)) != a.z) {
                    continue;
                }
                out.emplace_back(std::min(a.proxy, b.proxy), std::max(a.proxy, b.proxy));
            }
        }
    }
    for (std::size_t k = 0; k < oversized_.size(); ++k) {
        const std::uint32_t big = oversized_[k];
        for (std::uint32_t other = 0; other < bounds.size(); ++other) {
            if (other == big || (fixed[big] && fixed[other])) continue;
            // Two oversized proxies: report the pair from the lower one only.
            const bool otherOversized = std::binary_search(oversized_.begin(), oversized_.end(), other);
            if (otherOversized && other < big) continue;
            if (bounds[big].Overlaps(bounds[other])) out.emplace_back(std::min(big, other), std::max(big, other));
        }
    }
}

}  // namespace hf::physics
