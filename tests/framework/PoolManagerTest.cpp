#include "framework/PoolManager.h"

#include <gtest/gtest.h>

#include "engine/core/Callback.h"
#include "engine/core/Log.h"

namespace {

struct Record {
    int value = 0;
};

TEST(PoolManager, HandsOutOldestFirstAndEachObjectOnce) {
    PoolManager pool;
    pool.Init();
    auto a = std::make_shared<Record>();
    auto b = std::make_shared<Record>();
    pool.AddItem("Record", a);
    pool.AddItem("Record", b);
    // Neither a duplicate nor a null enters the list, so four adds leave two objects.
    pool.AddItem("Record", a);  // already there
    pool.AddItem<Record>("Record", nullptr);
    ASSERT_EQ(pool.mPool["Record"].size(), 2u);

    EXPECT_TRUE(pool.HasOne("Record"));
    EXPECT_EQ(pool.GetClass<Record>("Record"), a);
    EXPECT_EQ(pool.GetClass<Record>("Record"), b);
    EXPECT_FALSE(pool.HasOne("Record"));
    EXPECT_EQ(pool.GetClass<Record>("Record"), nullptr);
    EXPECT_FALSE(pool.HasOne("Unknown"));
    EXPECT_EQ(pool.GetClass<Record>("Unknown"), nullptr);
}

TEST(PoolManager, CreateClassReusesPooledObjectsAsTheyWere) {
    PoolManager pool;
    pool.Init();
    auto made = pool.CreateClass<Record>("Record");
    ASSERT_TRUE(made);
    made->value = 7;
    pool.AddList<Record>("Record", {made, std::make_shared<Record>()});
    auto again = pool.CreateClass<Record>("Record");
    EXPECT_EQ(again, made);
    EXPECT_EQ(again->value, 7);  // the taker re-initialises it
    // Takes out the second record, so the list is empty and the next CreateClass has to make one.
    pool.GetClass<Record>("Record");
    auto fresh = pool.CreateClass<Record>("Record");
    EXPECT_NE(fresh, made);
    EXPECT_EQ(fresh->value, 0);
}

TEST(PoolManager, AnObjectOfAnotherClassIsNeverHandedOutAsTheWrongType) {
    eng::LogCapture log;
    PoolManager pool;
    pool.Init();
    auto item = std::make_shared<eng::CallbackItem>();
    pool.AddItem("CallbackItem", item);
    EXPECT_EQ(pool.GetClass<Record>("CallbackItem"), nullptr);
    EXPECT_TRUE(pool.HasOne("CallbackItem"));  // left in its list
    EXPECT_EQ(pool.GetClass<eng::CallbackItem>("CallbackItem"), item);
    EXPECT_TRUE(log.Contains("CallbackItem"));
}

}  // namespace
