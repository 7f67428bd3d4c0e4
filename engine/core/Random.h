#pragma once
// A seedable, repeatable pseudo-random source: the same seed gives the same
// numbers on every machine and build.
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
    void Seed(std::uint32_t seed) { gen_.seed(seed); }

    // An integer in [min, max); min when max <= min.
    int Range(int min, int max);
    // A float in [min, max); min when max <= min.
    float Range(float min, float max);
    // A float in [0, 1).
    float Value();
    std::uint32_t Next() { return static_cast<std::uint32_t>(gen_()); }

    // The shared source, seeded from the clock on its first use.
    static Random& Shared();
    // Reseeds the shared source.
    static void InitState(std::uint32_t seed) { Shared().Seed(seed); }

private:
    std::mt19937 gen_;
};

}  // namespace eng
