/*
 * Checks the animator as a store of named flags and a current state, from which a look (offset,
 * scale, colour, blink) is computed. Flags and states come from a template or from calls, and both
 * carry their looks in the JSON. Play restarts the state's clock and Engine::Tick advances it, so
 * progress is read only after ticks. The engine is reset around each test because nodes live in
 * shared scene state.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

using eng::Animator;
using eng::Engine;
using eng::Node;
using eng::Vector3;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

// A home pad: the animator sits on a child of the piece's root node.
const char* kHomeTemplate = R"({"name": "floor_home", "children": [
    {"name": "Model", "children": [{"name": "Pad", "components": [
        {"type": "Animator", "state": "Idle",
         "parameters": {"Down": true, "Blink": false},
         "parameterLooks": {"Down": {"offset": [0, -0.05, 0]}, "Blink": {"blink": 0.5, "color": [1, 1, 0.5]}},
         "states": {"StarShow": {"scale": 1.5, "duration": 0.4}}}]}]}]})";

}  // namespace

TEST_F(AnimatorTest, ParametersReadBackAfterATemplateCopy) {
    auto tmpl = eng::Template::Parse(kHomeTemplate);
    ASSERT_TRUE(tmpl.Valid());
    Node* copy = eng::Instantiate(tmpl);
    ASSERT_NE(copy, nullptr);
    // The animator sits two levels below the root, so this search is what lets callers pass the
    // piece's root node.
    Animator* anim = eng::FindAnimator(copy);
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->node(), copy->Find("Model/Pad"));
    EXPECT_TRUE(anim->GetBool("Down"));
    EXPECT_FALSE(anim->GetBool("Blink"));
    EXPECT_TRUE(anim->HasParameter("Blink"));
    EXPECT_FALSE(anim->GetBool("Tread"));
    EXPECT_FALSE(anim->HasParameter("Tread"));
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_EQ(anim->PlayCount(), 0);

    anim->SetBool("Down", false);
    anim->SetBool("Tread", true);  // not declared: added
    EXPECT_FALSE(anim->GetBool("Down"));
    EXPECT_TRUE(anim->GetBool("Tread"));
    // Both calls count, the one that changes a declared flag and the one that adds a new flag. The
    // new flag goes to the end, after Down and Blink, so declared flags keep their order.
    EXPECT_EQ(anim->SetCount(), 2);
    ASSERT_EQ(anim->Parameters().size(), 3u);
    EXPECT_EQ(anim->Parameters()[2].first, "Tread");

    // A second copy starts from the template's values, not the first copy's.
    Node* second = eng::Instantiate(tmpl);
    EXPECT_TRUE(eng::FindAnimator(second)->GetBool("Down"));
}

TEST_F(AnimatorTest, PlayRecordsTheStateAndItsTime) {
    Node* n = Node::Create("Star");
    auto* anim = n->AddComponent<Animator>();
    anim->Play("StarShow");
    // Playing the state that is already current counts again. The total is 3 and the count for
    // StarShow 2.
    anim->Play("StarShow");
    anim->Play("Other");
    EXPECT_EQ(anim->CurrentState(), "Other");
    EXPECT_EQ(anim->PlayCount(), 3);
    EXPECT_EQ(anim->PlayCount("StarShow"), 2);
    EXPECT_EQ(anim->PlayCount("Nothing"), 0);
    Engine::Tick(0.25f);
    Engine::Tick(0.25f);
    EXPECT_NEAR(anim->StateTime(), 0.5f, 1e-6f);
    anim->Play("StarShow");  // starts over
    EXPECT_EQ(anim->StateTime(), 0.0f);
}

TEST_F(AnimatorTest, FindAnimatorLooksAtTheNodeThenItsFirstChildThatCarriesOne) {
    EXPECT_EQ(eng::FindAnimator(nullptr), nullptr);
    Node* root = Node::Create("people");
    EXPECT_EQ(eng::FindAnimator(root), nullptr);
    Node* a = Node::Create("A", root);
    Node* hidden = Node::Create("Hidden", a);
    auto* deep = hidden->AddComponent<Animator>();
    // Inactive nodes are searched as well. A piece that is hidden at the moment still has to
    // accept its flags.
    a->SetActive(false);
    EXPECT_EQ(eng::FindAnimator(root), deep) << "no child carries one: a grandchild's, inactive ones included";
    Node* b = Node::Create("B", root);
    auto* child = b->AddComponent<Animator>();
    EXPECT_EQ(eng::FindAnimator(root), child) << "a child that carries one comes before any grandchild";
    Node* c = Node::Create("C", root);
    // The tree grows step by step so that each new animator either takes over or does not: the
    // grandchild first, then B, not C, then the earlier child A, and at last the root itself.
    c->AddComponent<Animator>();
    EXPECT_EQ(eng::FindAnimator(root), child) << "the first such child in child order";
    a->AddComponent<Animator>();
    EXPECT_EQ(eng::FindAnimator(root), a->GetComponent<Animator>()) << "an earlier child, even inactive";
    auto* own = root->AddComponent<Animator>();
    EXPECT_EQ(eng::FindAnimator(root), own) << "the node's own animator first";
    // The pointer is used again after Destroy, and a destroyed node must give null like a null
    // pointer.
    root->Destroy();
    EXPECT_EQ(eng::FindAnimator(root), nullptr);
}

TEST_F(AnimatorTest, LooksCombineTheTrueParametersAndTheState) {
    Node* copy = eng::Instantiate(eng::Template::Parse(kHomeTemplate));
    Animator* anim = eng::FindAnimator(copy);
    ASSERT_NE(anim, nullptr);

    eng::AnimatorLook look = anim->Look();  // Down is true
    EXPECT_EQ(look.offset, Vector3(0, -0.05f, 0));
    EXPECT_EQ(look.scale, Vector3::one());
    EXPECT_EQ(look.blink, 0.0f);
    EXPECT_TRUE(anim->BlinkVisible(0.3));

    anim->SetBool("Blink", true);
    // Offset comes from Down, colour and blink from Blink, and scale from the state. Each part is
    // set by one source here, so all of them must show up together in one look.
    anim->Play("StarShow");
    look = anim->Look();
    EXPECT_EQ(look.offset, Vector3(0, -0.05f, 0));
    EXPECT_EQ(look.scale, Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(look.color, eng::Color(1, 1, 0.5f, 1));
    EXPECT_FLOAT_EQ(look.blink, 0.5f);
    // With a blink of 0.5 the piece shows in the first half of each half second: 0.1 is visible,
    // 0.3 is hidden, and 0.55 is 0.05 into the next round and visible again.
    EXPECT_TRUE(anim->BlinkVisible(0.1));
    EXPECT_FALSE(anim->BlinkVisible(0.3));
    EXPECT_TRUE(anim->BlinkVisible(0.55));
    EXPECT_FLOAT_EQ(anim->StateProgress(), 0.0f);
    // The state lasts 0.4 s, so 0.2 s is half of it.
    Engine::Tick(0.2f);
    EXPECT_NEAR(anim->StateProgress(), 0.5f, 1e-5f);

    anim->SetBool("Down", false);
    // A state without a look adds nothing and counts as finished, so its progress is 1 from the
    // start.
    anim->Play("Idle");  // no look of its own
    look = anim->Look();
    EXPECT_EQ(look.offset, Vector3::zero());
    EXPECT_EQ(look.scale, Vector3::one());
    EXPECT_FLOAT_EQ(anim->StateProgress(), 1.0f);
}

TEST_F(AnimatorTest, FieldsRoundTripThroughALiveCopy) {
    Node* copy = eng::Instantiate(eng::Template::Parse(kHomeTemplate));
    Animator* anim = eng::FindAnimator(copy);
    anim->SetBool("Blink", true);
    anim->Play("StarShow");
    // The fields are written in full form: the single scale 1.5 becomes three numbers and the
    // colour gains its alpha of 1. Flags and state are the current ones, not those of the
    // template.
    EXPECT_EQ(anim->Serialize()->Dump(),
              R"({"state":"StarShow","parameters":{"Down":true,"Blink":true},)"
              R"("parameterLooks":{"Down":{"offset":[0,-0.05,0]},"Blink":{"color":[1,1,0.5,1],"blink":0.5}},)"
              R"("states":{"StarShow":{"scale":[1.5,1.5,1.5],"duration":0.4}}})");

    Node* clone = eng::Instantiate(copy);  // a copy of the live node keeps what it was told
    Animator* cloned = eng::FindAnimator(clone);
    ASSERT_NE(cloned, nullptr);
    EXPECT_NE(cloned, anim);
    EXPECT_TRUE(cloned->GetBool("Blink"));
    EXPECT_EQ(cloned->CurrentState(), "StarShow");
    EXPECT_EQ(cloned->Look().scale, Vector3(1.5f, 1.5f, 1.5f));
}

TEST_F(AnimatorTest, OddFieldsAreSkipped) {
    Node* n = Node::Create("N");
    auto* anim = n->AddComponent<Animator>();
    // Each value of the wrong kind falls back on its own without spoiling its neighbours. A stays
    // declared but false, the scale stays one and the negative blink becomes 0.
    anim->Deserialize(eng::JsonValue::Parse(
        R"({"state": 5, "parameters": {"A": "yes", "B": true}, "states": {"S": {"scale": "big", "blink": -1}}})"));
    EXPECT_EQ(anim->CurrentState(), "");
    EXPECT_FALSE(anim->GetBool("A"));
    EXPECT_TRUE(anim->HasParameter("A"));
    EXPECT_TRUE(anim->GetBool("B"));
    ASSERT_NE(anim->StateLook("S"), nullptr);
    EXPECT_EQ(anim->StateLook("S")->scale, Vector3::one());
    EXPECT_EQ(anim->StateLook("S")->blink, 0.0f);
    // Null and a value that is not an object leave the earlier fields as they were, so B is still
    // true.
    anim->Deserialize(nullptr);
    anim->Deserialize(eng::JsonValue::Parse("[1, 2]"));
    EXPECT_TRUE(anim->GetBool("B"));
}
