// Scene placement under "Scene".
#include "framework/SceneManager.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "framework/ConfigManager.h"
#include "framework/GameElementManager.h"
#include "framework/PoolManager.h"
#include "framework/SC.h"
#include "framework/TimerManager.h"
#include "tests/support/ElementStoreTestSupport.h"

namespace {

using eng::NodeRef;

// Keeps each node handed to the callback, so the size of the list is also the number of calls.
struct Receiver : eng::Tracked {
    std::vector<NodeRef> nodes;
    void On(NodeRef node) { nodes.push_back(node); }
    NodeAction Callback() { return NodeAction::Bind(this, &Receiver::On); }
};

class Placement : public pooltest::PoolServices {
protected:
    void SetUp() override {
        // The base fixture's services come first; the two managers are registered on top of them.
        PoolServices::SetUp();
        SC::InitClass<GameElementManager>();
        SC::InitClass<SceneManager>();
        elements = SC::GetC<GameElementManager>();
        scene = SC::GetC<SceneManager>();
    }
    // Plays the arrival of a template from its JSON text, which lets a test choose whether a copy
    // is asked for before or after it.
    void Arrive(const std::string& json) { pooltest::Arrive(*elements, json); }

    GameElementManager* elements = nullptr;
    SceneManager* scene = nullptr;
    Receiver receiver;
};

TEST_F(Placement, InitFindsOrMakesScene) {
    ASSERT_TRUE(scene->mParent);
    EXPECT_EQ(scene->mParent.Get(), eng::Scene::Find("Scene"));

    // Starts again with a "Scene" node already there: it must be adopted, leaving one root. The
    // fixture's elements and scene pointers are stale from here on, so the manager is fetched
    // anew.
    SC::ResetForTests();
    eng::Engine::Reset();
    eng::Node* authored = eng::Node::Create("Scene");
    SC::InitClass<SceneManager>();
    EXPECT_EQ(SC::GetC<SceneManager>()->mParent.Get(), authored);
    EXPECT_EQ(eng::Scene::Roots().size(), 1u);
}

TEST_F(Placement, CreateGameObjectDeliversANamedChildOfSceneAtTheOrigin) {
    // The template's own position is not zero, so the origin checked below shows that placing
    // resets it.
    Arrive(R"({"name":"Map","position":[3,4,5]})");
    scene->CreateGameObject("Map", receiver.Callback());
    ASSERT_EQ(receiver.nodes.size(), 1u);
    NodeRef map = receiver.nodes[0];
    EXPECT_EQ(map->Name(), "Map");
    EXPECT_EQ(map->Parent(), scene->mParent.Get());
    EXPECT_EQ(map->LocalPosition(), eng::Vector3::zero());
    EXPECT_TRUE(scene->HasObj("Map"));
}

TEST_F(Placement, ACopyWaitingForItsTemplateIsPlacedWhenItArrives) {
    scene->CreateGameObject("floor_home", receiver.Callback());
    scene->CreateGameObject("floor_home");  // no callback: placed all the same
    EXPECT_TRUE(receiver.nodes.empty());
    Arrive(R"({"name":"floor_home","position":[1,0,1]})");
    ASSERT_EQ(receiver.nodes.size(), 1u);
    EXPECT_EQ(receiver.nodes[0]->Name(), "floor_home");
    // Two requests waited and one had a callback: two children, but one delivered node.
    EXPECT_EQ(scene->mParent->ChildCount(), 2u);
    for (eng::Node* child : scene->mParent->Children()) {
        EXPECT_EQ(child->Name(), "floor_home");
        EXPECT_EQ(child->LocalPosition(), eng::Vector3::zero());
    }
}

TEST_F(Placement, CreateGameObjectOnlyOneSkipsANamePresentUnderScene) {
    Arrive(R"({"name":"Map"})");
    scene->CreateGameObjectOnlyOne("Map", receiver.Callback());
    // The second call makes no copy and does not call back either, so a caller cannot count on its
    // callback running.
    scene->CreateGameObjectOnlyOne("Map", receiver.Callback());
    EXPECT_EQ(receiver.nodes.size(), 1u);
    EXPECT_EQ(scene->mParent->ChildCount(), 1u);
}

TEST_F(Placement, HasObjLooksAPathUpBelowScene) {
    eng::Node* a = eng::Node::Create("A", scene->mParent.Get());
    eng::Node::Create("B", a);
    eng::Node::Create("Outside");
    EXPECT_TRUE(scene->HasObj("A"));
    EXPECT_TRUE(scene->HasObj("A/B"));
    // The path starts at Scene and is not searched for deeper down: "B" is found only as "A/B". A
    // root beside Scene is not found at all.
    EXPECT_FALSE(scene->HasObj("B"));
    EXPECT_FALSE(scene->HasObj("Outside"));
    // An empty path counts as no object, not as Scene itself.
    EXPECT_FALSE(scene->HasObj(""));
}

TEST_F(Placement, SetSceneParentMakesTheNamedParentWhenMissing) {
    eng::Node* node = eng::Node::Create("Piece");
    node->SetLocalPosition({1, 2, 3});
    // By default the move sets the local position to zero, so the piece loses its (1, 2, 3).
    scene->SetSceneParent(node, "Board");
    eng::Node* board = eng::Scene::Find("Scene/Board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(node->Parent(), board);
    EXPECT_EQ(node->LocalPosition(), eng::Vector3::zero());
    EXPECT_EQ(board->LocalPosition(), eng::Vector3::zero());

    eng::Node* kept = eng::Node::Create("Kept");
    kept->SetPosition({5, 0, 5});
    // With false the node keeps its world position. The comparison is approximate because
    // converting between world and local space may round.
    scene->SetSceneParent(kept, "Board", false);
    EXPECT_EQ(kept->Parent(), board);
    EXPECT_TRUE(eng::Approximately(kept->Position(), eng::Vector3(5, 0, 5)));
    EXPECT_EQ(eng::Scene::Find("Scene")->ChildCount(), 1u);  // the same "Board"

    // Without a name the node goes directly under Scene, here out of "Board".
    scene->SetSceneParent(node);
    EXPECT_EQ(node->Parent(), scene->mParent.Get());
    // A null node is accepted and ignored.
    scene->SetSceneParent(nullptr);  // nothing
}

}  // namespace
