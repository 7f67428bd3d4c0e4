/*
 * Checks the scene tree: lookup by path, sibling order, local and world transforms, changes of
 * parent, active state, and what remains of a node after it is destroyed. A node made without a
 * parent becomes a root, and paths with a slash start from the roots. Destroy detaches and marks a
 * node at once, but its memory goes only in the next Engine::Tick. A NodeRef can still be asked
 * after that, a plain pointer cannot. The tree is global, so the fixture resets it around each
 * test.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

using eng::Node;
using eng::NodeRef;
using eng::Quaternion;
using eng::Scene;
using eng::Vector3;

namespace {
// Resets before as well as after, so nodes left over from elsewhere can't disturb the checks on
// roots and on bare names.
class NodeTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Engine::Reset(); }
    void TearDown() override { eng::Engine::Reset(); }
};

// Keeps the order given, so a failed sibling check prints names instead of addresses. The pointers
// are read unchecked, so none may be null.
std::vector<std::string> Names(const std::vector<Node*>& nodes) {
    std::vector<std::string> out;
    for (Node* n : nodes) out.push_back(n->Name());
    return out;
}
}  // namespace

TEST_F(NodeTest, FindByPathFromRootAndBelowANode) {
    Node* canvas = Node::Create("Canvas");
    Node* gui = Node::Create("GUIParent", canvas);
    Node* tip = Node::Create("TipNode", gui);
    Node* inner = Node::Create("Node", tip);
    Node* text = Node::Create("Text", inner);
    // Switched off so that the lookup of Node/Text has to pass through an inactive node.
    inner->SetActive(false);

    EXPECT_EQ(Scene::Find("Canvas"), canvas);
    EXPECT_EQ(Scene::Find("Canvas/GUIParent"), gui);
    EXPECT_EQ(Scene::Find("/Canvas/GUIParent"), gui);
    EXPECT_EQ(tip->Find("Node/Text"), text);  // inactive nodes are found too
    // An empty path below a node means the node itself. Scene::Find has no such starting node and
    // gives null for it.
    EXPECT_EQ(tip->Find(""), tip);
    EXPECT_EQ(Scene::Find("Canvas/Nothing"), nullptr);
    EXPECT_EQ(Scene::Find("GUIParent/TipNode"), nullptr);  // paths start at a root
    EXPECT_EQ(Scene::Find("TipNode"), tip);                 // a bare name is searched everywhere
    EXPECT_EQ(Scene::Find(""), nullptr);
    EXPECT_EQ(text->Path(), "Canvas/GUIParent/TipNode/Node/Text");
}

TEST_F(NodeTest, FindTakesTheFirstRootWhosePathMatches) {
    Node* first = Node::Create("Canvas");
    Node* second = Node::Create("Canvas");
    // Only the second Canvas has this child, so the search must go on past the first root of the
    // same name.
    Node* gp = Node::Create("GUIParent", second);
    EXPECT_EQ(Scene::Find("Canvas"), first);
    EXPECT_EQ(Scene::Find("Canvas/GUIParent"), gp);
}

TEST_F(NodeTest, SiblingOrder) {
    Node* p = Node::Create("P");
    Node* a = Node::Create("A", p);
    Node* b = Node::Create("B", p);
    Node* c = Node::Create("C", p);
    EXPECT_EQ(Names(p->Children()), (std::vector<std::string>{"A", "B", "C"}));
    c->SetAsFirstSibling();
    EXPECT_EQ(Names(p->Children()), (std::vector<std::string>{"C", "A", "B"}));
    a->SetAsLastSibling();
    EXPECT_EQ(Names(p->Children()), (std::vector<std::string>{"C", "B", "A"}));
    b->SetSiblingIndex(99);  // clamped
    EXPECT_EQ(Names(p->Children()), (std::vector<std::string>{"C", "A", "B"}));
    // Held at 0, just as 99 was held at the last place.
    b->SetSiblingIndex(-5);
    EXPECT_EQ(b->GetSiblingIndex(), 0);
    // With three children the valid indices are 0 to 2; one past them gives null.
    EXPECT_EQ(p->GetChild(7), nullptr);
}

TEST_F(NodeTest, WorldTransformsThroughParents) {
    Node* p = Node::Create("P");
    p->SetLocalPosition({10, 0, 0});
    p->SetLocalEulerAngles({0, 90, 0});
    p->SetLocalScale({2, 2, 2});
    Node* c = Node::Create("C", p);
    c->SetLocalPosition({0, 0, 1});
    // Scaled to 2, turned from +z to +x, moved by 10 along x.
    EXPECT_TRUE(eng::Approximately(c->Position(), Vector3(12, 0, 0)));
    EXPECT_TRUE(eng::Approximately(c->LossyScale(), Vector3(2, 2, 2)));
    EXPECT_TRUE(eng::Approximately(c->Forward(), Vector3(1, 0, 0)));
    EXPECT_TRUE(eng::Approximately(p->InverseTransformPoint(p->TransformPoint({1, 2, 3})), Vector3(1, 2, 3)));
    // Undoing the parent by hand: (10, 4, 0) less (10, 0, 0) is (0, 4, 0), the turn about y leaves
    // it alone, and the scale of 2 halves it to (0, 2, 0).
    c->SetPosition({10, 4, 0});
    EXPECT_TRUE(eng::Approximately(c->LocalPosition(), Vector3(0, 2, 0)));
    // To face the world unturned below a parent turned by 90, the child needs -90 about y, which
    // reads back as 270.
    c->SetRotation(Quaternion::identity());
    EXPECT_TRUE(eng::Approximately(c->LocalEulerAngles(), Vector3(0, 270, 0), 1e-3f));
}

TEST_F(NodeTest, ReparentKeepingOrNotKeepingWorldPosition) {
    Node* a = Node::Create("A");
    a->SetLocalPosition({5, 0, 0});
    a->SetLocalEulerAngles({0, 0, 90});
    a->SetLocalScale({2, 2, 2});
    Node* b = Node::Create("B");
    b->SetLocalPosition({1, 1, 1});

    // With true the world transform stays and the local one is worked out anew, so the world scale
    // remains 1 although the parent's is 2.
    b->SetParent(a, true);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_TRUE(eng::Approximately(b->Position(), Vector3(1, 1, 1)));
    EXPECT_TRUE(eng::Approximately(b->Rotation() * Vector3::right(), Vector3::right()));
    EXPECT_TRUE(eng::Approximately(b->LossyScale(), Vector3(1, 1, 1)));
    // Getting a parent takes b off the list of roots, leaving a alone.
    EXPECT_EQ(Scene::Roots().size(), 1u);

    Node* c = Node::Create("C");
    c->SetLocalPosition({1, 0, 0});
    // With false the local values stay, so the node jumps in the world from (1, 0, 0) to where the
    // parent's transform puts it.
    c->SetParent(a, false);
    EXPECT_TRUE(eng::Approximately(c->LocalPosition(), Vector3(1, 0, 0)));
    EXPECT_TRUE(eng::Approximately(c->Position(), Vector3(5, 2, 0)));  // rotated +x to +y, scaled 2

    // A null parent makes the node a root again, added after the existing ones.
    c->SetParent(nullptr, true);
    EXPECT_EQ(c->Parent(), nullptr);
    EXPECT_TRUE(eng::Approximately(c->Position(), Vector3(5, 2, 0)));
    EXPECT_EQ(Scene::Roots().back(), c);
}

TEST_F(NodeTest, ReparentRefusesCyclesAndDestroyedParents) {
    eng::LogCapture log;
    Node* a = Node::Create("A");
    Node* b = Node::Create("B", a);
    Node* c = Node::Create("C", b);
    // c is already below a, so accepting this would close a loop with no root above it. The call
    // is refused and a stays where it was.
    a->SetParent(c);
    EXPECT_EQ(a->Parent(), nullptr);
    a->SetParent(a);
    EXPECT_EQ(a->Parent(), nullptr);
    Node* d = Node::Create("D");
    // The pointer d may still be passed on below because no Tick has freed the node yet.
    d->Destroy();
    c->SetParent(d);
    EXPECT_EQ(c->Parent(), b);
    // One warning at least for each of the three refused calls: under a descendant, under itself,
    // under a destroyed node.
    EXPECT_GE(log.Texts(eng::LogLevel::Warning).size(), 3u);
}

TEST_F(NodeTest, ActiveInHierarchyFollowsAncestors) {
    Node* a = Node::Create("A");
    Node* b = Node::Create("B", a);
    EXPECT_TRUE(b->ActiveInHierarchy());
    a->SetActive(false);
    // The node's own flag is untouched by its parent; only the combined state changes.
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_FALSE(b->ActiveInHierarchy());
    // Away from the inactive parent, b's own flag decides again, so it is active without a call to
    // SetActive.
    b->SetParent(nullptr);
    EXPECT_TRUE(b->ActiveInHierarchy());
}

TEST_F(NodeTest, LayerRange) {
    eng::LogCapture log;
    Node* n = Node::Create("N");
    n->SetLayer(8);
    EXPECT_EQ(n->Layer(), 8);
    // Both 32 and -1 are out of range: each call logs one warning and leaves layer 8 in place.
    n->SetLayer(32);
    n->SetLayer(-1);
    EXPECT_EQ(n->Layer(), 8);
    EXPECT_EQ(log.Texts(eng::LogLevel::Warning).size(), 2u);
}

TEST_F(NodeTest, NodeRefReadsNullOnceDestroyedBeforeAndAfterFreeing) {
    Node* a = Node::Create("A");
    Node* b = Node::Create("B", a);
    NodeRef ra = a, rb = b, rb2 = b;
    EXPECT_TRUE(rb == rb2);
    EXPECT_FALSE(ra == rb);
    EXPECT_TRUE(rb == b);
    // Destroying a takes its child b along, so the references to both read as null.
    a->Destroy();
    // Detached and marked at once; memory still there until the frame ends.
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_TRUE(rb == nullptr);
    EXPECT_TRUE(rb == rb2);  // identity survives
    EXPECT_TRUE(b->IsDestroyed());
    EXPECT_FALSE(b->ActiveInHierarchy());
    EXPECT_EQ(Scene::Find("A"), nullptr);
    // Two nodes are destroyed but one entry waits: b goes together with a, the top of the
    // destroyed branch.
    EXPECT_EQ(Scene::PendingFreeCount(), 1u);
    eng::Engine::Tick(0.016f);
    EXPECT_EQ(Scene::PendingFreeCount(), 0u);
    // From here on b itself must not be read, since the Tick has freed it. The reference can still
    // be asked.
    EXPECT_EQ(rb.Get(), nullptr);
    EXPECT_FALSE(NodeRef());
    EXPECT_TRUE(NodeRef() == nullptr);
}

TEST_F(NodeTest, NodeRefsInAnOrderedSet) {
    Node* a = Node::Create("A");
    Node* b = Node::Create("B");
    // The second reference to a equals the first, so three entries make a set of two.
    std::set<NodeRef> refs{a, b, NodeRef(a)};
    EXPECT_EQ(refs.size(), 2u);
    // The order of references must not change here: a set whose keys move after insertion can no
    // longer find its entries.
    a->Destroy();
    EXPECT_EQ(refs.count(NodeRef(b)), 1u);
    EXPECT_EQ(refs.size(), 2u);  // a destroyed node keeps its place
}

TEST_F(NodeTest, CreateUnderDestroyedParentGoesToRoot) {
    eng::LogCapture log;
    Node* a = Node::Create("A");
    a->Destroy();
    // The new node is neither lost nor born inactive; it becomes an active root, and a warning
    // tells of the refused parent.
    Node* b = Node::Create("B", a);
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_TRUE(b->ActiveInHierarchy());
    EXPECT_FALSE(log.Texts(eng::LogLevel::Warning).empty());
}

TEST_F(NodeTest, ResetEmptiesTheScene) {
    Node* a = Node::Create("A");
    NodeRef ref = Node::Create("B", a);
    // Called directly, without the engine's own reset, and it must also turn references to child
    // nodes into null.
    Scene::Reset();
    EXPECT_TRUE(Scene::Roots().empty());
    EXPECT_FALSE(ref);
}
