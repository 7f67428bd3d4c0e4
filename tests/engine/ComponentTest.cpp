/*
 * Pins down the order of component lifecycle calls while nodes are made, switched, moved and
 * destroyed. Recorder appends each call to gCalls, and Take returns and empties that log, so an
 * expectation covers just what happened since the last Take. Awake, OnEnable, OnDisable and
 * OnDestroy run inside the call that causes them, while Start and Update wait for Engine::Tick,
 * which runs a frame's Starts, then its Updates, and frees destroyed objects at the end. Other
 * components change the scene from inside their own calls, to check that the engine copes with it.
 */
#include "engine/scene/Component.h"

#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

using eng::Component;
using eng::Node;
using eng::NodeRef;

namespace {

// Shared by all recorders, so the calls of different nodes land in one list and their relative
// order can be compared.
std::vector<std::string> gCalls;

// Writes every lifecycle call as "name:Call".
class Recorder : public Component {
public:
    // Gives "?" when the component has no node, so recording never follows a null pointer.
    std::string tag() const { return node() ? node()->Name() : "?"; }
    void Awake() override { gCalls.push_back(tag() + ":Awake"); }
    void OnEnable() override { gCalls.push_back(tag() + ":OnEnable"); }
    void OnDisable() override { gCalls.push_back(tag() + ":OnDisable"); }
    void Start() override { gCalls.push_back(tag() + ":Start"); }
    void Update(float) override { gCalls.push_back(tag() + ":Update"); }
    void OnDestroy() override { gCalls.push_back(tag() + ":OnDestroy"); }
};

// Overrides nothing and is not registered below, so it shows what adding and finding by type can
// do without a registered name.
class OtherScript : public Component {};

class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        // Cleared after the reset, so that calls recorded while leftovers are dropped do not reach
        // the test.
        gCalls.clear();
    }
    void TearDown() override { eng::Engine::Reset(); }
    std::vector<std::string> Take() {
        auto out = gCalls;
        gCalls.clear();
        return out;
    }
};

using Calls = std::vector<std::string>;

}  // namespace

// Lets a Recorder be made from its name, which AddComponent("Recorder") relies on.
ENG_REGISTER_COMPONENT(Recorder)

TEST_F(ComponentTest, CreatedEnabledStartedUpdatedInOrder) {
    Node* n = Node::Create("N");
    // Awake and OnEnable have already run when AddComponent returns; Start waits for the next
    // Tick.
    n->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Calls{"N:Awake", "N:OnEnable"}));
    eng::Engine::Tick(0.1f);
    EXPECT_EQ(Take(), (Calls{"N:Start", "N:Update"}));
    eng::Engine::Tick(0.1f);
    EXPECT_EQ(Take(), (Calls{"N:Update"}));
}

TEST_F(ComponentTest, AllStartsOfAFrameRunBeforeItsUpdates) {
    Node* a = Node::Create("A");
    Node* b = Node::Create("B");
    a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    // Throws away the calls from waking, so that only the frame itself is compared.
    Take();
    eng::Engine::Tick(0.1f);
    EXPECT_EQ(Take(), (Calls{"A:Start", "B:Start", "A:Update", "B:Update"}));
}

TEST_F(ComponentTest, AncestorDeactivationAndReactivation) {
    Node* root = Node::Create("Root");
    Node* mid = Node::Create("Mid", root);
    Node* leaf = Node::Create("Leaf", mid);
    mid->AddComponent<Recorder>();
    leaf->AddComponent<Recorder>();
    eng::Engine::Tick(0.1f);
    Take();

    root->SetActive(false);
    // The recorders lie below the node that was switched; the calls go from parent to child.
    EXPECT_EQ(Take(), (Calls{"Mid:OnDisable", "Leaf:OnDisable"}));
    eng::Engine::Tick(0.1f);
    EXPECT_TRUE(Take().empty());  // no updates while inactive

    root->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"Mid:OnEnable", "Leaf:OnEnable"}));  // no second Awake
    eng::Engine::Tick(0.1f);
    EXPECT_EQ(Take(), (Calls{"Mid:Update", "Leaf:Update"}));  // no second Start

    // A node inactive itself stays off when its ancestor comes back.
    leaf->SetActive(false);
    // The leaf is off already, so this logs only Mid's OnDisable.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"Leaf:OnDisable", "Mid:OnDisable", "Mid:OnEnable"}));
}

TEST_F(ComponentTest, ScriptOnInactiveNodeWakesOnFirstActivation) {
    Node* n = Node::Create("N");
    n->SetActive(false);
    // Added to an inactive node, the script is not woken; Awake is put off and not skipped.
    auto* r = n->AddComponent<Recorder>();
    EXPECT_FALSE(r->IsAwake());
    eng::Engine::Tick(0.1f);
    EXPECT_TRUE(Take().empty());
    n->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"N:Awake", "N:OnEnable"}));
}

TEST_F(ComponentTest, EnabledFlagOfTheScript) {
    Node* n = Node::Create("N");
    auto* r = n->AddComponent<Recorder>();
    eng::Engine::Tick(0.1f);
    Take();
    r->SetEnabled(false);
    EXPECT_EQ(Take(), (Calls{"N:OnDisable"}));
    eng::Engine::Tick(0.1f);
    EXPECT_TRUE(Take().empty());
    // The script was started in the first frame, so enabling it again brings OnEnable but no
    // second Start.
    r->SetEnabled(true);
    eng::Engine::Tick(0.1f);
    EXPECT_EQ(Take(), (Calls{"N:OnEnable", "N:Update"}));
}

TEST_F(ComponentTest, ReparentingUnderInactiveParentDisables) {
    Node* off = Node::Create("Off");
    off->SetActive(false);
    Node* n = Node::Create("N");
    n->AddComponent<Recorder>();
    Take();
    // The node's own flag stays on; what changes is its activity in the hierarchy, and that is
    // enough for OnDisable.
    n->SetParent(off);
    EXPECT_EQ(Take(), (Calls{"N:OnDisable"}));
    // A null parent moves the node to the root, where its own flag alone counts again.
    n->SetParent(nullptr);
    EXPECT_EQ(Take(), (Calls{"N:OnEnable"}));
}

namespace {
// Destroys a node from inside its Update, and optionally itself.
class Destroyer : public Component {
public:
    // A NodeRef reads null once its node is destroyed, so later updates find no target where a raw
    // pointer would dangle.
    NodeRef target;
    int updates = 0;
    void Update(float) override {
        ++updates;
        if (Node* t = target.Get()) t->Destroy();
    }
};
}  // namespace

TEST_F(ComponentTest, DestroyFromInsideUpdateIsSafe) {
    // Made first, so that its Update comes before the one of B.
    Node* a = Node::Create("A");
    Node* b = Node::Create("B");
    Node* bChild = Node::Create("BChild", b);
    auto* killer = a->AddComponent<Destroyer>();
    b->AddComponent<Recorder>();
    bChild->AddComponent<Recorder>();
    killer->target = b;
    NodeRef refB = b, refChild = bChild;
    Take();

    // Both Starts appear because the Start phase is over before A's Update runs. B then gets
    // OnDisable and OnDestroy before its child gets the same pair.
    eng::Engine::Tick(0.1f);
    // A's Update (first in order) destroys B before B's Update could run.
    EXPECT_EQ(Take(), (Calls{"B:Start", "BChild:Start", "B:OnDisable", "B:OnDestroy", "BChild:OnDisable",
                             "BChild:OnDestroy"}));
    EXPECT_FALSE(refB);
    EXPECT_FALSE(refChild);
    eng::Engine::Tick(0.1f);
    EXPECT_TRUE(Take().empty());
    // The second update found a null target and did nothing, but was still counted.
    EXPECT_EQ(killer->updates, 2);

    // A script destroying its own node.
    killer->target = a;
    // Here the node goes away while its own component's Update is still on the stack.
    NodeRef refA = a;
    eng::Engine::Tick(0.1f);
    EXPECT_FALSE(refA);
    eng::Engine::Tick(0.1f);
    // B went in the first frame and A in the third, so the scene has no roots left.
    EXPECT_EQ(eng::Scene::Roots().size(), 0u);
}

namespace {
// Exercises the scene from lifecycle calls.
class Busy : public Component {
public:
    void Awake() override {
        // A child made during Awake wakes at once, since it is active.
        Node::Create("Spawned", node())->AddComponent<Recorder>();
    }
    void Start() override {
        // Deactivating a later node during the Start phase: it gets no Start.
        if (Node* later = eng::Scene::Find("Later")) later->SetActive(false);
    }
    void Update(float) override {
        // Adds a node in every frame, all with the same name, so after two frames two different
        // nodes log as "Extra".
        Node* extra = Node::Create("Extra");
        extra->AddComponent<Recorder>();  // starts next frame
    }
};
}  // namespace

TEST_F(ComponentTest, ScriptsMayChangeTheSceneFromLifecycleCalls) {
    Node* n = Node::Create("Busy");
    n->AddComponent<Busy>();
    // The child's calls are already there when AddComponent returns, because it was made inside
    // Busy's Awake.
    EXPECT_EQ(Take(), (Calls{"Spawned:Awake", "Spawned:OnEnable"}));
    Node* later = Node::Create("Later");
    later->AddComponent<Recorder>();
    Take();
    eng::Engine::Tick(0.1f);
    // Busy's Start comes first and switches "Later" off before its Start;
    // the script made in Update wakes at once and starts next frame.
    EXPECT_EQ(Take(), (Calls{"Later:OnDisable", "Spawned:Start", "Extra:Awake", "Extra:OnEnable",
                             "Spawned:Update"}));
    // The Extra of the first frame starts. Then Busy's Update makes a second one, which wakes
    // before the remaining updates but gets neither Start nor Update in this frame. The
    // Extra:Update at the end belongs to the first.
    eng::Engine::Tick(0.1f);
    EXPECT_EQ(Take(), (Calls{"Extra:Start", "Extra:Awake", "Extra:OnEnable", "Spawned:Update", "Extra:Update"}));
}

TEST_F(ComponentTest, DestroyAScriptAlone) {
    Node* n = Node::Create("N");
    auto* r = n->AddComponent<Recorder>();
    n->AddComponent<OtherScript>();
    Take();
    // Ends the component alone: its two calls run at once and lookups stop finding it, while the
    // node and its other script stay.
    r->Destroy();
    EXPECT_EQ(Take(), (Calls{"N:OnDisable", "N:OnDestroy"}));
    EXPECT_EQ(n->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(n->GetComponent<OtherScript>(), nullptr);
    eng::Engine::Tick(0.1f);
    EXPECT_TRUE(Take().empty());
    // The Tick has freed the component's memory, so nothing is left waiting.
    EXPECT_EQ(eng::Scene::PendingFreeCount(), 0u);
}

TEST_F(ComponentTest, DestroyOnNeverAwakenedScriptCallsNothing) {
    Node* n = Node::Create("N");
    n->SetActive(false);
    n->AddComponent<Recorder>();
    // A script that never woke gets neither OnDisable nor OnDestroy, so OnDestroy cannot count on
    // Awake having run.
    n->Destroy();
    EXPECT_TRUE(Take().empty());
}

namespace {
// Counts its calls, so a test can tell whether a callback got through.
struct Owner : Component {
    int hits = 0;
    void Hit() { ++hits; }
};
}  // namespace

TEST_F(ComponentTest, BoundCallbacksGoInertWhenTheScriptIsFreed) {
    Node* n = Node::Create("N");
    auto* o = n->AddComponent<Owner>();
    auto cb = eng::RunAction::Bind(o, &Owner::Hit);
    cb();
    // The count has to be read before the Tick below; once the memory is freed, only the callback
    // itself may be touched.
    EXPECT_EQ(o->hits, 1);
    n->Destroy();
    eng::Engine::Tick(0.1f);  // freed at the end of the frame
    EXPECT_FALSE(cb.Alive());
    cb();  // does nothing, no crash
}

TEST_F(ComponentTest, CallbacksOfADestroyedScriptGoQuietWithinTheFrame) {
    Node* n = Node::Create("N");
    auto* o = n->AddComponent<Owner>();
    auto cb = eng::RunAction::Bind(o, &Owner::Hit);
    n->Destroy();  // memory stays until the end of the frame, the callback does not
    EXPECT_FALSE(cb.Alive());
    cb();
    // Reading the count is still allowed, as no Tick has freed the component yet.
    EXPECT_EQ(o->hits, 0);
}

TEST_F(ComponentTest, LookupsByNameAndType) {
    Node* root = Node::Create("Root");
    Node* child = Node::Create("Child", root);
    Node* hidden = Node::Create("Hidden", root);
    // Switched off before its recorder is added, so that the searches below have one active and
    // one inactive match.
    hidden->SetActive(false);
    auto* rc = child->AddComponent<Recorder>();
    auto* rh = hidden->AddComponent<Recorder>();
    EXPECT_EQ(rc->ClassName(), "Recorder");
    EXPECT_EQ(child->AddComponent<OtherScript>()->ClassName(), "OtherScript");
    EXPECT_EQ(child->GetComponent("Recorder"), rc);
    EXPECT_EQ(child->GetComponent("OtherScript"), child->GetComponent<OtherScript>());
    EXPECT_EQ(child->GetComponent("Nope"), nullptr);
    // Looks at the node itself only, and the recorders are on its children.
    EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rc);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    // Passing true includes inactive nodes, in the order of the children.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{rc, rh}));
    // The search upwards begins at the node itself, so its own recorder is found first.
    EXPECT_EQ(child->GetComponentInParent<Recorder>(), rc);
    EXPECT_EQ(rc->node(), child);
    EXPECT_EQ(rc->nodeRef(), NodeRef(child));
    // The search through the whole scene also leaves out the recorder on the inactive node.
    EXPECT_EQ(eng::Scene::FindComponents<Recorder>().size(), 1u);
}

TEST_F(ComponentTest, AddByRegisteredName) {
    eng::LogCapture log;
    Node* n = Node::Create("N");
    Component* c = n->AddComponent("Recorder");
    ASSERT_NE(c, nullptr);
    // The call by name returns the base type, so the cast shows which class was really made.
    EXPECT_NE(dynamic_cast<Recorder*>(c), nullptr);
    EXPECT_EQ(Take(), (Calls{"N:Awake", "N:OnEnable"}));
    // An unknown name gives null and a log line that holds the name.
    EXPECT_EQ(n->AddComponent("NoSuchScript"), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchScript"));
}

TEST_F(ComponentTest, RegistryExplicitRegistration) {
    EXPECT_TRUE(eng::ComponentRegistry::Has("Recorder"));
    // A name already taken is refused with false, and Recorder keeps it.
    EXPECT_FALSE(eng::ComponentRegistry::Register<OtherScript>("Recorder"));  // first one stays
    EXPECT_TRUE(eng::ComponentRegistry::Register<OtherScript>("OtherScriptAlias"));
    Node* n = Node::Create("N");
    Component* c = n->AddComponent("OtherScriptAlias");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ClassName(), "OtherScriptAlias");  // the registered name
    EXPECT_EQ(n->GetComponent("OtherScriptAlias"), c);
    // Takes the alias out again, so the test leaves the registry as it found it.
    eng::ComponentRegistry::Unregister("OtherScriptAlias");
    EXPECT_FALSE(eng::ComponentRegistry::Has("OtherScriptAlias"));
}

namespace {
// Runs a chosen action from one chosen lifecycle call, once.
class Meddler : public Component {
public:
    // Names the call that triggers the action; while it is empty, no call matches.
    std::string when;
    std::function<void(Meddler*)> action;
    void Awake() override { Maybe("Awake"); }
    void OnEnable() override { Maybe("OnEnable"); }
    void OnDisable() override { Maybe("OnDisable"); }
    void Start() override { Maybe("Start"); }
    void Update(float) override { Maybe("Update"); }
    void OnDestroy() override { Maybe("OnDestroy"); }

private:
    void Maybe(const char* call) {
        if (when != call || !action) return;
        // The action is moved out and cleared before it runs, because it may cause the same call
        // again, for instance by switching a parent on. A second entry then finds no action and
        // returns. Running it from a local also keeps the closure apart from changes to the
        // member.
        auto run = std::move(action);
        action = nullptr;
        run(this);
    }
};
}  // namespace

TEST_F(ComponentTest, SceneChangesFromEnableDisableAndDestroyKeepTheSceneConsistent) {
    // Each case: a parent "P" with children "A" (the meddler) and "B" (a
    // recorder); `trigger` makes the meddler's call happen, then the frames run.
    struct Case {
        const char* name;
        const char* when;
        std::function<void(Meddler*)> action;
        std::function<void(Node* p)> trigger;
        Calls expected;  // what B records from the trigger on
        // Whether P is alive and active, and whether B still exists, after the frame that follows
        // the trigger.
        bool pActive, bAlive;
    } cases[] = {
        {"OnDisable destroys a later sibling", "OnDisable", [](Meddler* m) { m->node()->Parent()->Find("B")->Destroy(); },
         [](Node* p) { p->SetActive(false); }, {"B:OnDisable", "B:OnDestroy"}, false, false},
        {"OnDisable switches the parent back on", "OnDisable", [](Meddler* m) { m->node()->Parent()->SetActive(true); },
         [](Node* p) { p->SetActive(false); }, {"B:Update"}, true, true},
        {"OnEnable moves itself under an inactive node", "OnEnable",
         [](Meddler* m) {
             // The node leaves its parent while that parent is switching its children on, so the
             // list of children changes during the walk. B must still get its OnEnable.
             Node* off = Node::Create("Off");
             off->SetActive(false);
             m->node()->SetParent(off);
         },
         [](Node* p) {
             // Off and on again, because the meddler was already enabled before the trigger and
             // OnEnable comes only with a change.
             p->SetActive(false);
             p->SetActive(true);
         },
         {"B:OnDisable", "B:OnEnable", "B:Update"}, true, true},
        {"OnDestroy makes a node under its destroyed parent", "OnDestroy",
         [](Meddler* m) { Node::Create("Orphan", m->node()->Parent())->AddComponent<Recorder>(); },
         [](Node* p) { p->Destroy(); }, {"B:OnDisable", "B:OnDestroy"}, false, false},
        {"OnDestroy of a lone script destroys its node, then tries to move it", "OnDestroy",
         [](Meddler* m) {
             // Taken before the destruction; the node's memory stays until the end of the frame,
             // so the pointer can still be used below.
             Node* own = m->node();
             own->Parent()->Destroy();
             // The node is already destroyed, so moving it, switching it on and adding to it must
             // not bring it back into the scene.
             own->SetParent(nullptr);
             own->SetActive(true);
             own->AddComponent<Recorder>();
         },
         [](Node* p) { p->Find("A")->GetComponent<Meddler>()->Destroy(); }, {"B:OnDisable", "B:OnDestroy"}, false,
         false},
    };
    // For the case that switches the parent back on, B records no OnDisable: A comes first, its
    // OnDisable turns P on again, and the walk does not go on to switch B off.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture resets only around the whole test, so each case clears the scene for itself.
        eng::Engine::Reset();
        Node* p = Node::Create("P");
        // Made before B, so the meddler's call comes while its sibling is still waiting for its
        // own.
        Node* a = Node::Create("A", p);
        Node* b = Node::Create("B", p);
        auto* m = a->AddComponent<Meddler>();
        // Set after AddComponent, so that waking and the first OnEnable do not use up the action.
        m->when = c.when;
        m->action = c.action;
        b->AddComponent<Recorder>();
        NodeRef refP = p, refB = b;
        // Gets the first Start and Update out of the way, so they do not show among the expected
        // calls.
        eng::Engine::Tick(0.1f);
        Take();
        c.trigger(p);
        // Brings the updates of those still active and frees what the trigger destroyed.
        eng::Engine::Tick(0.1f);
        Calls ofB;
        for (const std::string& call : Take())
            if (call.rfind("B:", 0) == 0) ofB.push_back(call);
        // Only B's calls are compared; rfind with position 0 matches just at the beginning of the
        // text.
        EXPECT_EQ(ofB, c.expected);
        // The reference is tested first, because P may be gone and must not be followed then.
        EXPECT_EQ(static_cast<bool>(refP) && refP->ActiveInHierarchy(), c.pActive);
        EXPECT_EQ(static_cast<bool>(refB), c.bAlive);
        // An orphan made while its parent was being destroyed lives at the root.
        if (Node* orphan = eng::Scene::Find("Orphan")) {
            EXPECT_EQ(orphan->Parent(), nullptr);
            EXPECT_TRUE(orphan->ActiveInHierarchy());
        }
        eng::Engine::Tick(0.1f);
        // After one more frame the scene's list must hold no node that is marked destroyed.
        for (Node* n : eng::Scene::AllNodes()) EXPECT_FALSE(n->IsDestroyed()) << n->Path();
    }
}
