#include "platform/physics/BroadPhaseGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/physics/Lanes.h"

namespace hf::physics {

namespace {

// Cell coordinates of movers are packed 21 bits per axis, x lowest; rows are at most this wide.
constexpr int kAxisBits = 21;
constexpr std::int64_t kMaxMoverCell = (std::int64_t{1} << (kAxisBits - 1)) - 1;
constexpr std::uint64_t kRowY = std::uint64_t{1} << kAxisBits;
constexpr std::uint64_t kRowZ = std::uint64_t{1} << (2 * kAxisBits);
/// Cells left free below the movers' lowest corners when the key origin is chosen.
constexpr double kKeySlack = 64.0;
/// Keys above all others closing the sorted list: a cursor at the end can still read two ahead.
constexpr std::size_t kEndKeys = 3;
/// The mover cell leaves room for boxes this much larger than the largest fitting mover...
constexpr double kRoomForMargins = 2.0;
/// ...and a mover's kept box is grown on every side by this share of the room its cell leaves,
constexpr float kMarginShare = 0.45f;
/// or, once it has been seen moving, by this share on every side and this share more ahead.
constexpr float kSideShare = 0.1f;
constexpr float kLeadShare = 0.7f;
/// All movers are searched again when more than one in this many left their kept boxes.
constexpr std::size_t kSearchAllShare = 4;
/// The fixed grid never has more cells than this (it grows its cells instead).
constexpr std::int64_t kMaxFixedCells = 16384;
/// The fixed margin is this many mover cells, so movers growing a little keep the fixed grid...
constexpr double kMarginGrowth = 1.5;
/// ...and it is rebuilt smaller once the mover cell is less than the margin by this factor.
constexpr double kMarginShrink = 3.0;

bool SameBoxes(const std::vector<Aabb>& a, const std::vector<Aabb>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].min != b[i].min || a[i].max != b[i].max) return false;
    }
    return true;
}

}  // namespace

void BroadPhaseGrid::Build(const std::vector<Aabb>& bounds, const std::vector<std::uint8_t>& fixed,
                           float cellSize) {
    Begin(bounds);
    for (std::uint32_t i = 0; i < bounds.size(); ++i) Add(i, fixed[i] != 0);
    Finish(cellSize);
}

void BroadPhaseGrid::Begin(const std::vector<Aabb>& bounds) {
    bounds_ = &bounds;
    fixedIds_.clear();
    movingAll_.clear();
}

void BroadPhaseGrid::Finish(float cellSize) {
    using namespace lanes;
    MoverSpread spread;
    for (const std::uint32_t i : movingAll_) {
        F4 low, high;
        LoadBox(&(*bounds_)[i].min.x, &low, &high);
        spread.Take(low, high);
    }
    Finish(spread, cellSize);
}

void BroadPhaseGrid::Finish(const MoverSpread& spread, float cellSize) {
    const std::vector<Aabb>& bounds = *bounds_;
    fixedBoundsScratch_.clear();
    for (const std::uint32_t i : fixedIds_) fixedBoundsScratch_.push_back(bounds[i]);

    const double sum = spread.extentSum;
    float originX = spread.lowest[0], originY = spread.lowest[1], originZ = spread.lowest[2];
    float topX = spread.highest[0], topY = spread.highest[1], topZ = spread.highest[2];
    const double largest = spread.largest;

    // The mover cell: at least as large as every mover that is not far larger than the rest.
    double fitLimit = 0.0;
    if (cellSize > 0.0f) {
        fitLimit = static_cast<double>(cellSize);
    } else if (!movingAll_.empty()) {
        const double outlier = 4.0 * sum / static_cast<double>(movingAll_.size());
        if (largest <= outlier) {
            fitLimit = largest;  // no outliers: the usual case
        } else {
            for (const std::uint32_t i : movingAll_) {
                const double e = Extent(bounds[i]);
                if (e <= outlier) fitLimit = std::max(fitLimit, e);
            }
        }
    }
    // A margin over the largest fitting box so rounding never puts overlapping boxes two cells
    // apart, and room for the margins movers are kept with. Chosen cells come in steps of an
    // eighth power of two, so the cell (and with it every key) stays the same while the movers'
    // sizes and speeds change a little.
    double fitCell = 0.0;
    if (cellSize > 0.0f) {
        fitCell = std::max(fitLimit * 1.0001 + 1e-6, 1e-3);
    } else {
        fitCell = CellStep(std::max(fitLimit * kRoomForMargins * 1.0001 + 1e-6, 1e-3));
    }

    // The fixed grid is kept while the fixed boxes stay the same (their numbering may shift) and
    // the movers still fit its margin. A margin far larger than the movers makes every mover read
    // fixed boxes it cannot touch, so it is sized again when the movers have shrunk well below it.
    if (fixedBuilds_ == 0 || fitCell > fixedMargin_ || fitCell * kMarginShrink < fixedMargin_ ||
        !SameBoxes(fixedBoundsScratch_, fixedBounds_)) {
        fixedBounds_.swap(fixedBoundsScratch_);
        fixedMargin_ = kMarginGrowth * fitCell;
        BuildFixed();
        candidatesValid_ = false;  // they name fixed boxes by their place in the old list
    }

    // Movers larger than the cell are set aside; the corners are measured again without them.
    oversized_.clear();
    const std::vector<std::uint32_t>* movers = &movingAll_;
    if (largest > fitLimit) {
        movingIds_.clear();
        for (std::size_t m = 0; m < movingAll_.size(); ++m) {
            const std::uint32_t i = movingAll_[m];
            if (Extent(bounds[i]) > fitLimit) {
                oversized_.push_back(i);
                continue;
            }
            const Aabb& b = bounds[i];
            if (movingIds_.empty()) {
                originX = topX = b.min.x;
                originY = topY = b.min.y;
                originZ = topZ = b.min.z;
            } else {
                originX = std::min(originX, b.min.x), topX = std::max(topX, b.min.x);
                originY = std::min(originY, b.min.y), topY = std::max(topY, b.min.y);
                originZ = std::min(originZ, b.min.z), topZ = std::max(topZ, b.min.z);
            }
            movingIds_.push_back(i);
        }
        movers = &movingIds_;
    }
    movers_ = movers;

    // The keys count cells from an origin a little below the movers. It is kept from build to
    // build while the cell is the same and every mover is still inside the keyed range, so a
    // mover that stays in its cell keeps its key.
    const double low[3] = {originX, originY, originZ};
    const double high[3] = {topX, topY, topZ};
    // A margin is less than the cell, so a mover's kept box reaches at most a cell below it.
    bool keep = keysValid_ && fitCell == keyFitCell_;
    for (int k = 0; k < 3 && keep; ++k) {
        keep = low[k] - fitCell >= keyOrigin_[k] &&
               (high[k] - keyOrigin_[k]) * keyInverseCell_ < static_cast<double>(kMaxMoverCell);
    }
    const bool rekeyed = !keep;
    if (rekeyed) {
        keysValid_ = true;
        keyFitCell_ = fitCell;
        // Movers spread over more cells than a key holds: larger cells (every fitting box still
        // fits).
        const double reach =
            std::max(high[0] - low[0], std::max(high[1] - low[1], high[2] - low[2]));
        double cell = fitCell;
        while (reach / cell + 2.0 * kKeySlack >= static_cast<double>(kMaxMoverCell)) cell *= 2.0;
        cellSize_ = cell;
        keyInverseCell_ = 1.0 / cell;
        for (int k = 0; k < 3; ++k) keyOrigin_[k] = low[k] - kKeySlack * cell;
        candidatesValid_ = false;
    }
    keyCell_ = fitCell;
    const bool everyone = !candidatesValid_ || sorted_.size() != movers_->size();
    RefreshMovers(everyone);

    const std::size_t n = sorted_.size();
    sortedKeys_.resize(n + kEndKeys);
    for (std::size_t k = 0; k < n; ++k) sortedKeys_[k] = sorted_[k].key;
    // Above every key (they use 63 bits), so the scans stop on them without a bounds test.
    std::fill(sortedKeys_.begin() + static_cast<std::ptrdiff_t>(n), sortedKeys_.end(),
              ~std::uint64_t{0});

    // Searching from one mover costs several times its share of a search from all of them: when
    // many left their boxes (fast movers), all are searched again.
    if (everyone || escapedCount_ * kSearchAllShare > n) {
        candidates_.clear();
        SearchAll();
    } else {
        SearchEscaped();
    }
    candidatesValid_ = true;
}

std::uint64_t BroadPhaseGrid::KeyOf(const Aabb& b) const {
    // Never negative (the origin is the lowest corner), so truncation is the floor; below
    // kMaxMoverCell, so the signed conversion (one instruction, where the unsigned one is several)
    // fits.
    const auto cell = [this](float v, int axis) {
        return static_cast<std::uint64_t>(static_cast<std::int32_t>(
            (static_cast<double>(v) - keyOrigin_[axis]) * keyInverseCell_));
    };
    // Every axis counts from 1, so the cell before the first in a row, the row below the lowest
    // and the layer below the lowest have keys of their own (empty) and the pair search needs no
    // edge tests.
    return ((cell(b.min.z, 2) + 1) << (2 * kAxisBits)) | ((cell(b.min.y, 1) + 1) << kAxisBits) |
           (cell(b.min.x, 0) + 1);
}

void BroadPhaseGrid::RefreshMovers(bool everyone) {
    // Each mover is kept with a box a little larger than its own (its kept box), and the pairs of
    // kept boxes that overlap are kept from build to build. A mover still inside its kept box
    // changes nothing; one that has left it (or every mover, when the grid starts afresh) is
    // given a new kept box and key and has its pairs searched again.
    // The movers stay in last build's order. Those whose key is the same as last time are still
    // in order among themselves and are kept, the few that changed cells are sorted on their own
    // and merged back. A mover crossing into the next layer of cells passes a whole layer in the
    // order, so moving it by insertion would cost far more.
    using namespace lanes;
    const std::vector<std::uint32_t>& movers = *movers_;
    const std::vector<Aabb>& bounds = *bounds_;
    const std::size_t n = movers.size();
    if (sorted_.size() != n) {
        // A different set of movers: start from proxy order.
        sorted_.resize(n);
        for (std::size_t m = 0; m < n; ++m) sorted_[m].mover = static_cast<std::uint32_t>(m);
        everyone = true;
    }
    escaped_.resize(n);
    std::uint8_t* const escaped = escaped_.data();
    const float cell = static_cast<float>(keyCell_);
    escapedCount_ = 0;
    moved_.clear();
    std::size_t kept = 0;
    for (std::size_t k = 0; k < n; ++k) {
        Mover& m = sorted_[k];
        F4 low, high;
        LoadBox(&bounds[movers[m.mover]].min.x, &low, &high);
        const bool inside = !everyone && All3((low >= Load4(&m.minX)) & (high <= Load4(&m.maxX)));
        escaped[m.mover] = !inside;
        if (inside) {
            if (kept != k) sorted_[kept] = m;
            ++kept;
            continue;
        }
        ++escapedCount_;
        // The kept box uses the room its cell leaves around the mover's own box. A mover that
        // left its kept box is likely to go on the way it went: the box leads it that way, and
        // keeps a narrow margin on every side.
        const float room = std::max(0.0f, cell - Max3(high - low));
        F4 lead = Splat(0.0f);
        float margin = room * kMarginShare;
        if (!everyone) {
            // Twice the move; the kept box's highest corner is read without the mover's bits,
            // which are no float to add.
            const F4 keptHigh = Load4(&m.maxX);
            const F4 went = (low + high) - (Load4(&m.minX) + __builtin_shufflevector(
                                                                 keptHigh, keptHigh, 0, 1, 2, 2));
            const float most = Max3(Abs(went));
            if (most > 0.0f) {
                lead = went * Splat(room * kLeadShare / most);
                margin = room * kSideShare;
            }
        }
        Mover fresh = m;
        StoreBox(low - Splat(margin) + Min(lead, Splat(0.0f)),
                 high + Splat(margin) + Max(lead, Splat(0.0f)), &fresh.minX);
        const std::uint64_t key =
            KeyOf(Aabb{{fresh.minX, fresh.minY, fresh.minZ}, {fresh.maxX, fresh.maxY, fresh.maxZ}});
        const bool same = !everyone && key == m.key;
        fresh.key = key;
        if (same) {
            sorted_[kept++] = fresh;
        } else {
            moved_.push_back(fresh);
        }
    }
    if (moved_.empty()) return;
    std::sort(moved_.begin(), moved_.end());
    // Merged from the back, a block at a time: each moved mover, largest first, finds its place
    // among the kept ones, and the kept ones above it shift up together (the write position
    // never falls below the kept one being read).
    Mover* out = sorted_.data();
    std::size_t i = kept;
    for (std::size_t j = moved_.size(); j > 0; --j) {
        const Mover& m = moved_[j - 1];
        const std::size_t p = static_cast<std::size_t>(std::upper_bound(out, out + i, m) - out);
        std::memmove(out + p + j, out + p, (i - p) * sizeof(Mover));
        out[p + j - 1] = m;
        i = p;
    }
}

double BroadPhaseGrid::CellStep(double size) {
    // The smallest 2^(k/8) that is at least `size`: at most 9% above it.
    double step = std::exp2(std::ceil(8.0 * std::log2(size)) / 8.0);
    while (step < size) step *= std::exp2(0.125);
    return step;
}

void BroadPhaseGrid::FixedCellRange(float lo, float hi, int axis, std::int32_t* c0,
                                    std::int32_t* c1) const {
    // Clamped first, then truncated: the same as the floor on [0, top], without a library call.
    const float top = static_cast<float>(fixedDims_[axis] - 1);
    *c0 = static_cast<std::int32_t>(
        std::clamp((lo - fixedOrigin_[axis]) * fixedInverseCell_, 0.0f, top));
    *c1 = static_cast<std::int32_t>(
        std::clamp((hi - fixedOrigin_[axis]) * fixedInverseCell_, 0.0f, top));
}

void BroadPhaseGrid::BuildFixed() {
    ++fixedBuilds_;
    fixedEntries_.clear();
    fixedOversized_.clear();
    fixedMinCell_.assign(fixedBounds_.size() * 3, 0);
    fixedDims_[0] = fixedDims_[1] = fixedDims_[2] = 0;
    fixedStarts_.assign(1, 0);
    if (fixedBounds_.empty()) return;

    // Each fixed box is entered grown by the margin towards its low side: a mover no larger than
    // the margin overlaps it only when the mover's lowest corner lies in the grown box, so such a
    // mover needs only the one cell holding its lowest corner.
    const Vec3 grow(static_cast<float>(fixedMargin_));
    Vec3 lo = fixedBounds_[0].min - grow;
    Vec3 hi = fixedBounds_[0].max;
    std::vector<double>& sizes = sizeScratch_;
    sizes.clear();
    for (const Aabb& b : fixedBounds_) {
        lo = glm::min(lo, b.min - grow);
        hi = glm::max(hi, b.max);
        sizes.push_back(Extent(b));
    }
    // Cells twice the median fixed box, grown until the grid stays small.
    std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2),
                     sizes.end());
    double cell = std::max(2.0 * sizes[sizes.size() / 2], 1e-3);
    const Vec3 span = hi - lo;
    auto cellsFor = [&span](double c) {
        std::int64_t total = 1;
        for (int k = 0; k < 3; ++k)
            total *= static_cast<std::int64_t>(static_cast<double>(span[k]) / c) + 1;
        return total;
    };
    while (cellsFor(cell) > kMaxFixedCells) cell *= 1.5;
    fixedOrigin_ = lo;
    fixedTop_ = hi;
    fixedInverseCell_ = static_cast<float>(1.0 / cell);
    for (int k = 0; k < 3; ++k) {
        fixedDims_[k] = static_cast<std::int32_t>(std::floor(span[k] * fixedInverseCell_)) + 1;
        fixedLastCell_[k] = static_cast<float>(fixedDims_[k] - 1);
    }
    fixedCellsPerRow_ = static_cast<std::size_t>(fixedDims_[0]);
    fixedRowsPerLayer_ = static_cast<std::size_t>(fixedDims_[1]);
    const auto cells = static_cast<std::size_t>(fixedDims_[0]) *
                       static_cast<std::size_t>(fixedDims_[1]) *
                       static_cast<std::size_t>(fixedDims_[2]);

    // Counting sort of (cell, fixed proxy) into per-cell runs, proxy order inside each run.
    fixedStarts_.assign(cells + 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::uint32_t f = 0; f < fixedBounds_.size(); ++f) {
            const Aabb& b = fixedBounds_[f];
            std::int32_t c0[3], c1[3];
            for (int k = 0; k < 3; ++k)
                FixedCellRange(b.min[k] - grow[k], b.max[k], k, &c0[k], &c1[k]);
            const std::int64_t count =
                std::int64_t{c1[0] - c0[0] + 1} * (c1[1] - c0[1] + 1) * (c1[2] - c0[2] + 1);
            if (count > kMaxCellsPerProxy) {
                if (pass == 0) fixedOversized_.push_back(f);
                continue;
            }
            if (pass == 0) {
                for (int k = 0; k < 3; ++k)
                    fixedMinCell_[f * 3 + static_cast<std::size_t>(k)] = c0[k];
            }
            for (std::int32_t z = c0[2]; z <= c1[2]; ++z) {
                for (std::int32_t y = c0[1]; y <= c1[1]; ++y) {
                    for (std::int32_t x = c0[0]; x <= c1[0]; ++x) {
                        const std::size_t cellIndex =
                            (static_cast<std::size_t>(z) * static_cast<std::size_t>(fixedDims_[1]) +
                             static_cast<std::size_t>(y)) *
                                static_cast<std::size_t>(fixedDims_[0]) +
                            static_cast<std::size_t>(x);
                        if (pass == 0) {
                            ++fixedStarts_[cellIndex + 1];
                        } else {
                            fixedEntries_[fixedStarts_[cellIndex]++] = f;
                        }
                    }
                }
            }
        }
        if (pass == 0) {
            for (std::size_t c = 0; c < cells; ++c) fixedStarts_[c + 1] += fixedStarts_[c];
            fixedEntries_.resize(fixedStarts_[cells]);
        }
    }
    // The fill cursors now sit at each cell's end, which is the next cell's start: shift back.
    for (std::size_t c = cells; c > 0; --c) fixedStarts_[c] = fixedStarts_[c - 1];
    fixedStarts_[0] = 0;
}

void BroadPhaseGrid::FixedCandidates(const Mover& m) {
    // A mover against the fixed grid: only the cell holding its lowest corner (the fixed boxes
    // are entered grown by more than a kept box).
    using namespace lanes;
    const F4 low = Load4(&m.minX);   // the lowest corner, then max x
    const F4 high = Load4(&m.maxX);  // the highest corner, then the mover's bits
    const F4 from = low - Make(fixedOrigin_);
    // A corner outside every grown fixed box: nothing fixed in reach.
    if (!All3((from >= Splat(0.0f)) & (low <= Make(fixedTop_)))) return;
    // Truncated: the same as the floor, the corner being at or above the origin.
    const F4 lastCell = F4{fixedLastCell_[0], fixedLastCell_[1], fixedLastCell_[2], 0.0f};
    const I4 cell = __builtin_convertvector(Min(from * Splat(fixedInverseCell_), lastCell), I4);
    const std::size_t index = (static_cast<std::size_t>(cell[2]) * fixedRowsPerLayer_ +
                               static_cast<std::size_t>(cell[1])) *
                                  fixedCellsPerRow_ +
                              static_cast<std::size_t>(cell[0]);
    const std::uint32_t end = fixedStarts_[index + 1];
    for (std::uint32_t e = fixedStarts_[index]; e < end; ++e) {
        const std::uint32_t f = fixedEntries_[e];
        F4 fixedLow, fixedHigh;
        LoadBox(&fixedBounds_[f].min.x, &fixedLow, &fixedHigh);
        if (All3((fixedLow <= high) & (low <= fixedHigh)))
            candidates_.push_back({m.mover, f | kFixedBit});
    }
}

void BroadPhaseGrid::QueryFixed(const Aabb& box, std::uint32_t proxy,
                                std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const {
    for (int k = 0; k < 3; ++k) {
        if (box.max[k] < fixedOrigin_[k] || box.min[k] > fixedTop_[k]) return;
    }
    std::int32_t c0[3], c1[3];
    for (int k = 0; k < 3; ++k) FixedCellRange(box.min[k], box.max[k], k, &c0[k], &c1[k]);
    for (std::int32_t z = c0[2]; z <= c1[2]; ++z) {
        for (std::int32_t y = c0[1]; y <= c1[1]; ++y) {
            const std::size_t row =
                (static_cast<std::size_t>(z) * static_cast<std::size_t>(fixedDims_[1]) +
                 static_cast<std::size_t>(y)) *
                static_cast<std::size_t>(fixedDims_[0]);
            for (std::int32_t x = c0[0]; x <= c1[0]; ++x) {
                const std::size_t cell = row + static_cast<std::size_t>(x);
                for (std::uint32_t e = fixedStarts_[cell]; e < fixedStarts_[cell + 1]; ++e) {
                    const std::uint32_t f = fixedEntries_[e];
                    // Seen in several cells: report it only in the cell of the overlap's lowest
                    // corner.
                    const std::int32_t* m = &fixedMinCell_[static_cast<std::size_t>(f) * 3];
                    if (x != std::max(c0[0], m[0]) || y != std::max(c0[1], m[1]) ||
                        z != std::max(c0[2], m[2]))
                        continue;
                    if (!box.Overlaps(fixedBounds_[f])) continue;
                    const std::uint32_t other = fixedIds_[f];
                    out.emplace_back(std::min(proxy, other), std::max(proxy, other));
                }
            }
        }
    }
}

namespace {

/// Whether two movers' kept boxes overlap, from the lowest corner (then max x) and the highest
/// corner (then the mover's bits) of each.
template <typename M>
bool KeptBoxesTouch(const M& a, const M& b) {
    using namespace lanes;
    return All3((Load4(&a.minX) <= Load4(&b.maxX)) & (Load4(&b.minX) <= Load4(&a.maxX)));
}

}  // namespace

void BroadPhaseGrid::SearchAll() {
    // Rows of neighbouring cells searched from each mover: the rest of its own row, the row
    // above, and the three rows behind (z + 1); the other half find their pairs from the far side.
    // Each row is the run of keys from the cell before the mover's to the cell after it.
    const std::size_t n = sorted_.size();
    const std::uint64_t* keys = sortedKeys_.data();
    std::size_t cursors[4] = {0, 0, 0, 0};
    auto scanRow = [&](const Mover& a, std::size_t& cursor, std::uint64_t first) {
        // A cursor usually moves on by none, one or two movers: the keys are sorted, so the
        // number of the next three below `first` is the step, and the three loads do not wait on
        // each other (a loop whose length varies that little is mispredicted on nearly every
        // exit). The loop only finishes longer jumps; the keys above them all end the list, so
        // the reads past a cursor stay inside it.
        std::size_t j = cursor;
        j += static_cast<std::size_t>(keys[j] < first) +
             static_cast<std::size_t>(keys[j + 1] < first) +
             static_cast<std::size_t>(keys[j + 2] < first);
        while (keys[j] < first) ++j;
        cursor = j;
        for (const std::uint64_t last = first + 2; keys[j] <= last; ++j) {
            if (KeptBoxesTouch(a, sorted_[j])) candidates_.push_back({a.mover, sorted_[j].mover});
        }
    };
    for (std::size_t i = 0; i < n; ++i) {
        const Mover& a = sorted_[i];
        for (std::size_t j = i + 1; keys[j] <= a.key + 1; ++j) {
            if (KeptBoxesTouch(a, sorted_[j])) candidates_.push_back({a.mover, sorted_[j].mover});
        }
        const std::uint64_t before = a.key - 1;
        scanRow(a, cursors[0], before + kRowY);
        scanRow(a, cursors[1], before + kRowZ - kRowY);
        scanRow(a, cursors[2], before + kRowZ);
        scanRow(a, cursors[3], before + kRowZ + kRowY);
    }
    if (!fixedEntries_.empty()) {
        for (const Mover& m : sorted_) FixedCandidates(m);
    }
}

void BroadPhaseGrid::SearchEscaped() {
    // The pairs of movers that kept their boxes still stand; those of a mover that left its box
    // are dropped and searched again, from that mover, over all 27 neighbouring cells (a pair of
    // two such movers is kept from the one with the lower number).
    const std::uint8_t* escaped = escaped_.data();
    std::erase_if(candidates_, [escaped](const Candidate& c) {
        return escaped[c.a] != 0 || ((c.b & kFixedBit) == 0 && escaped[c.b] != 0);
    });
    if (escapedCount_ == 0) return;
    const std::size_t n = sorted_.size();
    const std::uint64_t* keys = sortedKeys_.data();
    // A cursor per layer of neighbouring cells (z - 1, z, z + 1): it finds the layer's first row
    // by galloping, as it may have far to go when few movers left their boxes; the next two rows
    // of the layer follow closely, a row of movers further on.
    std::size_t cursors[3] = {0, 0, 0};
    const bool anyFixed = !fixedEntries_.empty();
    for (std::size_t i = 0; i < n; ++i) {
        const Mover& a = sorted_[i];
        if (escaped[a.mover] == 0) continue;
        // The cell before the mover's, one row and one layer down; every axis counts from 1.
        const std::uint64_t corner = a.key - 1 - kRowY - kRowZ;
        for (int layer = 0; layer < 3; ++layer) {
            std::uint64_t first = corner + static_cast<std::uint64_t>(layer) * kRowZ;
            std::size_t j = cursors[layer];
            if (keys[j] < first) {
                std::size_t step = 1;
                while (j + step < n && keys[j + step] < first) {
                    j += step;
                    step *= 2;
                }
                j = static_cast<std::size_t>(
                    std::lower_bound(keys + j, keys + std::min(j + step, n), first) - keys);
            }
            cursors[layer] = j;
            for (int row = 0; row < 3; ++row, first += kRowY) {
                while (keys[j] < first) ++j;
                for (const std::uint64_t last = first + 2; keys[j] <= last; ++j) {
                    const Mover& b = sorted_[j];
                    if (j == i || (escaped[b.mover] != 0 && b.mover < a.mover)) continue;
                    if (KeptBoxesTouch(a, b)) candidates_.push_back({a.mover, b.mover});
                }
            }
        }
        if (anyFixed) FixedCandidates(a);
    }
}

void BroadPhaseGrid::FindPairs(std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const {
    if (bounds_ == nullptr) return;
    using namespace lanes;
    const std::vector<Aabb>& bounds = *bounds_;
    const std::vector<std::uint32_t>& movers = *movers_;
    const bool anyFixed = !fixedEntries_.empty();
    auto emit = [&out](std::uint32_t a, std::uint32_t b) {
        out.emplace_back(std::min(a, b), std::max(a, b));
    };

    // The kept pairs whose own boxes overlap now.
    for (const Candidate& c : candidates_) {
        const std::uint32_t a = movers[c.a];
        const bool fixed = (c.b & kFixedBit) != 0;
        const std::uint32_t b = fixed ? fixedIds_[c.b & ~kFixedBit] : movers[c.b];
        F4 lowA, highA, lowB, highB;
        LoadBox(&bounds[a].min.x, &lowA, &highA);
        LoadBox(&bounds[b].min.x, &lowB, &highB);
        if (All3((lowA <= highB) & (lowB <= highA))) emit(a, b);
    }

    // Movers too big for a cell: against every mover, and each other once.
    for (std::size_t k = 0; k < oversized_.size(); ++k) {
        const std::uint32_t big = oversized_[k];
        const Aabb& bb = bounds[big];
        for (const std::uint32_t m : movers) {
            if (bb.Overlaps(bounds[m])) emit(big, m);
        }
        for (std::size_t l = k + 1; l < oversized_.size(); ++l) {
            if (bb.Overlaps(bounds[oversized_[l]])) emit(big, oversized_[l]);
        }
        if (anyFixed) QueryFixed(bb, big, out);
    }

    // Fixed proxies too big for the fixed grid: against every mover.
    for (std::uint32_t f : fixedOversized_) {
        const Aabb& fb = fixedBounds_[f];
        const std::uint32_t id = fixedIds_[f];
        for (const std::uint32_t m : movers) {
            if (fb.Overlaps(bounds[m])) emit(id, m);
        }
        for (std::uint32_t big : oversized_) {
            if (fb.Overlaps(bounds[big])) emit(id, big);
        }
    }
}

}  // namespace hf::physics
