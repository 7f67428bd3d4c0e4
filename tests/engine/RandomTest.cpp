/*
 * Checks that a seed fixes the sequence of random numbers and that ranges leave out their upper
 * end, then tests the vibration counter. Vibration keeps its count and handler in global state, so
 * that test starts with a reset.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/io/Vibration.h"

using eng::Random;

TEST(Random, SameSeedSameNumbers) {
    Random a(42), b(42), c(43);
    std::vector<int> va, vb, vc;
    for (int i = 0; i < 20; ++i) {
        va.push_back(a.Range(0, 1000));
        vb.push_back(b.Range(0, 1000));
        vc.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
    // A new seed restarts the sequence, whatever was drawn before.
    a.Seed(7);
    b.Seed(7);
    EXPECT_EQ(a.Value(), b.Value());
}

TEST(Random, IntegerRangeExcludesMax) {
    Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3);
        seen.insert(v);
    }
    // The five values are -2 to 2; 2000 draws make missing one practically impossible.
    EXPECT_EQ(seen.size(), 5u);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 1), 5);
    // This width does not fit in an int.
    int wide = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, FloatRange) {
    Random r(3);
    for (int i = 0; i < 2000; ++i) {
        float v = r.Range(1.5f, 2.5f);
        EXPECT_GE(v, 1.5f);
        EXPECT_LT(v, 2.5f);
        float u = r.Value();
        EXPECT_GE(u, 0.0f);
        EXPECT_LT(u, 1.0f);
    }
    EXPECT_EQ(r.Range(2.0f, 1.0f), 2.0f);
}

TEST(Vibration, CountsCallsAndRunsTheHandler) {
    eng::Vibration::Reset();
    eng::Vibration::Vibrate();
    eng::Vibration::Vibrate();
    EXPECT_EQ(eng::Vibration::Count(), 2);
    int handled = 0;
    eng::Vibration::SetHandler([&] { ++handled; });
    eng::Vibration::Vibrate();
    EXPECT_EQ(handled, 1);
    // Reset drops the handler too, so handled stays at 1.
    eng::Vibration::Reset();
    eng::Vibration::Vibrate();
    EXPECT_EQ(eng::Vibration::Count(), 1);
    EXPECT_EQ(handled, 1);
}
