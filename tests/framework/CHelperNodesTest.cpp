// CHelper's node helpers: free siblings, copies, hiding, pooling and scripts.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/CHelper.h"
#include "framework/GameElementManager.h"
#include "framework/SC.h"
#include "framework/TimerComponent.h"

namespace {

using eng::Node;

// Tries the node helpers of CHelper on a small list, a parent with the children "Item", "Other"
// and a second "Item", all active at first. Active state marks what is free: tests switch children
// off and then look at which one is found, reused, hidden or pooled. The order and the repeated
// name matter, since the searches take the first match and can be limited to nodes of the same
// name. Scene and services are reset around each test.
class CHelperNodesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Scene::Reset();
        SC::ResetForTests();
        parent = Node::Create("List");
        item = Node::Create("Item", parent);
        other = Node::Create("Other", parent);
        spare = Node::Create("Item", parent);
    }
    void TearDown() override {
        eng::Scene::Reset();
        SC::ResetForTests();
    }
    Node* parent = nullptr;
    Node* item = nullptr;
    Node* other = nullptr;
    Node* spare = nullptr;
};

TEST_F(CHelperNodesTest, FindFreeItemTakesTheFirstInactiveSibling) {
    EXPECT_EQ(CHelper::FindFreeItem(item), nullptr);
    other->SetActive(false);
    spare->SetActive(false);
    EXPECT_EQ(CHelper::FindFreeItem(item), other);
    // With the flag set only siblings of the same name count, so "Other" is passed over although
    // it comes first.
    EXPECT_EQ(CHelper::FindFreeItem(item, true), spare);
    item->SetActive(false);
    EXPECT_EQ(CHelper::FindFreeItem(item, true), spare);  // never the node itself
    EXPECT_EQ(CHelper::FindFreeItem(nullptr), nullptr);
}

TEST_F(CHelperNodesTest, CreateItemReusesAFreeSiblingOrCopiesTheNode) {
    spare->SetActive(false);
    spare->SetLocalPosition({3, 4, 5});
    spare->SetLocalScale({2, 2, 2});
    // A reused node must look new: it is switched on, and its old position 3, 4, 5 and scale 2
    // return to 0 and 1.
    Node* reused = CHelper::CreateItem(item, true);
    EXPECT_EQ(reused, spare);
    EXPECT_TRUE(spare->ActiveSelf());
    EXPECT_EQ(spare->LocalPosition().x, 0.0f);
    EXPECT_EQ(spare->LocalScale().y, 1.0f);

    item->SetLocalPosition({1, 1, 1});
    // The spare has just become active again, so no sibling is free and the node itself is copied.
    // The copy starts at position 0, not at the 1, 1, 1 of its original.
    Node* copy = CHelper::CreateItem(item, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, item);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->Name(), "Item(Clone)");
    EXPECT_EQ(copy->LocalPosition().y, 0.0f);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(CHelper::CreateItem(nullptr), nullptr);
}

TEST_F(CHelperNodesTest, HidingHelpers) {
    // The inner call runs first and puts "Panel" below the item, which makes the path
    // "Panel/Text".
    Node* text = Node::Create("Text", Node::Create("Panel", item));
    CHelper::HideNode("Panel/Text", item);
    EXPECT_FALSE(text->ActiveSelf());
    // A path that leads nowhere and a null parent are both ignored, so callers need not check
    // first.
    CHelper::HideNode("Panel/Missing", item);
    CHelper::HideNode("Panel", nullptr);

    CHelper::HideChildrenButOne(parent, "Other");
    EXPECT_FALSE(item->ActiveSelf());
    EXPECT_TRUE(other->ActiveSelf());
    EXPECT_FALSE(spare->ActiveSelf());

    CHelper::HideItem(other);
    for (Node* child : parent->Children()) EXPECT_FALSE(child->ActiveSelf()) << child->Name();
    CHelper::HideItem(nullptr);
    CHelper::HideChildrenButOne(nullptr, "x");
}

TEST_F(CHelperNodesTest, GetOrAddComponentAddsAScriptOnce) {
    auto* added = CHelper::GetOrAddComponent(item, "TimerComponent");
    ASSERT_NE(added, nullptr);
    // The second call finds the script already there and returns the same instance.
    EXPECT_EQ(CHelper::GetOrAddComponent(item, "TimerComponent"), added);
    EXPECT_EQ(item->GetComponent<TimerComponent>(), added);
    eng::LogCapture log;
    EXPECT_EQ(CHelper::GetOrAddComponent(item, "NoSuchScript"), nullptr);
    EXPECT_EQ(CHelper::GetOrAddComponent(nullptr, "TimerComponent"), nullptr);
}

TEST_F(CHelperNodesTest, PoolingHandsNodesToTheGameElementPool) {
    CHelper::HideItemByPool(parent);  // no pool service yet: nothing happens
    EXPECT_EQ(parent->ChildCount(), 3u);

    eng::LogCapture log;  // the pool service complains that it has no configuration to load
    SC::InitClass<GameElementManager>();
    auto* pool = SC::GetC<GameElementManager>();
    Node* clone = Node::Create("Piece(Clone)");
    // The null entry is skipped, and the node beside it is still pooled.
    CHelper::ThrowIntoPool({clone, nullptr});
    EXPECT_FALSE(clone->ActiveSelf());
    // The pool files nodes by name without "(Clone)", so that copies return to the list of their
    // original.
    EXPECT_EQ(clone->Name(), "Piece");
    EXPECT_EQ(pool->elementPoolArray["Piece"].size(), 1u);

    CHelper::HideItemByPool(parent);
    // Pooling takes the nodes away from their parent, so the list of children shrinks while it is
    // being emptied.
    EXPECT_EQ(parent->ChildCount(), 0u);
    // Both nodes called "Item" share one entry.
    EXPECT_EQ(pool->elementPoolArray["Item"].size(), 2u);
    EXPECT_EQ(pool->elementPoolArray["Other"].size(), 1u);
    EXPECT_FALSE(item->ActiveSelf());
}

}  // namespace
