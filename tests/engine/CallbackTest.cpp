#include "engine/Callback.h"

#include <gtest/gtest.h>

namespace {
struct Counter : eng::Tracked {
    int hits = 0;
    void Hit(const eng::ParamArray& p) { hits += eng::ParamAt<int>(p, 0, 1); }
    void Other(const eng::ParamArray&) {}
};
}  // namespace

TEST(Callback, SameObjectAndMethodCompareEqual) {
    Counter a, b;
    auto c1 = eng::RunActionParam::Bind(&a, &Counter::Hit);
    auto c2 = eng::RunActionParam::Bind(&a, &Counter::Hit);
    EXPECT_TRUE(c1 == c2);
    EXPECT_FALSE(c1 == eng::RunActionParam::Bind(&b, &Counter::Hit));
    EXPECT_FALSE(c1 == eng::RunActionParam::Bind(&a, &Counter::Other));
    c1({5});
    EXPECT_EQ(a.hits, 5);
}

TEST(Callback, LambdasEqualOnlyThemselves) {
    int n = 0;
    auto f = [&n](const eng::ParamArray&) { ++n; };
    auto l1 = eng::RunActionParam::From(f);
    auto l2 = eng::RunActionParam::From(f);
    auto copy = l1;
    EXPECT_TRUE(l1 == copy);
    EXPECT_FALSE(l1 == l2);
    EXPECT_TRUE(eng::RunActionParam() == nullptr);
    EXPECT_FALSE(l1 == nullptr);
    copy({});
    EXPECT_EQ(n, 1);
}

TEST(Callback, DeadOwnerIsNeverCalled) {
    eng::RunActionParam cb;
    {
        Counter c;
        cb = eng::RunActionParam::Bind(&c, &Counter::Hit);
        EXPECT_TRUE(cb.Alive());
    }
    EXPECT_FALSE(cb.Alive());
    cb({1});  // does nothing, touches nothing
    eng::RunActionParam empty;
    empty({1});
}

TEST(Callback, CallbackItemCallsWithItsParams) {
    Counter c;
    eng::CallbackItem item;
    item.Init(eng::RunActionParam::Bind(&c, &Counter::Hit), {3});
    item.DoCallback();
    item.DoCallback();
    EXPECT_EQ(c.hits, 6);
    EXPECT_EQ(eng::ParamAt<int>({std::string("x")}, 0, 9), 9);
}

TEST(Callback, EndedLifeSilencesCallbacksBeforeTheObjectIsFreed) {
    Counter c;
    auto cb = eng::RunActionParam::Bind(&c, &Counter::Hit);
    c.EndLife();
    cb({1});
    EXPECT_EQ(c.hits, 0);
    EXPECT_FALSE(cb.Alive());
    // Equality still holds, so unbinding with a fresh callback keeps working.
    EXPECT_TRUE(cb == eng::RunActionParam::Bind(&c, &Counter::Hit));
}
