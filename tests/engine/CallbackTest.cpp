/*
 * Checks when two callbacks count as equal and what becomes of them once their object is gone. A
 * bound callback is made of an object and a method, while one made from a lambda has an identity
 * that only copies share. Objects derived from Tracked let callbacks and TrackedPtr notice the end
 * of their life. Two tests build a second object in the storage of the first, so that the address
 * alone cannot tell the two apart.
 */
#include "engine/core/Callback.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

namespace {
struct Counter : eng::Tracked {
    int hits = 0;
    // Adds the int in slot 0, or 1 when no int can be read there.
    void Hit(const eng::ParamArray& p) { hits += eng::ParamAt<int>(p, 0, 1); }
    // Has the signature of Hit, so that two callbacks can differ in the method alone.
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
    // Both are made from the same lambda object, yet they differ; only a copy of the callback
    // keeps its identity.
    auto l1 = eng::RunActionParam::From(f);
    auto l2 = eng::RunActionParam::From(f);
    auto copy = l1;
    EXPECT_TRUE(l1 == copy);
    EXPECT_FALSE(l1 == l2);
    EXPECT_TRUE(eng::RunActionParam() == nullptr);
    EXPECT_FALSE(l1 == nullptr);
    // The copy runs the same closure, which holds n by reference, so the local count goes up.
    copy({});
    EXPECT_EQ(n, 1);
}

TEST(Callback, DeadOwnerIsNeverCalled) {
    eng::RunActionParam cb;
    {
        Counter c;
        // The callback is declared outside this scope and so outlives the object it is bound to.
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
    // The parameters given to Init are kept for each call: 3 + 3 = 6 hits.
    item.DoCallback();
    item.DoCallback();
    EXPECT_EQ(c.hits, 6);
    // Slot 0 holds a string, not an int, so the fallback 9 comes back.
    EXPECT_EQ(eng::ParamAt<int>({std::string("x")}, 0, 9), 9);
}

TEST(Callback, EndedLifeSilencesCallbacksBeforeTheObjectIsFreed) {
    Counter c;
    auto cb = eng::RunActionParam::Bind(&c, &Counter::Hit);
    // Ends the tracked life while the memory is still valid, which lets the test read hits
    // afterwards.
    c.EndLife();
    cb({1});
    EXPECT_EQ(c.hits, 0);
    EXPECT_FALSE(cb.Alive());
    // A dead callback equals nothing: lists drop it instead of finding it.
    EXPECT_TRUE(cb.Dead());
    EXPECT_FALSE(cb == eng::RunActionParam::Bind(&c, &Counter::Hit));
}

// A new object made where a dead one lived is a stranger to the dead one's
// callbacks, and they to it.
TEST(Callback, ADeadCallbackEqualsNothingNotEvenANewObjectAtItsAddress) {
    // Raw aligned storage lets placement new put both objects at one address.
    alignas(Counter) unsigned char storage[sizeof(Counter)];
    auto* first = new (storage) Counter;
    auto old = eng::RunActionParam::Bind(first, &Counter::Hit);
    auto oldCopy = old;
    EXPECT_TRUE(old == oldCopy);
    first->~Counter();
    auto* second = new (storage) Counter;
    auto fresh = eng::RunActionParam::Bind(second, &Counter::Hit);
    ASSERT_EQ(fresh.Target(), old.Target());  // the same address
    EXPECT_FALSE(old == fresh);
    EXPECT_FALSE(fresh == old);
    // These two were equal while the object lived; after its death a callback does not even equal
    // its own copy.
    EXPECT_FALSE(old == oldCopy);
    EXPECT_TRUE(old.Dead());
    EXPECT_FALSE(fresh.Dead());
    EXPECT_FALSE(eng::RunActionParam().Dead());  // empty is not dead
    old({1});
    EXPECT_EQ(second->hits, 0);

    std::vector<eng::RunActionParam> list{old, fresh, eng::RunActionParam::From([](const eng::ParamArray&) {})};
    // Only the dead entry goes and the order is kept, so the live bound callback moves from index
    // 1 to 0.
    eng::EraseDead(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0] == fresh);
    // Objects made by placement new are not destroyed with their storage, so the destructor is
    // called by hand.
    second->~Counter();
}

TEST(Callback, ATrackedPointerReadsNullOnceItsObjectIsGone) {
    alignas(Counter) unsigned char storage[sizeof(Counter)];
    auto* first = new (storage) Counter;
    eng::TrackedPtr<Counter> old(first);
    EXPECT_EQ(old.Get(), first);
    EXPECT_TRUE(old == first);
    first->~Counter();
    auto* second = new (storage) Counter;
    eng::TrackedPtr<Counter> fresh(second);
    // The address is in use again, but the pointer follows the first object's life and stays null.
    EXPECT_FALSE(old);
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_FALSE(old == fresh);
    EXPECT_FALSE(old == second);
    EXPECT_TRUE(old == nullptr);
    EXPECT_TRUE(fresh == eng::TrackedPtr<Counter>(second));
    second->~Counter();
}
