// One timer group: firing order, record pooling, pausing one timer, frame
// callbacks and removals requested from inside callbacks.
#include "framework/TimerGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// These tests drive one TimerCount directly through AddTime and compare the tags its callbacks log
// with the expected order. A created timer waits until the next AddTime takes it into dicRunTeam,
// where it can fire in that same tick. RemoveTimer only notes the name, and a later AddTime takes
// the timer out. The fixture's Tick empties the log before it advances, so each comparison sees
// the calls of that tick alone.
struct Log : eng::Tracked {
    std::vector<std::string> calls;
    void Hit(const eng::ParamArray& p) { calls.push_back(eng::ParamAt<std::string>(p, 0, "-")); }
    void Other(const eng::ParamArray& p) { calls.push_back("other:" + eng::ParamAt<std::string>(p, 0, "-")); }
    eng::RunActionParam Cb() { return eng::RunActionParam::Bind(this, &Log::Hit); }
};

eng::ParamArray Tag(const std::string& s) { return eng::ParamArray{std::string(s)}; }

class TimerGroupTest : public ::testing::Test {
protected:
    // A count of -1 means no end. The default interval of 0.5 is shorter than the default tick of
    // 1, so such a timer is due on each default tick, including the one it joins in.
    void Every(const std::string& name, float interval = 0.5f) {
        group.CreateTimeOne(name, -1, interval, log.Cb(), false, nullptr, Tag(name));
    }
    void Once(const std::string& name, float interval = 0.5f) {
        group.CreateTimeOne(name, 1, interval, log.Cb(), false, nullptr, Tag(name));
    }
    std::vector<std::string> Tick(float dt = 1.0f) {
        log.calls.clear();
        group.AddTime(dt);
        return log.calls;
    }
    using Names = std::vector<std::string>;

    TimerCount group;
    Log log;
};

TEST_F(TimerGroupTest, DueTimersFireInJoinOrderAndAReplacementKeepsItsPlace) {
    Every("a");
    Every("b");
    Every("c");
    EXPECT_EQ(Tick(), (Names{"a", "b", "c"}));
    group.CreateTimeOne("a", -1, 0.5f, log.Cb(), false, nullptr, Tag("a2"));
    EXPECT_EQ(Tick(), (Names{"a2", "b", "c"}));
}

TEST_F(TimerGroupTest, AJoinerAfterRemovalsTakesTheMostRecentlyFreedPlace) {
    for (auto n : {"a", "b", "c", "d"}) Every(n);
    Tick();
    group.RemoveTimer("b");
    group.RemoveTimer("c");
    Tick();  // b then c leave: c's place is the last freed
    Every("e");
    Every("f");
    // The places were a, b, c, d. Removing b and then c frees the second place and then the third;
    // e takes the third, freed last, and f the second, so the walk meets a, f, e, d.
    EXPECT_EQ(Tick(), (Names{"a", "f", "e", "d"}));
}

TEST_F(TimerGroupTest, PoolReuseStopsNewRecordsOnceWarm) {
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 4; ++i) Once("t" + std::to_string(i), 0.0f);
        Tick();  // join and fire
        Tick();  // removed into the pool
        if (round == 0) {
            EXPECT_EQ(group.RecordCount(), 4u);
        }
    }
    // The four names of a round wait at the same time, so the first round needs four records. The
    // other 49 rounds must draw on the pool, and a pool of 4 here means that no record is still in
    // use.
    EXPECT_EQ(group.RecordCount(), 4u);
    EXPECT_EQ(group.dicTimerPool.size(), 4u);
    // A waiting timer replaced before it ran gives its record back too.
    for (int i = 0; i < 10; ++i) Once("same", 0.0f);
    EXPECT_EQ(group.RecordCount(), 4u);
}

TEST_F(TimerGroupTest, PauseOneTimerKeepsTheTimeItHadLeft) {
    Every("p", 5.0f);
    group.AddTime(0.0f);
    group.AddTime(5.5f);  // expiry; overshoot 0.5 carried
    // Tick clears the log first, so the expiry just made is not counted. A tick of zero length
    // shows that the carried 0.5 is not itself due.
    ASSERT_EQ(Tick(0.0f).size(), 0u);
    group.AddTime(2.5f);  // 3 s of the 5 already run
    group.PauseOneTimer("p");
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(Tick(1.0f).empty());
    group.ContinueOneTimer("p");
    EXPECT_TRUE(Tick(1.0f).empty());
    EXPECT_TRUE(Tick(1.0f).empty());  // exactly 2 s after continuing: not more
    // The timer had run 3 of its 5 seconds. Two ticks bring it to exactly 5, which is not more
    // than the interval, and this one to 5.25, so it fires. The ten seconds spent paused do not
    // count.
    EXPECT_EQ(Tick(0.25f), (Names{"p"}));
}

TEST_F(TimerGroupTest, PauseAndContinueOfUnknownOrWrongStateTimersChangeNothing) {
    Every("q", 1.0f);
    group.AddTime(0.0f);
    group.ContinueOneTimer("q");  // not paused
    group.PauseOneTimer("nobody");
    group.PauseOneTimer("q");
    group.AddTime(0.5f);
    group.PauseOneTimer("q");  // already paused: the time run is not taken twice
    group.ContinueOneTimer("q");
    // Had the 0.5 that passed during the pause counted, the timer would stand at 1.25 here and
    // fire. It stands at 0.75, and the next tick takes it to 1.25.
    EXPECT_TRUE(Tick(0.75f).empty());
    EXPECT_EQ(Tick(0.5f), (Names{"q"}));
}

TEST_F(TimerGroupTest, ARemovalFromACallbackStopsALaterTimerAtOnce) {
    struct Remover : eng::Tracked {
        TimerCount* g = nullptr;
        std::vector<std::string>* calls = nullptr;
        void Go(const eng::ParamArray&) {
            calls->push_back("remover");
            g->RemoveTimer("victim");
        }
    } remover;
    remover.g = &group;
    remover.calls = &log.calls;
    // The remover must be created before the victim, because timers are walked in join order. The
    // other way round the victim would fire before its removal was asked for.
    group.CreateTimeOne("remover", 1, 0.5f, eng::RunActionParam::Bind(&remover, &Remover::Go), false, nullptr, {});
    Every("victim");
    EXPECT_EQ(Tick(), (Names{"remover"}));
    // The removal already keeps the victim from firing, but it stays in the running set until the
    // next tick applies the removal.
    EXPECT_TRUE(group.TimeIsRun("victim"));
    Tick();
    EXPECT_FALSE(group.TimeIsRun("victim"));
}

TEST_F(TimerGroupTest, RemovalAndCreationOfOneNameBetweenTicksEndTheOldAndStartTheNew) {
    for (bool removeFirst : {true, false}) {
        TimerCount g;
        Log l;
        g.CreateTimeOne("n", -1, 0.5f, l.Cb(), false, eng::RunActionParam::Bind(&l, &Log::Other), Tag("old"));
        g.AddTime(1.0f);
        // Both orders must end alike, because a tick applies removals before it takes in waiting
        // timers. The removal hits the old running "n" even when the new one was created first. If
        // joining came first, the new timer would replace the old one and then be removed itself.
        auto create = [&] { g.CreateTimeOne("n", -1, 0.5f, l.Cb(), false, nullptr, Tag("new")); };
        if (removeFirst) {
            g.RemoveTimer("n");
            create();
        } else {
            create();
            g.RemoveTimer("n");
        }
        l.calls.clear();
        g.AddTime(1.0f);
        EXPECT_EQ(l.calls, (Names{"other:-", "new"})) << "remove first: " << removeFirst;
        EXPECT_TRUE(g.TimeIsRun("n"));
    }
}

TEST_F(TimerGroupTest, LastCallbacksMayRemoveMoreAndReuseTheFreedRecord) {
    struct Chain : eng::Tracked {
        TimerCount* g = nullptr;
        Log* log = nullptr;
        void EndA(const eng::ParamArray&) {
            log->calls.push_back("endA");
            g->RemoveTimer("b");  // applied in this same removal step
            // When this runs, "a" has been removed but "b" has not, so the record count stays the
            // same only if the record of "a" is back in the pool before its last callback is
            // called. Despite its zero interval, "c" does not fire until the following tick.
            g->CreateTimeOne("c", 1, 0.0f, log->Cb(), false, nullptr, Tag("c"));
        }
        void EndB(const eng::ParamArray&) { log->calls.push_back("endB"); }
    } chain;
    chain.g = &group;
    chain.log = &log;
    group.CreateTimeOne("a", -1, 100.0f, nullptr, false, eng::RunActionParam::Bind(&chain, &Chain::EndA), {});
    group.CreateTimeOne("b", -1, 100.0f, nullptr, false, eng::RunActionParam::Bind(&chain, &Chain::EndB), {});
    Tick();
    group.RemoveTimer("a");
    size_t records = group.RecordCount();
    EXPECT_EQ(Tick(), (Names{"endA", "endB"}));
    EXPECT_EQ(group.RecordCount(), records);  // "c" took a freed record
    EXPECT_EQ(Tick(), (Names{"c"}));
    EXPECT_FALSE(group.TimeIsRun("a"));
    EXPECT_FALSE(group.TimeIsRun("b"));
}

TEST_F(TimerGroupTest, RemovingANameThatIsNotRunningIsPassedOver) {
    group.RemoveTimer("ghost");
    Once("w");
    group.RemoveTimer("w");  // still waiting: the removal finds nothing running
    EXPECT_EQ(Tick(), (Names{"w"}));
    // A size of 1 also shows that the requests for "ghost" and the waiting "w" were used up by the
    // tick. Had either been kept, it could end a later timer of that name.
    EXPECT_TRUE(group.dicDeleteKey.size() == 1u);  // its own count-reached removal
}

TEST_F(TimerGroupTest, FrameCallbacksRunEveryTickAndAreRemovedByIdentity) {
    Log other;
    group.AddFrameCallback(log.Cb(), Tag("frame"));
    group.AddFrameCallback(other.Cb(), Tag("other"));
    EXPECT_EQ(Tick(), (Names{"frame"}));
    EXPECT_EQ(other.calls, (Names{"other"}));
    group.RemoveFrameCallback(eng::RunActionParam::Bind(&log, &Log::Hit));  // a newly made, equal callback
    EXPECT_TRUE(Tick().empty());
    group.RemoveFrameCallback(eng::RunActionParam::Bind(&log, &Log::Other));  // not there: nothing
    EXPECT_EQ(group.frameCallbackList.size(), 1u);
}

TEST_F(TimerGroupTest, AFrameCallbackAddedDuringTheWalkRunsInTheSameTick) {
    struct Adder : eng::Tracked {
        TimerCount* g = nullptr;
        Log* log = nullptr;
        int added = 0;
        void Go(const eng::ParamArray&) {
            log->calls.push_back("adder");
            // The guard adds the second callback once only. Without it the second tick would
            // append another copy and log "late" twice.
            if (added++ == 0) g->AddFrameCallback(log->Cb(), Tag("late"));
        }
    } adder;
    adder.g = &group;
    adder.log = &log;
    group.AddFrameCallback(eng::RunActionParam::Bind(&adder, &Adder::Go));
    EXPECT_EQ(Tick(), (Names{"adder", "late"}));
    EXPECT_EQ(Tick(), (Names{"adder", "late"}));
}

TEST_F(TimerGroupTest, ATimerWithoutEndKeepsFiringPastTheLargestCount) {
    Every("forever", 0.0f);
    Tick();
    TimerOne** timer = group.dicRunTeam.Find("forever");
    ASSERT_NE(timer, nullptr);
    (*timer)->curCount = std::numeric_limits<std::int32_t>::max() - 1;
    // The first of these ticks brings the count to the maximum. The other two must leave it there
    // while still firing, since one more increment would overflow a signed 32-bit integer.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Tick(), (Names{"forever"}));
    EXPECT_EQ((*timer)->curCount, std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(group.TimeIsRun("forever"));
}

TEST_F(TimerGroupTest, ATickStartedFromInsideACallbackLeavesTheWalkSound) {
    struct Nester : eng::Tracked {
        TimerCount* g = nullptr;
        Log* log = nullptr;
        bool done = false;
        void Go(const eng::ParamArray&) {
            log->calls.push_back("nester");
            // The inner tick finds this timer still due and calls Go again. That call logs the
            // second "nester" and returns here; without the flag each call would start another
            // tick.
            if (done) return;
            done = true;
            // Enough joiners to make the running set grow while it is walked.
            for (int i = 0; i < 64; ++i)
                g->CreateTimeOne("n" + std::to_string(i), 1, 100.0f, nullptr, false, nullptr, {});
            g->AddTime(0.0f);
        }
    } nester;
    nester.g = &group;
    nester.log = &log;
    group.CreateTimeOne("nester", -1, 0.5f, eng::RunActionParam::Bind(&nester, &Nester::Go), false, nullptr, {});
    Every("after");
    std::vector<std::string> calls = Tick();
    // These are the 64 joiners plus "nester" and "after", all taken in by the inner tick while the
    // outer walk was still under way.
    EXPECT_EQ(group.dicRunTeam.Size(), 66u);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "nester"), 2);
    EXPECT_GE(std::count(calls.begin(), calls.end(), "after"), 1);
}

TEST_F(TimerGroupTest, ACallbackWhoseObjectIsGoneDoesNothing) {
    {
        Log gone;
        group.CreateTimeOne("g", -1, 0.0f, gone.Cb(), false, nullptr, Tag("g"));
        group.AddFrameCallback(gone.Cb(), Tag("f"));
    }
    Tick();
    Tick();
    // Both callbacks outlive the Log they were bound to, so neither may touch it. The timer itself
    // has no end and keeps running with nothing to call.
    EXPECT_TRUE(group.TimeIsRun("g"));
}

}  // namespace
