// A pose set by code: eased over the frame clock, drawn with the node's own
// transform and colour, lingering in the drawing after its node is switched
// off; and sprites drawn on top of everything else of their view.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PoseLook.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class PoseLookTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Renderer::Reset();
    }
    void TearDown() override {
        Renderer::Reset();
        UiFixture::TearDown();
    }
    // Measures between two opposite corners along x, which equals the width only while the quad is
    // not rotated.
    static float WidthOf(const CanvasItem* q) { return q->corners[2].x - q->corners[0].x; }
    // The far end of the motions below: invisible and half size. Half way there on a linear ease,
    // the alpha is 0.5 and the scale 0.75.
    static AnimatedPose Faded() {
        AnimatedPose p;
        p.color = Color(1, 1, 1, 0);
        p.scale = {0.5f, 0.5f, 1};
        return p;
    }
};

TEST_F(PoseLookTest, ThePoseEasesOverTheFrameClockAndMultipliesTheDrawnScaleAndColour) {
    Node* w = Widget("Panel", canvas, {0, 0}, {200, 100});
    w->AddComponent<Image>()->color = Color(1, 0, 0, 0.8f);
    PoseLook* look = PoseLook::On(w);
    ASSERT_EQ(PoseLook::On(w), look);  // one look a node
    look->Play(AnimatedPose(), Faded(), 0.5f, Ease::Linear);
    struct Case {
        int frames;  // of 0.1 s
        float width, alpha;
    };
    // One frame is 0.1 of 0.5 s, a fifth of the way: scale 1 - 0.2 * 0.5 = 0.9 gives width 180,
    // and alpha 0.8 * 0.8 = 0.64. Five frames reach the end, and eight show that the end pose
    // holds.
    for (Case c : {Case{0, 200, 0.8f}, Case{1, 180, 0.64f}, Case{4, 120, 0.16f}, Case{5, 100, 0}, Case{8, 100, 0}}) {
        SCOPED_TRACE(c.frames);
        // Restarts the same motion at the present time. Without it the frames of earlier cases
        // would add up, and the 4-frame case would already stand at five.
        look->start = Time::time;
        for (int i = 0; i < c.frames; ++i) Engine::Tick(0.1f);
        const CanvasItem* q = Renderer::Snapshot().FindCanvas(w);
        ASSERT_NE(q, nullptr);
        EXPECT_NEAR(WidthOf(q), c.width, 0.01f);
        EXPECT_NEAR(q->color.a, c.alpha, 1e-4f);
        EXPECT_NEAR(q->color.r, 1.0f, 1e-4f);
    }
    // The node's own transform never moved.
    EXPECT_EQ(w->LocalScale(), Vector3::one());
}

TEST_F(PoseLookTest, ALingeringLookKeepsASwitchedOffSubtreeDrawnUntilItsMotionEnds) {
    Node* screen = Widget("Screen", canvas, {0, 0}, {400, 400});
    Node* panel = Widget("Panel", screen, {0, 0}, {200, 100});
    panel->AddComponent<Image>();
    Node* hiddenChild = Widget("Hidden", screen, {0, 0}, {50, 50});
    hiddenChild->AddComponent<Image>();
    hiddenChild->SetActive(false);
    Node* plain = Widget("Plain", canvas, {0, 0}, {50, 50});
    plain->AddComponent<Image>();
    // The last argument is what keeps the subtree drawn after the switch-off. The look sits on the
    // screen node, yet it is the panel below it that is checked, so the pose has to reach
    // descendants.
    PoseLook::On(screen)->MoveTo(Faded(), 0.2f, Ease::Linear, true);
    screen->SetActive(false);
    plain->SetActive(false);
    // For the logic the panel is off at once; only the drawing lingers.
    EXPECT_FALSE(panel->ActiveInHierarchy());
    const CanvasItem* q = Renderer::Snapshot().FindCanvas(panel);
    ASSERT_NE(q, nullptr);
    EXPECT_NEAR(q->color.a, 1.0f, 1e-4f);
    EXPECT_EQ(Renderer::Snapshot().FindCanvas(hiddenChild), nullptr);  // off by itself: stays off
    EXPECT_EQ(Renderer::Snapshot().FindCanvas(plain), nullptr);        // no look: gone at once
    Engine::Tick(0.1f);
    q = Renderer::Snapshot().FindCanvas(panel);
    ASSERT_NE(q, nullptr);
    EXPECT_NEAR(q->color.a, 0.5f, 1e-3f);
    Engine::Tick(0.1f);
    // Carries the clock clearly past the 0.2 s, so the check does not hang on how two steps of 0.1
    // round.
    Engine::Tick(0.01f);
    EXPECT_EQ(Renderer::Snapshot().FindCanvas(panel), nullptr);
    // Ended, the look is plain again for whoever switches the node on.
    screen->SetActive(true);
    q = Renderer::Snapshot().FindCanvas(panel);
    ASSERT_NE(q, nullptr);
    // Had the faded end pose stayed in force, this would read 0 and the width below 100.
    EXPECT_NEAR(q->color.a, 1.0f, 1e-4f);
    EXPECT_NEAR(WidthOf(q), 200.0f, 0.01f);
}

TEST_F(PoseLookTest, MovingToANewPoseStartsFromThePoseShownNow) {
    Node* w = Widget("Panel", canvas, {0, 0}, {200, 100});
    w->AddComponent<Image>();
    PoseLook* look = PoseLook::On(w);
    look->Play(AnimatedPose(), Faded(), 0.2f, Ease::Linear);
    Engine::Tick(0.1f);
    // Interrupts the fade half way, at alpha 0.5. The new motion covers the rest of the distance,
    // so half of its own 0.2 s later the alpha is 0.5 + 0.5 * 0.5 = 0.75.
    look->MoveTo(AnimatedPose(), 0.2f, Ease::Linear);
    EXPECT_NEAR(look->Pose().color.a, 0.5f, 1e-3f);
    Engine::Tick(0.1f);
    EXPECT_NEAR(look->Pose().color.a, 0.75f, 1e-3f);
    EXPECT_TRUE(look->Moving());
    Engine::Tick(0.11f);
    EXPECT_FALSE(look->Moving());
    // Takes effect without a tick, since there is no motion to run.
    look->Set(Faded());
    EXPECT_NEAR(look->Pose().color.a, 0.0f, 1e-4f);
}

// Uses no fixture, so it resets the engine and the renderer itself, before and after.
TEST(SpriteOnTop, AnOnTopSpriteIsDrawnAfterNearerItemsOfItsView) {
    Engine::Reset();
    Renderer::Reset();
    Node* cameraNode = Node::Create("Camera");
    cameraNode->SetLocalPosition({0, 0, -10});
    cameraNode->AddComponent<Camera>();
    Node* hand = Node::Create("Hand");
    hand->SetLocalPosition({0, 0, 2});  // behind the block
    auto* sprite = hand->AddComponent<SpriteRenderer>();
    sprite->drawWithoutSprite = true;
    Node* block = Node::Create("Block");
    block->AddComponent<MeshRenderer>();
    const RenderSnapshot& s = Renderer::Snapshot();
    // Gives a node's place in the draw list, or -1 when it is not drawn. It reads through the
    // reference s, so it sees the list as last rebuilt.
    auto order = [&](const Node* n) {
        for (std::size_t i = 0; i < s.world.size(); ++i)
            if (s.world[i].node == n) return static_cast<int>(i);
        return -1;
    };
    ASSERT_GE(order(hand), 0);
    EXPECT_LT(order(hand), order(block));  // far first
    sprite->onTop = true;
    // The result is dropped on purpose: the call rebuilds the snapshot that s already refers to,
    // and the new order is read from there.
    Renderer::Snapshot();
    EXPECT_GT(order(hand), order(block));
    EXPECT_TRUE(sprite->Serialize()->Get("onTop")->AsBool());
    Engine::Reset();
    Renderer::Reset();
}

}  // namespace
