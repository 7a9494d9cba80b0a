#include "platform/physics/BroadPhaseGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace hf::physics {
namespace {

// The grid must report exactly the pairs a brute-force check finds: each once, none missed where
// boxes span several cells, touch on a cell border, or are too big for the grid.
TEST(BroadPhaseGridTest, ReportsExactlyTheBruteForcePairs) {
    std::uint32_t seed = 7u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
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

        std::vector<std::pair<std::uint32_t, std::uint32_t>> expected;
        for (std::uint32_t i = 0; i < bounds.size(); ++i) {
            for (std::uint32_t j = i + 1; j < bounds.size(); ++j) {
                if (!(fixed[i] && fixed[j]) && bounds[i].Overlaps(bounds[j])) expected.emplace_back(i, j);
            }
        }
        BroadPhaseGrid grid;
        grid.Build(bounds, fixed, cellSize);
        std::vector<std::pair<std::uint32_t, std::uint32_t>> found;
        grid.FindPairs(found);
        std::sort(found.begin(), found.end());
        EXPECT_GT(expected.size(), 50u);
        EXPECT_EQ(found, expected);
    }
}

}  // namespace
}  // namespace hf::physics
