#pragma once
// Random numbers for the game. Integer ranges exclude their upper bound; float ranges include
// both ends. SeededRandom gives the same numbers for the same seed on every platform and
// standard library, so one seed reproduces a whole headless run.

#include <array>
#include <cstdint>

namespace hf {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    /// Uniform in [a, b); `a` when b <= a.
    virtual int Range(int a, int b) = 0;
    /// Uniform in [a, b] (also when b < a: then in [b, a]).
    virtual float Range(float a, float b) = 0;
    /// Four bytes for draws that must not be predictable in the shipped game.
    virtual std::array<std::uint8_t, 4> CryptoBytes4() = 0;
    /// Restarts the general-purpose sequence.
    virtual void Seed(std::uint64_t seed) = 0;
};

/// A 32-bit permuted congruential generator (64-bit state, one fixed stream). Small, fast and
/// fully defined by its arithmetic, so its output is the same everywhere.
class Pcg32 {
public:
    explicit Pcg32(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t Next();
    /// Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    std::uint32_t Below(std::uint32_t bound);

private:
    std::uint64_t state_ = 0;
};

/// Deterministic: every draw, crypto bytes included, comes from one seeded sequence.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed = 1) : generator_(seed) {}
    int Range(int a, int b) override;
    float Range(float a, float b) override;
    std::array<std::uint8_t, 4> CryptoBytes4() override;
    void Seed(std::uint64_t seed) override { generator_.Seed(seed); }

private:
    Pcg32 generator_;
};

/// The shipped source: ranges from a generator seeded by the operating system, crypto bytes
/// straight from the operating system's random source.
class SystemRandom final : public RandomSource {
public:
    SystemRandom();
    int Range(int a, int b) override;
    float Range(float a, float b) override;
    std::array<std::uint8_t, 4> CryptoBytes4() override;
    void Seed(std::uint64_t seed) override { generator_.Seed(seed); }

private:
    Pcg32 generator_;
};

}  // namespace hf
