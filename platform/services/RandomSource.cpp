/*
 * Produces the game's random numbers from a small seeded generator and, for SystemRandom, from the
 * operating system. Both sources share the range helpers; they differ in where the seed and the
 * crypto bytes come from. Every draw advances the generator, so adding or reordering calls changes
 * all later results for a seed.
 */
#include "platform/services/RandomSource.h"

#include <algorithm>
#include <cstring>
#include <random>

#if defined(__linux__)
#include <sys/random.h>
#endif

namespace hf {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;

// With a = -2 and b = 3 the width is 5 and the results run from -2 to 2.
int IntRange(Pcg32& g, int a, int b) {
    if (b <= a) return a;
    // The width can exceed INT_MAX (a negative, b positive); it always fits 32 unsigned bits.
    const auto width = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(static_cast<std::int64_t>(a) + g.Below(width));
}

float FloatRange(Pcg32& g, float a, float b) {
    // 24 random bits over 2^24 - 1 steps, so both ends can come up.
    const float t = static_cast<float>(g.Next() >> 8) / 16777215.0f;
    const float value = a + (b - a) * t;
    // Rounding in the line above could land just outside the range.
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

// Lowest byte first, by shifting, so the order does not depend on the machine: 0x01020304 gives 4,
// 3, 2, 1.
std::array<std::uint8_t, 4> BytesOf(std::uint32_t bits) {
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

std::array<std::uint8_t, 4> OsBytes4() {
#if defined(__linux__)
    std::array<std::uint8_t, 4> bytes{};
    // A failed or short read falls through to random_device.
    if (::getrandom(bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size())) {
        return bytes;
    }
#endif
    std::random_device device;
    return BytesOf(static_cast<std::uint32_t>(device()));
}

}  // namespace

// The steps before and after the addition mix the seed into the state before the first number is
// drawn.
void Pcg32::Seed(std::uint64_t seed) {
    state_ = 0;
    Next();
    state_ += seed;
    Next();
}

std::uint32_t Pcg32::Next() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The top five bits of the old state choose a rotation of 0 to 31. The mask keeps the left
    // shift defined when it is 0, since shifting by 32 is not.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t Pcg32::Below(std::uint32_t bound) {
    if (bound == 0) return 0;
    // Reject the low values that would make some results one draw more likely than others.
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t r = Next();
        // For bound 10 the threshold is 6: refusing 0 to 5 leaves 4294967290 values, an exact
        // multiple of 10.
        if (r >= threshold) return r % bound;
    }
}

int SeededRandom::Range(int a, int b) { return IntRange(generator_, a, b); }
float SeededRandom::Range(float a, float b) { return FloatRange(generator_, a, b); }
std::array<std::uint8_t, 4> SeededRandom::CryptoBytes4() { return BytesOf(generator_.Next()); }

SystemRandom::SystemRandom() {
    const auto low = OsBytes4();
    const auto high = OsBytes4();
    std::uint64_t seed = 0;
    for (auto b : high) seed = (seed << 8) | b;
    for (auto b : low) seed = (seed << 8) | b;
    generator_.Seed(seed);
}

int SystemRandom::Range(int a, int b) { return IntRange(generator_, a, b); }
float SystemRandom::Range(float a, float b) { return FloatRange(generator_, a, b); }
std::array<std::uint8_t, 4> SystemRandom::CryptoBytes4() { return OsBytes4(); }

}  // namespace hf
