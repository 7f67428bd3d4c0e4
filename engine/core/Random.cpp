/*
 * Draws ranged integers and floats from the generator behind Next(), and holds the one
 * process-wide instance, built on the first call to Shared().
 */
#include "engine/core/Random.h"

#include <chrono>

namespace eng {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Unbiased: draw again above the largest multiple of the span.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // 2^32 needs 33 bits, hence the 64-bit arithmetic. For a span of 10 the limit is 4294967290,
    // so the six values from there up are redrawn.
    std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
    std::uint64_t v;
    do {
        v = Next();
    } while (v >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(v % span));
}

float Random::Value() {
    // 24 random bits: exactly representable, always below 1.
    return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
    // Written as a negation so that a NaN bound also returns min.
    if (!(max > min)) return min;
    float r = min + (max - min) * Value();
    // Rounding can lift the sum to max although Value() stays below 1.
    return r < max ? r : min;
}

Random& Random::Shared() {
    static Random shared(static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^
        std::chrono::system_clock::now().time_since_epoch().count()));
    return shared;
}

}  // namespace eng
