// The C library's float conversions that the browser build uses in place of
// std::to_chars / std::from_chars give the standard's results.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/core/CharConv.h"

namespace {

// Gives the reference text. to_chars writes no terminating zero, so the string is cut at the
// returned pointer.
template <class F>
std::string StdText(F v) {
    // Ample room: the shortest form of a double takes at most 24 characters.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <class F>
std::string PortableText(F v) {
    char buf[64];
    auto r = eng::portable::ToChars(buf, buf + sizeof buf, v);
    // A failure is reported here, apart from any difference in the text that the caller then
    // finds.
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

TEST(CharConvTest, ShortestTextIsTheStandardsForChosenValues) {
    // Covers negative zero, the largest and smallest magnitudes, both sides of the switch to
    // exponent form, and 16777216, which is 2^24, where floats stop holding every whole number.
    const float floats[] = {0.0f, -0.0f, 0.1f, 1.0f, -2.5f, 100.0f, 1e7f, 123456789.0f, 1e20f, 1.5e-5f, 0.0001f,
                            3.4028235e38f, 1e-45f, 1.17549435e-38f, 0.3f, 16777216.0f, 1234.5677f};
    for (float f : floats) EXPECT_EQ(PortableText(f), StdText(f)) << f;
    // 0.30000000000000004 needs all 17 digits, since anything shorter reads back as another
    // double.
    const double doubles[] = {0.0, 0.1, 1.0 / 3.0, 1e21, 1e22, 123456789012345678.0, 5e-324, 1.7976931348623157e308,
                              0.30000000000000004, 100.0, 1e-7};
    for (double d : doubles) EXPECT_EQ(PortableText(d), StdText(d)) << d;
    EXPECT_EQ(PortableText(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(PortableText(-std::numeric_limits<double>::infinity()), "-inf");
}

TEST(CharConvTest, ShortestTextIsTheStandardsForRandomValues) {
    // The fixed seed repeats the same values on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bits, unlike evenly spread values, reach all exponents, tiny subnormals included.
        std::uint32_t bits = random();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // Skips infinities and NaNs; the round's double is then not drawn either.
        if (!std::isfinite(f)) continue;
        ASSERT_EQ(PortableText(f), StdText(f)) << bits;
        std::uint64_t wide = (std::uint64_t(random()) << 32) | random();
        double d;
        std::memcpy(&d, &wide, sizeof d);
        if (!std::isfinite(d)) continue;
        ASSERT_EQ(PortableText(d), StdText(d)) << wide;
    }
}

TEST(CharConvTest, ReadingIsTheStandardsIncludingWhatItRefuses) {
    // Mixes whole numbers with trailing junk, unfinished exponents, signs, special names and
    // values out of range.
    const char* texts[] = {"0",   "1.5",  "-2.25", "1e10",   "1E-3",     ".5",    "5.",  "1.5abc", "1e",
                           "1e+", "+1",   " 1",    "",       "-",        "abc",   "inf", "-INF",   "infinity",
                           "nan", "0x10", "1e50",  "1e-50",  "3.4e38",   "-0",    "00012", "1.2.3", "e5"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const char* end = text + std::strlen(text);
        // Both start from the same value, so an output left untouched by a failed read still
        // compares equal.
        float expected = 42.0f, got = 42.0f;
        auto e = std::from_chars(text, end, expected);
        auto g = eng::portable::FromChars(text, end, got);
        EXPECT_EQ(g.ec, e.ec);
        // Compares how much was consumed: "1.5abc" stops after 3 characters and "1e" after 1.
        EXPECT_EQ(g.ptr - text, e.ptr - text);
        // NaN is not equal even to itself, so it needs a check of its own.
        if (std::isnan(expected)) EXPECT_TRUE(std::isnan(got));
        else EXPECT_EQ(got, expected);
        // Doubles are read as well because the ranges differ: 1e50 overflows a float but fits
        // here.
        double wideExpected = 42.0, wideGot = 42.0;
        auto we = std::from_chars(text, end, wideExpected);
        auto wg = eng::portable::FromChars(text, end, wideGot);
        EXPECT_EQ(wg.ec, we.ec);
        EXPECT_EQ(wg.ptr - text, we.ptr - text);
        if (!std::isnan(wideExpected)) {
            EXPECT_EQ(wideGot, wideExpected);
        }
    }
}

TEST(CharConvTest, TooSmallABufferIsRefused) {
    char buf[3];
    // The shortest text, 1.2345, needs 6 characters and the buffer has 3.
    EXPECT_EQ(eng::portable::ToChars(buf, buf + sizeof buf, 1.2345f).ec, std::errc::value_too_large);
}

}  // namespace
