/*
 * Checks random sources through their shared interface, one seeded and one drawing from the
 * system. The seeded one must repeat itself for the same seed, restart when seeded again and match
 * fixed numbers. Both must keep to the same range rules, which differ for whole numbers and
 * floats. Seeded results depend on the order of draws, so adding or moving a draw in a test shifts
 * the values after it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/services/RandomSource.h"

namespace hf {
namespace {

/// A mixed run of every kind of draw, so a change in any of them shows.
std::vector<double> Draws(RandomSource& r) {
    // Doubles hold each int, float and 32-bit pattern exactly, so whole runs can be compared with
    // == and no draw is blurred by the conversion.
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(r.Range(0, 100));
        out.push_back(r.Range(-1.5f, 2.5f));
        const auto bytes = r.CryptoBytes4();
        out.push_back(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24);
    }
    return out;
}

TEST(SeededRandom, SameSeedGivesTheSameNumbersAndReseedingRestarts) {
    SeededRandom a(42);
    SeededRandom b(42);
    SeededRandom other(43);
    const auto first = Draws(a);
    EXPECT_EQ(first, Draws(b));
    EXPECT_NE(first, Draws(other));
    // By now the generator has advanced through a whole run, so seeding has to discard that state
    // for the next run to match the first.
    a.Seed(42);
    EXPECT_EQ(first, Draws(a));
}

// Pinned outputs: the same seed must give these numbers on every compiler, standard library and
// platform (the browser build included), or recorded runs stop replaying.
TEST(SeededRandom, OutputIsPinnedAcrossPlatforms) {
    // The raw generator is pinned apart from the ranges built on it, which shows whether a break
    // lies in the generator or in the mapping to a range.
    Pcg32 g(1);
    std::vector<std::uint32_t> raw;
    for (int i = 0; i < 4; ++i) raw.push_back(g.Next());
    EXPECT_EQ(raw, (std::vector<std::uint32_t>{1412771199u, 1791099446u, 124312908u, 1968572995u}));

    SeededRandom r(1);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(r.Range(0, 10));
    EXPECT_EQ(ints, (std::vector<int>{9, 6, 8, 5, 4, 8}));
    // This float follows six whole-number draws from the same source, so its value also pins how
    // much state those draws use up.
    EXPECT_EQ(r.Range(0.0f, 1.0f), 0.48980388f);
}

TEST(RandomSource, RangesStayInBoundsForEverySource) {
    struct IntCase {
        int a, b;
        int lo, hi;  // every draw in [lo, hi]
    };
    // The upper bound is excluded, so {0, 1} can give only 0. An equal or reversed pair gives the
    // first bound: {7, 3} is always 7. The widest case spans more than an int can hold, which
    // catches overflow in the width.
    const IntCase intCases[] = {
        {0, 1, 0, 0},
        {5, 5, 5, 5},
        {7, 3, 7, 7},
        {-3, 3, -3, 2},
        {0, 3, 0, 2},
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
        {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
    };
    struct FloatCase {
        float a, b, lo, hi;
    };
    // Floats may reach both bounds, and a reversed pair still gives values between the two.
    const FloatCase floatCases[] = {
        {0.0f, 1.0f, 0.0f, 1.0f}, {2.0f, 2.0f, 2.0f, 2.0f}, {1.0f, -1.0f, -1.0f, 1.0f}};

    SeededRandom seeded(7);
    SystemRandom system;
    for (RandomSource* source :
         {static_cast<RandomSource*>(&seeded), static_cast<RandomSource*>(&system)}) {
        for (const auto& c : intCases) {
            SCOPED_TRACE(testing::Message() << "Range(" << c.a << ", " << c.b << ")");
            std::set<int> seen;
            for (int i = 0; i < 2000; ++i) {
                const int v = source->Range(c.a, c.b);
                ASSERT_GE(v, c.lo);
                ASSERT_LE(v, c.hi);
                seen.insert(v);
            }
            // The subtraction is widened because INT_MAX - 1 less INT_MIN overflows an int. Only
            // narrow ranges must show every value: with six values, missing one in 2000 draws is
            // practically impossible.
            if (static_cast<long long>(c.hi) - c.lo < 10) {
                EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.hi - c.lo + 1))
                    << "every value comes up";
            }
        }
        for (const auto& c : floatCases) {
            SCOPED_TRACE(testing::Message() << "Range(" << c.a << "f, " << c.b << "f)");
            for (int i = 0; i < 2000; ++i) {
                const float v = source->Range(c.a, c.b);
                ASSERT_GE(v, c.lo);
                ASSERT_LE(v, c.hi);
            }
        }
    }
}

TEST(SystemRandom, CryptoBytesVary) {
    SystemRandom r;
    std::set<std::array<std::uint8_t, 4>> seen;
    for (int i = 0; i < 16; ++i) seen.insert(r.CryptoBytes4());
    // Only a constant source fails here. Asking for 16 distinct values would be wrong, since true
    // random draws may repeat.
    EXPECT_GT(seen.size(), 1u);
}

}  // namespace
}  // namespace hf
