// The timer service: expiry timing, counts, replacement, group pauses and
// the two-phase additions and removals seen from callbacks.
#include "framework/TimerManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// These tests advance a TimerManager by hand and check what a Recorder noted: the names, the
// arguments and the group clock at each firing. The fixture calls Init first, because without
// groups a creation has no effect. AddTime moves the program clock and then the groups that are
// not paused. A timer fires when its elapsed time is more than its interval, and after its last
// expiry it stays in the group until that group's next tick.
struct Recorder : eng::Tracked {
    std::vector<std::string> calls;
    std::vector<eng::ParamArray> params;
    std::vector<float> times;
    TimerManager* timers = nullptr;
    TimerType clockOf = TimerType::Normal;

    void Fire(const eng::ParamArray& p) {
        calls.push_back(p.empty() ? std::string("fire") : eng::ParamAt<std::string>(p, 0, "?"));
        params.push_back(p);
        // GetGroup returns null for a service without groups, so timers may be set only to one
        // that has been through Init. Left null, no clock is read.
        if (timers) times.push_back(timers->GetGroup(clockOf)->timeNow);
    }
    void Last(const eng::ParamArray& p) {
        calls.push_back("last");
        params.push_back(p);
    }
    eng::RunActionParam FireCb() { return eng::RunActionParam::Bind(this, &Recorder::Fire); }
    eng::RunActionParam LastCb() { return eng::RunActionParam::Bind(this, &Recorder::Last); }
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& c : calls) n += c == what;
        return n;
    }
};

eng::ParamArray Name(const std::string& s) { return eng::ParamArray{std::string(s)}; }

class TimerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        timers.Init();
        rec.timers = &timers;
    }
    TimerCount& Normal() { return *timers.GetGroup(TimerType::Normal); }

    TimerManager timers;
    Recorder rec;
};

TEST_F(TimerManagerTest, DelayFiresOnceAfterTheIntervalStrictlyAndLeavesAtTheNextTick) {
    timers.AddTime(10.0f);
    timers.CreateDelayTimeOneNormal("D", 0.5f, rec.FireCb());
    timers.AddTime(0.25f);  // 10.25: joined, not due
    EXPECT_TRUE(Normal().TimeIsRun("D"));
    // The steps are exact binary fractions, so the clock is exactly 10.5 and the elapsed time
    // exactly 0.5. That makes this a true test of the strict comparison.
    timers.AddTime(0.25f);  // 10.5: not more than the interval
    EXPECT_TRUE(rec.calls.empty());
    timers.AddTime(0.125f);  // 10.625
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_FLOAT_EQ(rec.times[0], 10.625f);
    EXPECT_TRUE(Normal().TimeIsRun("D"));  // removal is pending until the next tick
    timers.AddTime(5.0f);
    EXPECT_FALSE(Normal().TimeIsRun("D"));
    EXPECT_EQ(rec.calls.size(), 1u);
}

TEST_F(TimerManagerTest, CountsDecideHowManyCallbacksAreMade) {
    struct Case {
        int count;
        int expected;
    };
    // Only -1 means no end. The count is looked at after a firing, so 0 and -2 still fire once,
    // just as 1 does. Twenty ticks leave room for the tick after the last expiry, when the removal
    // makes the last callback.
    for (Case c : {Case{-1, 20}, Case{3, 3}, Case{1, 1}, Case{0, 1}, Case{-2, 1}}) {
        TimerManager t;
        t.Init();
        Recorder r;
        t.CreateRepeateTimeOneWithCallback(TimerType::Battle, "R", c.count, 0.5f, r.FireCb(), false, r.LastCb());
        for (int i = 0; i < 20; ++i) t.AddTime(1.0f);
        EXPECT_EQ(r.Count("fire"), c.expected) << "count " << c.count;
        // The last callback runs once, when the timer is removed, and gets no arguments.
        EXPECT_EQ(r.Count("last"), c.count == -1 ? 0 : 1) << "count " << c.count;
        if (c.count != -1) {
            EXPECT_EQ(r.calls.back(), "last");
            EXPECT_TRUE(r.params.back().empty());
        }
    }
}

TEST_F(TimerManagerTest, ZeroIntervalNeedsTheClockToAdvance) {
    timers.CreateDelayTimeOneNormal("Z", 0.0f, rec.FireCb());
    timers.AddTime(0.0f);
    // The timer has joined by now, but its elapsed time is 0, which is not more than an interval
    // of 0.
    timers.AddTime(0.0f);
    EXPECT_TRUE(rec.calls.empty());
    timers.AddTime(0.001f);
    EXPECT_EQ(rec.calls.size(), 1u);
}

TEST_F(TimerManagerTest, LongFrameFiresOnceThenCatchesUpOnFollowingTicks) {
    timers.CreateRepeateTimeOneNormal("R", -1, 1.0f, rec.FireCb());
    timers.AddTime(0.0f);  // joins at clock 0
    timers.AddTime(5.5f);
    // One expiry uses up one interval, so 5.5 - 1 = 4.5 is carried over instead of being dropped
    // or fired in a burst. The following ticks each work off one more second until less than 1 is
    // left; the sixth reaches only 0.875.
    EXPECT_EQ(rec.calls.size(), 1u);
    std::vector<size_t> perTick;
    for (int i = 0; i < 6; ++i) {
        size_t before = rec.calls.size();
        timers.AddTime(0.0625f);
        perTick.push_back(rec.calls.size() - before);
    }
    // Elapsed after the long frame: 4.5625, 3.625, 2.6875, 1.75, then 0.8125.
    EXPECT_EQ(perTick, (std::vector<size_t>{1, 1, 1, 1, 0, 0}));
}

TEST_F(TimerManagerTest, ParametersReachEveryExpiryUnchanged) {
    timers.CreateRepeateTimeOne(TimerType::NoStop, "P", 2, 0.5f, rec.FireCb(), false,
                                eng::ParamArray{std::string("hello"), 42});
    timers.AddTime(1.0f);
    timers.AddTime(1.0f);
    ASSERT_EQ(rec.params.size(), 2u);
    for (auto& p : rec.params) {
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(eng::ParamAt<std::string>(p, 0), "hello");
        EXPECT_EQ(eng::ParamAt<int>(p, 1), 42);
    }
}

TEST_F(TimerManagerTest, AtOnceFiresAtTheFirstCheckThenKeepsItsInterval) {
    timers.CreateRepeateTimeOneNormal("A", -1, 1.0f, rec.FireCb(), true);
    timers.AddTime(0.0f);
    EXPECT_EQ(rec.calls.size(), 1u);
    timers.AddTime(0.75f);
    EXPECT_EQ(rec.calls.size(), 1u);
    timers.AddTime(0.5f);  // 1.25 after the first expiry
    EXPECT_EQ(rec.calls.size(), 2u);
}

TEST_F(TimerManagerTest, ANewTimerOfARunningNameReplacesItWithoutItsLastCallback) {
    Recorder other;
    timers.CreateRepeateTimeOneWithCallback(TimerType::Normal, "X", -1, 0.5f, rec.FireCb(), false, rec.LastCb());
    timers.AddTime(1.0f);
    EXPECT_EQ(rec.Count("fire"), 1);
    // The old "X" stays in place until the next tick, when the new one takes over and already
    // fires. Replacing is not removing: a RemoveTimer for the same name would have made the last
    // callback.
    timers.CreateRepeateTimeOneNormal("X", -1, 0.5f, other.FireCb());
    timers.AddTime(1.0f);
    timers.AddTime(1.0f);
    EXPECT_EQ(rec.Count("fire"), 1);
    EXPECT_EQ(rec.Count("last"), 0);
    EXPECT_EQ(other.Count("fire"), 2);
}

TEST_F(TimerManagerTest, APausedGroupStandsStillWhileTheProgramClockRuns) {
    timers.CreateDelayTimeOneNormal("N", 1.0f, rec.FireCb());
    timers.AddTime(0.5f);
    timers.StopTimerNormal();
    for (int i = 0; i < 10; ++i) timers.AddTime(1.0f);
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_FLOAT_EQ(Normal().timeNow, 0.5f);
    // The program clock counts all of 0.5 + 10, while the group's clock stays at the 0.5 it had
    // when it was stopped. Timers measure against their group's clock, which is why the pause
    // costs them nothing.
    EXPECT_FLOAT_EQ(timers.GetTimeNow(), 10.5f);
    timers.ContinueNormal();
    timers.AddTime(0.25f);  // 0.75 of 1 run: no burst after the pause
    EXPECT_TRUE(rec.calls.empty());
    timers.AddTime(0.5f);
    EXPECT_EQ(rec.calls.size(), 1u);
}

TEST_F(TimerManagerTest, APausedGroupMakesNoFrameCallsAndAppliesNoRemovals) {
    Normal().AddFrameCallback(rec.FireCb());
    timers.CreateRepeateTimeOneNormal("K", -1, 100.0f, nullptr);
    timers.AddTime(0.5f);
    EXPECT_EQ(rec.calls.size(), 1u);
    timers.StopTimerNormal();
    // The request is kept while the group is paused and takes effect on the first tick after it
    // continues. The interval of 100 keeps "K" from firing, so the recorded calls are frame calls
    // alone.
    timers.RemoveTimer("K");
    timers.AddTime(0.5f);
    EXPECT_EQ(rec.calls.size(), 1u);
    EXPECT_TRUE(Normal().TimeIsRun("K"));
    timers.ContinueNormal();
    timers.AddTime(0.5f);
    EXPECT_FALSE(Normal().TimeIsRun("K"));
    EXPECT_EQ(rec.calls.size(), 2u);
}

TEST_F(TimerManagerTest, WithoutGroupsNothingHappens) {
    TimerManager bare;
    Recorder r;
    bare.CreateDelayTimeOne(TimerType::Battle, "T", 0.0f, r.FireCb());
    bare.RemoveTimer("T");
    bare.StopTimerNormal();
    bare.AddTime(1.0f);
    EXPECT_TRUE(r.calls.empty());
    // With no groups even the program clock stays at 0, although AddTime was given a full second.
    EXPECT_EQ(bare.GetTimeNow(), 0.0f);
    EXPECT_EQ(bare.GetGroup(TimerType::Normal), nullptr);
}

TEST_F(TimerManagerTest, InitAgainKeepsTheGroupsAndTheirTimers) {
    timers.CreateRepeateTimeOne(TimerType::NoStop, "C", -1, 0.5f, rec.FireCb());
    timers.AddTime(2.0f);
    // SetUp has already called Init, so this is the second call. Making the groups afresh would
    // lose "C".
    timers.Init();
    EXPECT_EQ(timers.mTimerDic.size(), 3u);
    EXPECT_FLOAT_EQ(timers.GetTimeNow(), 2.0f);
    EXPECT_TRUE(timers.GetGroup(TimerType::NoStop)->TimeIsRun("C"));
}

TEST_F(TimerManagerTest, GroupsTickInTypeOrderSoACreationInALaterGroupRunsThisFrame) {
    struct Chain : eng::Tracked {
        TimerManager* t = nullptr;
        Recorder* rec = nullptr;
        void InNormal(const eng::ParamArray&) {
            rec->calls.push_back("normal");
            t->CreateDelayTimeOne(TimerType::Battle, "later", 0.0f, rec->FireCb(), Name("battle"));
            t->CreateDelayTimeOneNormal("same", 0.0f, rec->FireCb(), Name("same group"));
        }
    } chain;
    chain.t = &timers;
    chain.rec = &rec;
    // Without a service set, Fire skips the clock reading; this test compares names only.
    rec.timers = nullptr;
    timers.CreateDelayTimeOneNormal("first", 0.0f, eng::RunActionParam::Bind(&chain, &Chain::InNormal));
    timers.AddTime(0.25f);
    // Battle ticks after Normal in the same frame; Normal's own creation waits.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"normal", "battle"}));
    EXPECT_FALSE(Normal().TimeIsRun("same"));
    timers.AddTime(0.25f);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"normal", "battle", "same group"}));
}

}  // namespace
