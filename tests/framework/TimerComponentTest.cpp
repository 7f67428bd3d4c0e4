// The node script that drives the timers from the frame loop.
#include "framework/TimerComponent.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "framework/SC.h"
#include "framework/TimerManager.h"

namespace {

// Checks that a timer component placed on a node carries frame time from the engine's tick into
// the shared timer manager. Each test starts from a reset engine and service registry, registers
// the manager if it needs one, builds a node from a template or by hand, then ticks the engine and
// reads the manager's clock and groups. Registration comes before the node is made, because waking
// the component already touches the manager's groups.
struct Hits : eng::Tracked {
    int count = 0;
    void Hit(const eng::ParamArray&) { ++count; }
};

class TimerComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        SC::ResetForTests();
    }
    void TearDown() override {
        eng::Engine::Reset();
        SC::ResetForTests();
    }
};

TEST_F(TimerComponentTest, AScenePlacedTimerComponentAdvancesTheTimersEveryFrame) {
    SC::InitClass<TimerManager>();
    auto* timers = SC::GetC<TimerManager>();
    // Without this erase, the count check below could pass on a group that was there before the
    // component woke.
    timers->mTimerDic.erase(TimerType::Battle);
    eng::Template scene = eng::Template::Parse(
        R"({"name":"Timers","components":[{"type":"TimerComponent"}]})");
    ASSERT_TRUE(scene);
    eng::Node* node = eng::Instantiate(scene);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->GetComponent<TimerComponent>(), nullptr);
    // Its creation made the missing group.
    EXPECT_EQ(timers->mTimerDic.count(TimerType::Battle), 1u);

    Hits hits;
    timers->CreateRepeateTimeOne(TimerType::Battle, "tick", -1, 0.25f,
                                 eng::RunActionParam::Bind(&hits, &Hits::Hit));
    // Four frames of 0.5 give 2.0 on the clock. That spans eight intervals of 0.25, yet four hits
    // are expected: a repeating timer fires at most once per frame, with no catching up.
    for (int i = 0; i < 4; ++i) eng::Engine::Tick(0.5f);
    EXPECT_FLOAT_EQ(timers->GetTimeNow(), 2.0f);
    EXPECT_EQ(hits.count, 4);
}

TEST_F(TimerComponentTest, StartingAgainOnlyAddsMissingGroups) {
    SC::InitClass<TimerManager>();
    auto* timers = SC::GetC<TimerManager>();
    timers->AddTime(3.0f);
    eng::Node* node = eng::Node::Create("Timers");
    node->AddComponent<TimerComponent>();  // wakes: Init keeps the running groups
    EXPECT_FLOAT_EQ(timers->GetTimeNow(), 3.0f);
    // Start puts this group back at zero, so the same tick leaves it at 1.0 while the older clock
    // goes from 3.0 to 4.0.
    timers->mTimerDic.erase(TimerType::Normal);
    eng::Engine::Tick(1.0f);  // Start, then the first Update
    ASSERT_EQ(timers->mTimerDic.size(), 3u);
    EXPECT_FLOAT_EQ(timers->GetTimeNow(), 4.0f);
    EXPECT_FLOAT_EQ(timers->GetGroup(TimerType::Normal)->timeNow, 1.0f);
}

TEST_F(TimerComponentTest, WithoutTheTimerServiceFramesRunHarmlessly) {
    eng::Node* node = eng::Node::Create("Timers");
    ASSERT_NE(node->AddComponent("TimerComponent"), nullptr);
    // No manager is registered here. The first tick covers Start and Update, the second an Update
    // alone.
    eng::Engine::Tick(0.5f);
    eng::Engine::Tick(0.5f);
    SUCCEED();
}

TEST_F(TimerComponentTest, AMoveComponentNamedByATemplateIsMadeAndDoesNothing) {
    SC::InitClass<TimerManager>();
    eng::Template piece = eng::Template::Parse(R"({"name":"Piece","components":[{"type":"MoveComponent"}]})");
    ASSERT_TRUE(piece);
    eng::Node* node = eng::Instantiate(piece);
    ASSERT_NE(node, nullptr);
    auto* move = node->GetComponent<MoveComponent>();
    ASSERT_NE(move, nullptr);
    EXPECT_NE(dynamic_cast<BaseComponent*>(node->GetComponent("MoveComponent")), nullptr);
    eng::Engine::Tick(0.5f);
    EXPECT_EQ(node->LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(SC::GetC<TimerManager>()->GetTimeNow(), 0.0f);  // only TimerComponent drives the clock
}

}  // namespace
