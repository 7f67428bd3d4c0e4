// The world part of the render snapshot: meshes, sprites and particles seen
// by cameras, with the animated pose applied.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"

using namespace eng;

namespace {

// Each test gets a fresh engine with one camera at z = -10 looking along +z, so an item at the
// origin lies at depth 10 until a test moves or turns the camera.
class WorldSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        cameraNode = Node::Create("Camera");
        cameraNode->SetLocalPosition({0, 0, -10});
        camera = cameraNode->AddComponent<Camera>();
    }
    void TearDown() override {
        Engine::Reset();
    }
    // The place where the item is drawn, with the animated pose included. It can therefore differ
    // from the node's own Position().
    static Vector3 Origin(const WorldItem& item) { return item.world.MultiplyPoint3x4(Vector3()); }
    // Carries a direction through the item's matrix, leaving out the translation. The result shows
    // the turn by where it points and the scale by its length.
    static Vector3 Axis(const WorldItem& item, Vector3 v) { return item.world.MultiplyVector(v); }

    Node* cameraNode = nullptr;
    Camera* camera = nullptr;
};

// The Animator sits on the child, so the clip moves Body relative to the piece. The scale track
// mixes both accepted forms: a single number for all axes, and one value for each axis.
const char* kJumpingPiece = R"({"name": "People", "children": [{"name": "Body", "components": [
    {"type": "MeshRenderer", "shape": "Capsule", "size": [0.4, 0.8, 0.4], "color": [1, 0.5, 0.25, 1]},
    {"type": "Animator", "states": {"Jump": {"clip": {"tracks": {
        "position": [{"t": 0, "value": [0, 0, 0]}, {"t": 0.5, "value": [0, 1, 0]}],
        "rotation": [{"t": 0, "value": [0, 0, 0]}, {"t": 0.5, "value": [0, 180, 0]}],
        "scale": [{"t": 0, "value": 1}, {"t": 0.5, "value": [1, 2, 1]}]}}}}}]}]})";

TEST_F(WorldSnapshotTest, AMeshFollowsItsParentAndItsAnimatorClip) {
    Node* board = Node::Create("Board");
    Node* piece = Instantiate(Template::Parse(kJumpingPiece), board);
    piece->SetLocalPosition({1, 0, 0});
    Node* body = piece->Find("Body");
    Engine::Tick(0.1f);
    board->SetLocalPosition({0, 0, 2});  // moved after the frame: the snapshot sees it

    const RenderSnapshot& s = Renderer::Snapshot();
    ASSERT_EQ(s.cameras.size(), 1u);
    const WorldItem* item = s.FindWorld(body);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, WorldItemKind::Mesh);
    EXPECT_EQ(item->shape, MeshShape::Capsule);
    EXPECT_TRUE(Approximately(item->size, {0.4f, 0.8f, 0.4f}));
    EXPECT_EQ(item->color, Color(1, 0.5f, 0.25f, 1));
    // x = 1 comes from the piece and z = 2 from the board. No state has been played yet, so the
    // clip adds nothing.
    EXPECT_TRUE(Approximately(Origin(*item), {1, 0, 2}));

    // Half way through the jump clip: half the rise, a quarter turn... at
    // 0.25 s of 0.5 s the pose is half of every track.
    piece->Find("Body")->GetComponent<Animator>()->Play("Jump");
    Engine::Tick(0.25f);
    item = Renderer::Snapshot().FindWorld(body);
    ASSERT_NE(item, nullptr);
    // The clip's offset is added in the parent's space: half of its rise of 1 lifts the drawn
    // origin to y = 0.5, while x and z still come from piece and board.
    EXPECT_TRUE(Approximately(Origin(*item), {1, 0.5f, 2}));
    EXPECT_TRUE(Approximately(Axis(*item, {1, 0, 0}), {0, 0, -1}));       // +90 about y: x turns to -z
    EXPECT_TRUE(Approximately(Axis(*item, {0, 1, 0}), {0, 1.5f, 0}));     // scaled 1.5 in y
    // The node itself has not moved: the pose is only drawn.
    EXPECT_TRUE(Approximately(body->Position(), {1, 0, 2}));

    Engine::Tick(1.0f);  // past the end: the last key holds
    item = Renderer::Snapshot().FindWorld(body);
    EXPECT_TRUE(Approximately(Origin(*item), {1, 1, 2}));
    // The last key is a half turn about y, which takes x to -x.
    EXPECT_TRUE(Approximately(Axis(*item, {1, 0, 0}), {-1, 0, 0}, 1e-3f));
}

TEST_F(WorldSnapshotTest, ClipsLoopOrHoldTheirLastKey) {
    // The length is not given, it follows from the last key at 1 s. An ease belongs to the key it
    // leads to: InQuad on the second key shapes the way from 0 to 2. The visible track does not
    // blend; it switches at its key.
    auto clip = AnimationClip::FromJson(JsonValue::Parse(R"({"tracks": {
        "alpha": [{"t": 0, "value": 1}, {"t": 1, "value": 0}],
        "position": [{"t": 0, "value": [0, 0, 0]}, {"t": 1, "value": [2, 0, 0], "ease": "InQuad"}],
        "visible": [{"t": 0, "value": true}, {"t": 0.75, "value": false}]}})"));
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
    struct Case {
        bool loop;
        float time, alpha, x;
        bool visible;
    };
    // At 0.8 s the alpha is 1 - 0.8 = 0.2 and x is 2 * 0.8 * 0.8 = 1.28. Looping wraps the time,
    // so 1.5 s reads as 0.5 and 2.8 s as 0.8. Without looping, 3.5 s holds the last key and -1 s
    // the first.
    const Case cases[] = {
        {false, 0.0f, 1.0f, 0.0f, true},   {false, 0.5f, 0.5f, 0.5f, true}, {false, 0.8f, 0.2f, 1.28f, false},
        {false, 3.5f, 0.0f, 2.0f, false},  {true, 0.5f, 0.5f, 0.5f, true},  {true, 1.5f, 0.5f, 0.5f, true},
        {true, 2.8f, 0.2f, 1.28f, false},  {false, -1.0f, 1.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        // The flag is changed on the one shared clip, which works because Evaluate takes the time
        // as an argument and depends on no earlier call here.
        clip->loop = c.loop;
        const AnimatedPose pose = clip->Evaluate(c.time);
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " at " << c.time);
        EXPECT_NEAR(pose.color.a, c.alpha, 1e-4);
        EXPECT_NEAR(pose.offset.x, c.x, 1e-4);
        EXPECT_EQ(pose.visible, c.visible);
    }
    // Compared at 0.8 s because the ease counts there: a round trip that lost InQuad would give
    // 1.6 instead of 1.28.
    EXPECT_TRUE(AnimationClip::FromJson(clip->ToJson())->Evaluate(0.8f).offset == clip->Evaluate(0.8f).offset);
    // Valid JSON that is not an object gives a null clip, so callers have to check the result.
    EXPECT_EQ(AnimationClip::FromJson(JsonValue::Parse("[1, 2]")), nullptr);
}

TEST_F(WorldSnapshotTest, ABlinkingNodeAndItsChildrenAreAbsentInTheOffPhase) {
    // Only the parent has an Animator. The arrow must vanish with it, although nothing on the
    // arrow itself blinks.
    Node* hint = Instantiate(Template::Parse(R"({"name": "Hint", "components": [
        {"type": "Animator", "parameters": {"Blink": false},
         "parameterLooks": {"Blink": {"blink": 0.5}}},
        {"type": "SpriteRenderer", "drawWithoutSprite": true}],
        "children": [{"name": "Arrow", "components": [{"type": "MeshRenderer", "shape": "Cone"}]}]})"));
    Node* arrow = hint->Find("Arrow");
    // A tick of zero length runs a frame without advancing the clock, so the blink times below
    // count from an untouched zero.
    Engine::Tick(0.0f);
    EXPECT_TRUE(Renderer::Snapshot().Draws(hint));
    hint->GetComponent<Animator>()->SetBool("Blink", true);
    // Shown in the first half of each 0.5 s period, counted from the moment
    // the parameter became true.
    const struct {
        float dt;
        bool shown;
    } frames[] = {{0.1f, true}, {0.1f, true}, {0.1f, false}, {0.15f, false}, {0.1f, true}, {0.3f, false}};
    // The running total is 0.1, 0.2, 0.3, 0.45, 0.55 and 0.85 s. The fifth lies 0.05 s into the
    // second period and is shown; the sixth lies 0.35 s into it, past the half at 0.25 s, and is
    // hidden.
    float t = 0;
    for (const auto& f : frames) {
        Engine::Tick(f.dt);
        t += f.dt;
        const RenderSnapshot& s = Renderer::Snapshot();
        SCOPED_TRACE(testing::Message() << "at " << t);
        EXPECT_EQ(s.Draws(hint), f.shown);
        EXPECT_EQ(s.Draws(arrow), f.shown);
    }
    // The blink was in its off phase, so being drawn again after a zero tick shows that clearing
    // the parameter ends the look at once and does not wait for the period.
    hint->GetComponent<Animator>()->SetBool("Blink", false);
    Engine::Tick(0.0f);
    EXPECT_TRUE(Renderer::Snapshot().Draws(arrow));
}

TEST_F(WorldSnapshotTest, AStateLookIsEasedInOverItsDuration) {
    // This state has no clip, only a target look and a duration. The look is reached from the
    // neutral pose: scale 1, colour unchanged.
    Node* star = Instantiate(Template::Parse(R"({"name": "Star", "components": [
        {"type": "MeshRenderer", "shape": "Sphere"},
        {"type": "Animator", "states": {"Pop": {"scale": 2, "color": [1, 1, 1, 0], "duration": 0.4}}}]})"));
    star->GetComponent<Animator>()->Play("Pop");
    Engine::Tick(0.2f);  // half way: OutQuad gives 0.75
    const WorldItem* item = Renderer::Snapshot().FindWorld(star);
    ASSERT_NE(item, nullptr);
    // 1 + 0.75 * (2 - 1) = 1.75 for the scale, and 1 - 0.75 = 0.25 for the alpha below.
    EXPECT_NEAR(Axis(*item, {1, 0, 0}).x, 1.75f, 1e-4);
    EXPECT_NEAR(item->color.a, 0.25f, 1e-4);
    // 0.6 s in all, past the 0.4 s duration: the look stays at its target.
    Engine::Tick(0.4f);
    // The item is looked up again because it belongs to a snapshot, and this call builds a new
    // one.
    item = Renderer::Snapshot().FindWorld(star);
    EXPECT_NEAR(Axis(*item, {1, 0, 0}).x, 2.0f, 1e-4);
    EXPECT_NEAR(item->color.a, 0.0f, 1e-4);
}

TEST_F(WorldSnapshotTest, CamerasDrawByDepthWithTheirCullingMasks) {
    Node* floor = Node::Create("Floor");
    floor->AddComponent<MeshRenderer>();
    floor->SetLayer(8);
    Node* effect = Node::Create("Effect");
    effect->AddComponent<MeshRenderer>()->shape = MeshShape::Sphere;
    effect->SetLayer(9);
    camera->depth = 1;
    // The mask has one bit for each layer. Bit 8 lets this camera see the floor and not the effect
    // on layer 9.
    camera->cullingMask = 1u << 8;
    Node* effectCamNode = Node::Create("EffectCamera");
    effectCamNode->SetLocalPosition({0, 0, -10});
    auto* effectCam = effectCamNode->AddComponent<Camera>();
    effectCam->depth = 2;
    effectCam->cullingMask = 1u << 9;
    // Clears the depth but not the colour, so the effect is drawn over what the earlier cameras
    // left.
    effectCam->clearFlags = Camera::ClearFlags::Depth;
    Node* backdrop = Node::Create("BackdropCamera");
    auto* back = backdrop->AddComponent<Camera>();
    back->depth = -1;
    // Sees no layer at all. Such a camera still gets a view in the snapshot, with a count of 0,
    // since its background has to be painted.
    back->cullingMask = 0;
    back->backgroundColor = Color(0, 0, 0, 1);

    const RenderSnapshot& s = Renderer::Snapshot();
    ASSERT_EQ(s.cameras.size(), 3u);
    // The views are sorted by camera depth (-1, 1, 2) and not by creation: the backdrop was made
    // last and comes first.
    EXPECT_EQ(s.cameras[0].node, backdrop);
    EXPECT_EQ(s.cameras[0].worldCount, 0u);
    EXPECT_EQ(s.cameras[0].clearColor, Color(0, 0, 0, 1));
    EXPECT_EQ(s.cameras[1].node, cameraNode);
    ASSERT_EQ(s.cameras[1].worldCount, 1u);
    // All views share one world list; begin gives the first item of this view's stretch. It may be
    // read only when worldCount is not 0, hence the assertion before it.
    EXPECT_EQ(s.begin(s.cameras[1])->node, floor);
    EXPECT_EQ(s.cameras[2].clear, CameraClear::DepthOnly);
    ASSERT_EQ(s.cameras[2].worldCount, 1u);
    EXPECT_EQ(s.begin(s.cameras[2])->node, effect);
    EXPECT_FLOAT_EQ(s.begin(s.cameras[2])->depth, 10.0f);

    // A camera switched off draws nothing.
    effectCamNode->SetActive(false);
    EXPECT_EQ(Renderer::Snapshot().cameras.size(), 2u);
}

TEST_F(WorldSnapshotTest, ItemsComeBackToFrontAndBillboardsFaceTheCamera) {
    cameraNode->SetLocalEulerAngles({30, 0, 0});  // looking down at the board
    Node* near = Node::Create("Near");
    near->AddComponent<MeshRenderer>();
    near->SetLocalPosition({0, 0, -2});
    Node* far = Node::Create("Far");
    far->AddComponent<MeshRenderer>();
    far->SetLocalPosition({0, 0, 3});
    Node* marker = Node::Create("Marker");
    auto* sr = marker->AddComponent<SpriteRenderer>();
    sr->drawWithoutSprite = true;
    sr->billboard = true;
    sr->size = {0.5f, 0.25f};
    marker->SetLocalEulerAngles({0, 90, 0});  // its own turn does not count for a billboard

    const RenderSnapshot& s = Renderer::Snapshot();
    // Along z the three lie 13, 10 and 8 from the camera. The sprite falls between the two meshes,
    // so both kinds go through one common sort.
    ASSERT_EQ(s.world.size(), 3u);
    EXPECT_EQ(s.world[0].node, far);
    EXPECT_EQ(s.world[1].node, marker);
    EXPECT_EQ(s.world[2].node, near);
    for (std::size_t i = 1; i < s.world.size(); ++i) EXPECT_GE(s.world[i - 1].depth, s.world[i].depth);
    const WorldItem* m = s.FindWorld(marker);
    EXPECT_EQ(m->kind, WorldItemKind::Sprite);
    EXPECT_TRUE(Approximately(m->size, {0.5f, 0.25f, 1}));
    // The drawn z axis is the camera's forward, pitched by 30 degrees, and not the marker's own 90
    // degree turn.
    EXPECT_TRUE(Approximately(Axis(*m, {0, 0, 1}), cameraNode->Forward()));
    EXPECT_FALSE(m->lit);
}

TEST_F(WorldSnapshotTest, AParticleBurstFromAFixedSeed) {
    // Builds an emitter at x = 1 and returns it already switched on. The settings must be in place
    // before SetActive(true), since that starts the burst.
    auto burst = [](std::uint32_t seed) {
        // Set up while switched off; it plays its burst when switched on.
        Node* n = Node::Create("JumpStartEff");
        n->SetActive(false);
        n->SetLocalPosition({1, 0, 0});
        auto* pe = n->AddComponent<ParticleEmitter>();
        pe->seed = seed;
        pe->burst = 12;
        pe->speed = 2.0f;
        pe->spread = 30.0f;
        pe->lifetime = 0.5f;
        n->SetActive(true);
        return pe;
    };
    // a and b share a seed and must match particle for particle, though they run side by side in
    // one scene; c shows that another seed gives another burst.
    ParticleEmitter* a = burst(7);
    ParticleEmitter* b = burst(7);
    ParticleEmitter* c = burst(8);
    Engine::Tick(0.1f);
    // Stops the test on a wrong count, because the loop below indexes the lists of a and b up to
    // 12.
    ASSERT_EQ(a->Particles().size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        const Particle& p = a->Particles()[i];
        EXPECT_EQ(p.position, b->Particles()[i].position);
        // 0.2 units from the emitter, within 30 degrees of straight up.
        const Vector3 d = p.position - Vector3(1, 0, 0);
        EXPECT_NEAR(d.Magnitude(), 0.2f, 1e-4);
        // For a unit direction, y is the cosine of the angle from straight up. Within 30 degrees
        // it is at least 0.866, less a little for rounding.
        EXPECT_GE(d.y / d.Magnitude(), std::cos(30.0f * kDeg2Rad) - 1e-4f);
    }
    EXPECT_NE(a->Particles()[0].position, c->Particles()[0].position);
    const RenderSnapshot& s = Renderer::Snapshot();
    // Three emitters are in view, so items are counted by node. Each particle is an item of its
    // own that names its emitter's node, which means one node can appear many times in the world
    // list.
    std::size_t drawn = 0;
    for (const WorldItem& item : s.world)
        if (item.node == a->node()) {
            ++drawn;
            EXPECT_EQ(item.kind, WorldItemKind::Sprite);
        }
    EXPECT_EQ(drawn, 12u);
    Engine::Tick(0.45f);  // every particle has lived its 0.5 s
    EXPECT_TRUE(a->Particles().empty());
    EXPECT_FALSE(Renderer::Snapshot().Draws(a->node()));
}

TEST_F(WorldSnapshotTest, ParticlesFallFadeAndGrowOverTheirLife) {
    Node* n = Node::Create("WinEff");
    n->SetActive(false);
    auto* pe = n->AddComponent<ParticleEmitter>();
    pe->seed = 3;
    pe->burst = 1;
    // With no starting speed only gravity moves the particle, which makes its fall easy to work
    // out.
    pe->speed = 0.0f;
    pe->gravity = 10.0f;
    pe->lifetime = 1.0f;
    pe->startSize = 0.1f;
    pe->endSize = 0.3f;
    pe->startColor = Color(1, 0, 0, 1);
    pe->endColor = Color(1, 0, 0, 0);
    pe->rate = 10.0f;
    pe->duration = 0.25f;
    pe->destroyWhenDone = true;
    n->SetActive(true);
    // Destroying the node empties this reference, whereas pe would be left pointing at a dead
    // component. After the loop below only ref may be used.
    const NodeRef ref = n;
    Engine::Tick(0.5f);
    // One from the burst, then the rate while playing (one frame of 0.5 s,
    // past the 0.25 s duration: 5 more at most).
    ASSERT_FALSE(pe->Particles().empty());
    const Particle& first = pe->Particles().front();
    // The speed is updated before the position: 10 * 0.5 = 5 units per second, then 5 * 0.5 = 2.5
    // units down. The exact formula for a fall would give 1.25, so the result depends on the step.
    EXPECT_NEAR(first.position.y, -10.0f * 0.5f * 0.5f, 1e-4);  // one step of 0.5 s from rest
    // Half of the 1 s life is over: 0.1 + 0.5 * (0.3 - 0.1) = 0.2. The alpha below is likewise
    // half way from 1 to 0.
    EXPECT_NEAR(pe->SizeOf(first), 0.2f, 1e-5);
    EXPECT_NEAR(pe->ColorOf(first).a, 0.5f, 1e-5);
    // Playing ends with the 0.25 s duration, while particles already emitted live on.
    EXPECT_FALSE(pe->IsPlaying());
    // The loop stops as soon as the node is gone, and after three frames at the latest, so a node
    // that never goes fails the check below instead of hanging the test.
    for (int i = 0; i < 3 && ref; ++i) Engine::Tick(0.5f);
    EXPECT_FALSE(ref);  // destroyed once everything had died
}

TEST_F(WorldSnapshotTest, TexturesAndSpritesComeFromTheirSprite) {
    auto tex = Texture::Create("Atlas", 200, 100);
    // The sprite is the second quarter of the 200 px wide texture, from x = 50 to 100, over its
    // full height.
    auto sprite = Sprite::Create(tex, Rect(50, 0, 50, 100), {0.5f, 0.5f}, 100);
    Node* n = Node::Create("Marker");
    auto* sr = n->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->flipX = true;
    const WorldItem* item = Renderer::Snapshot().FindWorld(n);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->texture, tex);
    EXPECT_TRUE(Approximately(item->size, {0.5f, 1.0f, 1.0f}));  // 50 x 100 px at 100 px per unit
    // Unflipped, u would start at 50 / 200 = 0.25 with a width of 0.25. The flip starts at the
    // right edge, 0.5, and runs back with a negative width; the size stays positive.
    EXPECT_FLOAT_EQ(item->uv.x, 0.5f);
    EXPECT_FLOAT_EQ(item->uv.width, -0.25f);
    EXPECT_FLOAT_EQ(item->uv.height, 1.0f);
}

}  // namespace
