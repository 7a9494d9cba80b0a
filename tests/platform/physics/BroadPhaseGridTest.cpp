#include "platform/physics/BroadPhaseGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace hf::physics {
namespace {

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

Pairs BruteForcePairs(const std::vector<Aabb>& bounds, const std::vector<std::uint8_t>& fixed) {
    Pairs expected;
    for (std::uint32_t i = 0; i < bounds.size(); ++i) {
        for (std::uint32_t j = i + 1; j < bounds.size(); ++j) {
            if (!(fixed[i] && fixed[j]) && bounds[i].Overlaps(bounds[j]))
                expected.emplace_back(i, j);
        }
    }
    return expected;
}

/// A small fixed-seed generator of floats in [0, 1), so every run builds the same boxes.
struct Random {
    std::uint32_t seed;
    float operator()() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    }
};

/// Fixed and moving proxies interleaved, as colliders come in enable order: a wall goes before
/// every mover i with i % every == at, the walls left over go last.
struct Proxies {
    std::vector<Aabb> bounds;
    std::vector<std::uint8_t> fixed;
};
Proxies Interleave(const std::vector<Aabb>& movers, const std::vector<Aabb>& walls,
                   std::size_t every, std::size_t at) {
    Proxies p;
    std::size_t w = 0;
    for (std::size_t i = 0; i < movers.size(); ++i) {
        if (i % every == at && w < walls.size()) {
            p.bounds.push_back(walls[w++]);
            p.fixed.push_back(1);
        }
        p.bounds.push_back(movers[i]);
        p.fixed.push_back(0);
    }
    for (; w < walls.size(); ++w) {
        p.bounds.push_back(walls[w]);
        p.fixed.push_back(1);
    }
    return p;
}

Pairs SortedPairs(const BroadPhaseGrid& grid) {
    Pairs found;
    grid.FindPairs(found);
    std::sort(found.begin(), found.end());
    return found;
}

// The grid must report exactly the pairs a brute-force check finds: each once, none missed where
// boxes span several cells, touch on a cell border, or are too big for the grid.
TEST(BroadPhaseGridTest, ReportsExactlyTheBruteForcePairs) {
    Random next{7u};
    for (float cellSize : {0.0f, 0.5f, 3.0f}) {
        SCOPED_TRACE(cellSize);
        std::vector<Aabb> bounds;
        std::vector<std::uint8_t> fixed;
        for (int i = 0; i < 400; ++i) {
            const Vec3 c{next() * 20.0f - 10.0f, next() * 20.0f - 10.0f, next() * 20.0f - 10.0f};
            const Vec3 h = Vec3(next(), next(), next()) * (i % 25 == 0 ? 6.0f : 0.8f);
            bounds.push_back({c - h, c + h});
            fixed.push_back(static_cast<std::uint8_t>(i % 3 == 0));
        }
        // Boxes meeting exactly on a cell border, and one floor far too big for any cell.
        bounds.push_back({{1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f}});
        fixed.push_back(0);
        bounds.push_back({{2.0f, 1.0f, 1.0f}, {3.0f, 2.0f, 2.0f}});
        fixed.push_back(0);
        bounds.push_back({{-500.0f, -11.0f, -500.0f}, {500.0f, -10.5f, 500.0f}});
        fixed.push_back(1);

        const Pairs expected = BruteForcePairs(bounds, fixed);
        BroadPhaseGrid grid;
        grid.Build(bounds, fixed, cellSize);
        EXPECT_GT(expected.size(), 50u);
        EXPECT_EQ(SortedPairs(grid), expected);
    }
}

// One grid reused over many builds, as the physics step does (its buffers are kept): pairs must
// match brute force after movers move, a wall moves, goes away or comes back, when the proxy
// numbering shifts underneath, when the movers grow past what the fixed grid was built for, and
// when they shrink far below it again.
TEST(BroadPhaseGridTest, ReusedGridFollowsEveryChangeBetweenBuilds) {
    Random next{11u};
    std::vector<Aabb> movers;
    for (int i = 0; i < 300; ++i) {
        const Vec3 c{next() * 12.0f, next() * 12.0f, next() * 12.0f};
        // Mostly small, a few fast or large ones that outgrow the cells.
        const float size = i % 40 == 0 ? 5.0f : 0.3f + next() * 0.7f;
        movers.push_back({c - Vec3(size * 0.5f), c + Vec3(size * 0.5f)});
    }
    std::vector<Aabb> walls = {{{-1.0f, -1.0f, -1.0f}, {13.0f, 0.0f, 13.0f}},
                               {{-1.0f, 0.0f, -1.0f}, {0.0f, 13.0f, 13.0f}},
                               {{4.0f, 4.0f, 4.0f}, {5.5f, 5.0f, 6.0f}},
                               {{-400.0f, -3.0f, -400.0f}, {400.0f, -2.0f, 400.0f}}};
    // Small fixed blocks keep the fixed cells fine, so a grid built for small movers shows it.
    for (int i = 0; i < 40; ++i) {
        const Vec3 c{next() * 12.0f, next() * 12.0f, next() * 12.0f};
        walls.push_back({c - Vec3(0.25f), c + Vec3(0.25f)});
    }
    const char* const changes[] = {"first build",       "movers move", "a wall moves",
                                   "movers move again", "a wall goes", "a mover goes first",
                                   "a wall comes back", "movers grow", "movers shrink back"};
    BroadPhaseGrid grid;
    for (const char* change : changes) {
        SCOPED_TRACE(change);
        const std::string what = change;
        if (what == "movers move" || what == "movers move again") {
            for (Aabb& m : movers) {
                const Vec3 d{next() - 0.5f, next() - 0.5f, next() - 0.5f};
                m = {m.min + d, m.max + d};
            }
        }
        if (what == "a wall moves")
            walls[2] = {walls[2].min + Vec3(1.0f, 0.0f, 0.0f),
                        walls[2].max + Vec3(1.0f, 0.0f, 0.0f)};
        if (what == "a wall goes") walls.erase(walls.begin() + 1);
        if (what == "a mover goes first") movers.erase(movers.begin());
        if (what == "movers grow") {
            // Larger than the margin the fixed boxes were entered with, and reaching down past the
            // walls: the fixed grid must follow.
            for (Aabb& m : movers) m.min -= (m.max - m.min) * 4.0f;
        }
        if (what == "movers shrink back") {
            // Far below the margin the grown movers left behind: the fixed grid is entered again
            // with a smaller margin, and nothing it holds may be missed.
            for (Aabb& m : movers) m.min = m.max - (m.max - m.min) * 0.25f;
        }
        if (what == "a wall comes back")
            walls.push_back({{12.0f, 0.0f, -1.0f}, {13.0f, 13.0f, 13.0f}});

        const Proxies p = Interleave(movers, walls, 70, 3);
        grid.Build(p.bounds, p.fixed);
        const Pairs expected = BruteForcePairs(p.bounds, p.fixed);
        EXPECT_GT(expected.size(), 100u);
        EXPECT_EQ(SortedPairs(grid), expected);
    }
}

// Movers drifting a little on each build, the way bodies move from one physics step to the
// next: most keep their cells and a few cross into the next cell, row or layer. Over many builds
// the pairs must stay exactly the brute-force ones.
TEST(BroadPhaseGridTest, SmallMovesOverManyBuildsKeepTheExactPairs) {
    Random next{5u};
    std::vector<Aabb> bounds;
    std::vector<Vec3> speeds;
    std::vector<std::uint8_t> fixed;
    for (int i = 0; i < 600; ++i) {
        const Vec3 c{next() * 10.0f, next() * 10.0f, next() * 10.0f};
        bounds.push_back({c - Vec3(0.5f), c + Vec3(0.5f)});
        speeds.push_back(Vec3(next() - 0.5f, next() - 0.5f, next() - 0.5f) * 0.2f);
        fixed.push_back(static_cast<std::uint8_t>(i % 50 == 0));
    }
    BroadPhaseGrid grid;
    for (int build = 0; build < 40; ++build) {
        SCOPED_TRACE(build);
        for (std::size_t i = 0; i < bounds.size(); ++i) {
            if (fixed[i]) continue;
            bounds[i] = {bounds[i].min + speeds[i], bounds[i].max + speeds[i]};
        }
        grid.Build(bounds, fixed);
        EXPECT_EQ(SortedPairs(grid), BruteForcePairs(bounds, fixed));
    }
}

// Pairs are kept between builds for movers that stay near where they were; a mover that jumps
// far, lands on a wall or next to another, or shrinks, must be met where it now is, also when
// the proxies are numbered differently from one build to the next (the same fixed boxes in the
// same order, the movers in the same order, interleaved differently).
TEST(BroadPhaseGridTest, MoversThatJumpAreFoundWhereTheyLand) {
    Random next{23u};
    std::vector<Aabb> movers;
    for (int i = 0; i < 400; ++i) {
        const Vec3 c{next() * 12.0f, next() * 12.0f, next() * 12.0f};
        movers.push_back({c - Vec3(0.4f), c + Vec3(0.4f)});
    }
    std::vector<Aabb> walls = {{{-1.0f, -1.0f, -1.0f}, {13.0f, 0.0f, 13.0f}},
                               {{5.0f, 5.0f, 5.0f}, {6.0f, 7.0f, 6.0f}}};
    for (int i = 0; i < 20; ++i) {
        const Vec3 c{next() * 12.0f, next() * 12.0f, next() * 12.0f};
        walls.push_back({c - Vec3(0.3f), c + Vec3(0.3f)});
    }
    BroadPhaseGrid grid;
    for (int build = 0; build < 30; ++build) {
        SCOPED_TRACE(build);
        for (std::size_t i = 0; i < movers.size(); ++i) {
            // Most drift by a hair; every build a few jump: onto another mover, into a wall, or
            // across the arena; now and then one shrinks inside its old box.
            const Vec3 drift = Vec3(next() - 0.5f, next() - 0.5f, next() - 0.5f) * 0.01f;
            Aabb& m = movers[i];
            m = {m.min + drift, m.max + drift};
            if ((i + static_cast<std::size_t>(build) * 7) % 61 == 0) {
                const Aabb& target =
                    (i % 3 == 0) ? walls[i % walls.size()] : movers[(i * 13) % movers.size()];
                const Vec3 to = (i % 3 == 2) ? Vec3(next() * 12.0f, next() * 12.0f, next() * 12.0f)
                                             : target.max;
                const Vec3 half = (m.max - m.min) * 0.5f;
                m = {to - half, to + half};
            }
            if ((i + static_cast<std::size_t>(build)) % 97 == 0)
                m = {m.min + Vec3(0.2f), m.max - Vec3(0.2f)};
        }
        // The fixed proxies slide along the list from build to build.
        const Proxies p = Interleave(movers, walls, 15 + static_cast<std::size_t>(build % 5), 0);
        grid.Build(p.bounds, p.fixed);
        const Pairs expected = BruteForcePairs(p.bounds, p.fixed);
        EXPECT_GT(expected.size(), 20u);
        EXPECT_EQ(SortedPairs(grid), expected);
    }
}

}  // namespace
}  // namespace hf::physics
