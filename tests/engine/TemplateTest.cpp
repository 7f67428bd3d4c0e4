/*
 * Tests how a template, a JSON description of a node tree, is parsed, turned into live nodes,
 * captured back from them and written out again. A test passes JSON to Template::Parse or
 * FromJson, or takes a live node, and inspects the tree that Instantiate returns. Label reads its
 * fields from that JSON and reports to gWoken when it wakes, so the tests can check both the
 * values and the moment and order of waking. gWoken is shared by the whole file, so the fixture
 * empties it along with the engine reset.
 */
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

using eng::Component;
using eng::Json;
using eng::JsonValue;
using eng::Node;
using eng::Template;
using eng::Vector3;

namespace {

// Holds "node name:text" for the Labels that have woken, in wake order.
std::vector<std::string> gWoken;

// A script with template fields.
class Label : public Component {
public:
    std::string text;
    int size = 12;
    // True only if Deserialize had already filled in a non-empty text when Awake ran; a Label
    // without text leaves it false.
    bool sawFieldsBeforeAwake = false;
    void Deserialize(const Json& fields) override {
        // A missing key keeps the member's default: the "Hidden" entry in kTipNode gives no size,
        // so its Label stays at 12.
        if (Json t = eng::JsonGet(fields, "text")) text = t->AsString();
        if (Json s = eng::JsonGet(fields, "size")) size = static_cast<int>(s->AsInt());
    }
    // Writes the Label's own fields only. The "type" and "enabled" keys that the round-trip test
    // reads from the same object are not written here, so they must come from the engine.
    Json Serialize() const override {
        Json o = JsonValue::Object();
        o->Set("text", JsonValue::String(text));
        o->Set("size", JsonValue::Int(size));
        return o;
    }
    void Awake() override {
        sawFieldsBeforeAwake = !text.empty();
        gWoken.push_back(node()->Name() + ":" + text);
    }
};

// Has no fields, so the type name alone must be enough to create it.
class Marker : public Component {};

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        gWoken.clear();
    }
    void TearDown() override { eng::Engine::Reset(); }
};

// Each branch holds a different case: a nested child with a partial position, an inactive node,
// and an active node with a disabled component. Keep the order of the children, because the
// round-trip test reads them by index: 0 is "Node", 1 is "Hidden", 2 is "Off".
const char* kTipNode = R"({
  "name": "TipNode",
  "layer": 5,
  "position": [1, 2, 3],
  "rotation": [0, 90, 0],
  "scale": [2, 2, 2],
  "components": [{"type": "Marker"}],
  "children": [
    {"name": "Node", "children": [
      {"name": "Text", "position": {"x": 4}, "components": [{"type": "Label", "text": "hello", "size": 30}]}
    ]},
    {"name": "Hidden", "active": false, "components": [{"type": "Label", "text": "later"}]},
    {"name": "Off", "components": [{"type": "Label", "text": "off", "enabled": false}]}
  ]
})";

}  // namespace

// Ties the class to the name that "type" uses in the JSON; a name that is not registered, such as
// "NoSuchScript" below, yields a log message and no component.
ENG_REGISTER_COMPONENT(Label)
ENG_REGISTER_COMPONENT(Marker)

TEST_F(TemplateTest, InstantiateNamesTheCopyAndKeepsTheTree) {
    ENG_LINK_COMPONENT(Label);
    std::string error;
    Template t = Template::Parse(kTipNode, &error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t.Name(), "TipNode");

    Node* copy = eng::Instantiate(t);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "TipNode(Clone)");
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_EQ(copy->Layer(), 5);
    EXPECT_TRUE(eng::Approximately(copy->LocalPosition(), Vector3(1, 2, 3)));
    EXPECT_TRUE(eng::Approximately(copy->LocalEulerAngles(), Vector3(0, 90, 0), 1e-3f));
    EXPECT_TRUE(eng::Approximately(copy->LocalScale(), Vector3(2, 2, 2)));
    EXPECT_NE(copy->GetComponent("Marker"), nullptr);
    Node* text = copy->Find("Node/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Name(), "Text");  // only the copy's root gets "(Clone)"
    // The JSON names only x, so y and z take the position default of 0.
    EXPECT_TRUE(eng::Approximately(text->LocalPosition(), Vector3(4, 0, 0)));
    auto* label = text->GetComponent<Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "hello");
    EXPECT_EQ(label->size, 30);
    EXPECT_TRUE(label->sawFieldsBeforeAwake);
    EXPECT_FALSE(copy->Find("Off")->GetComponent<Label>()->enabled());

    // A second copy is a separate tree.
    Node* second = eng::Instantiate(t);
    EXPECT_NE(second, copy);
    EXPECT_EQ(eng::Scene::Roots().size(), 2u);
}

TEST_F(TemplateTest, InstantiateUnderAParent) {
    Template t = Template::Parse(kTipNode);
    Node* parent = Node::Create("UIParent");
    // The offset makes the two modes differ. The first copy keeps (1, 2, 3) as its local position,
    // which is (11, 2, 3) in the world; the second keeps it as its world position, so its local x
    // is 1 - 10 = -9.
    parent->SetLocalPosition({10, 0, 0});
    Node* local = eng::Instantiate(t, parent);
    EXPECT_EQ(local->Parent(), parent);
    EXPECT_EQ(parent->GetChild(0), local);
    EXPECT_TRUE(eng::Approximately(local->LocalPosition(), Vector3(1, 2, 3)));
    Node* world = eng::Instantiate(t, parent, true);
    EXPECT_TRUE(eng::Approximately(world->Position(), Vector3(1, 2, 3)));
    EXPECT_EQ(world->GetSiblingIndex(), 1);
}

TEST_F(TemplateTest, ScriptsOfAnInactiveCopyWaitForActivation) {
    Template t = Template::Parse(kTipNode);
    Node* off = Node::Create("Pool");
    // This must come before Instantiate: the copy's own flag is active, and only the inactive
    // parent keeps its scripts from waking.
    off->SetActive(false);
    Node* copy = eng::Instantiate(t, off);
    EXPECT_TRUE(gWoken.empty());
    EXPECT_FALSE(copy->Find("Node/Text")->GetComponent<Label>()->IsAwake());
    // Leaving the inactive parent wakes the scripts inside this call; no frame has to run.
    copy->SetParent(nullptr, false);
    // Woken depth first; "Hidden" is inactive itself and waits on.
    EXPECT_EQ(gWoken, (std::vector<std::string>{"Text:hello", "Off:off"}));
    copy->Find("Hidden")->SetActive(true);
    EXPECT_EQ(gWoken.back(), "Hidden:later");
}

TEST_F(TemplateTest, WholeInactiveTemplateRoot) {
    Json j = JsonValue::Parse(R"({"name": "Panel", "active": false, "components": [{"type": "Label", "text": "p"}]})");
    Node* copy = eng::Instantiate(Template::FromJson(j));
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(gWoken.empty());
    copy->SetActive(true);
    // The entry already has the "(Clone)" suffix, so the copy is renamed before its scripts wake.
    EXPECT_EQ(gWoken, (std::vector<std::string>{"Panel(Clone):p"}));
}

TEST_F(TemplateTest, FieldsRoundTripThroughALiveNode) {
    Template t = Template::Parse(kTipNode);
    Node* copy = eng::Instantiate(t);
    // Changed after the copy was made, so a capture that reused the template's data would still
    // say "hello".
    copy->Find("Node/Text")->GetComponent<Label>()->text = "changed";
    Template back = Template::FromNode(copy);
    EXPECT_EQ(back.Name(), "TipNode(Clone)");
    Json j = back.ToJson();
    EXPECT_EQ(eng::JsonText(eng::JsonGet(j, "layer")), "5");
    Json text = j->Get("children")->At(0)->Get("children")->At(0);
    EXPECT_EQ(eng::JsonText(text->Get("name")), "\"Text\"");
    Json label = text->Get("components")->At(0);
    EXPECT_EQ(label->Get("type")->AsString(), "Label");
    EXPECT_EQ(label->Get("text")->AsString(), "changed");
    EXPECT_EQ(label->Get("size")->AsInt(), 30);
    Json off = j->Get("children")->At(2)->Get("components")->At(0);
    EXPECT_FALSE(off->Get("enabled")->AsBool());
    EXPECT_FALSE(j->Get("children")->At(1)->Get("active")->AsBool());

    // Through text and back: the same tree.
    Template again = Template::Parse(back.Dump());
    ASSERT_TRUE(again);
    EXPECT_TRUE(eng::JsonEquals(again.ToJson(), back.ToJson()));
}

TEST_F(TemplateTest, InstantiateALiveNode) {
    Node* parent = Node::Create("P");
    // The offset separates two rules. Without a parent argument the copy becomes a root at the
    // original's world position, 5 + 1 = 6; under a given parent it takes the original's local
    // position, 1.
    parent->SetLocalPosition({5, 0, 0});
    Node* original = Node::Create("Item", parent);
    original->SetLocalPosition({1, 0, 0});
    original->AddComponent<Label>()->text = "copied";
    Node* child = Node::Create("Child", original);
    child->SetActive(false);

    Node* loose = eng::Instantiate(original);
    EXPECT_EQ(loose->Name(), "Item(Clone)");
    EXPECT_EQ(loose->Parent(), nullptr);
    EXPECT_TRUE(eng::Approximately(loose->Position(), Vector3(6, 0, 0)));  // world position kept
    EXPECT_EQ(loose->GetComponent<Label>()->text, "copied");
    ASSERT_NE(loose->FindChild("Child"), nullptr);
    EXPECT_FALSE(loose->FindChild("Child")->ActiveSelf());

    Node* sibling = eng::Instantiate(original, parent);
    EXPECT_TRUE(eng::Approximately(sibling->LocalPosition(), Vector3(1, 0, 0)));
    EXPECT_EQ(eng::Instantiate(static_cast<const Node*>(nullptr)), nullptr);
}

TEST_F(TemplateTest, BadTemplatesAndUnknownScripts) {
    eng::LogCapture log;
    std::string error;
    EXPECT_FALSE(Template::Parse("{not json", &error));
    EXPECT_FALSE(error.empty());
    // Valid JSON is not enough: an array at the root and a name that is a number are both refused.
    // The error argument may be left out.
    EXPECT_FALSE(Template::Parse("[1, 2]"));
    EXPECT_FALSE(Template::Parse(R"({"name": 3})"));
    EXPECT_EQ(eng::Instantiate(Template()), nullptr);

    // Mistakes below the root do not fail the parse. The bad vectors end up at their defaults, the
    // unknown and the untyped component are passed over without losing the Marker after them, and
    // the child 7 is dropped, which leaves one child.
    Template t = Template::Parse(R"({"name": "X", "position": "oops", "scale": [1, "a", 1],
        "components": [{"type": "NoSuchScript"}, {"size": 1}, {"type": "Marker"}],
        "children": [7, {"name": "Y"}]})");
    ASSERT_TRUE(t);
    Node* copy = eng::Instantiate(t);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(copy->LocalScale(), Vector3(1, 1, 1));
    EXPECT_NE(copy->GetComponent("Marker"), nullptr);
    EXPECT_EQ(copy->ChildCount(), 1u);
    EXPECT_TRUE(log.Contains("NoSuchScript"));

    Node* gone = Node::Create("Gone");
    // No frame runs after this, so the node is marked as destroyed but not freed, and Instantiate
    // can still look at it and refuse.
    gone->Destroy();
    EXPECT_EQ(eng::Instantiate(t, gone), nullptr);
}

TEST_F(TemplateTest, TemplateIsUnaffectedByChangesToItsSource) {
    Json j = JsonValue::Parse(R"({"name": "A"})");
    Template t = Template::FromJson(j);
    // Json is a shared handle, so this write would reach the template if FromJson had kept j
    // itself. The write to the result of ToJson below checks the same in the other direction.
    j->Set("name", JsonValue::String("B"));
    EXPECT_EQ(t.Name(), "A");
    EXPECT_EQ(eng::Instantiate(t)->Name(), "A(Clone)");
    Json out = t.ToJson();
    out->Set("name", JsonValue::String("C"));
    EXPECT_EQ(eng::JsonText(t.ToJson()->Get("name")), "\"A\"");
}

TEST_F(TemplateTest, ShortVectorsKeepTheDefaultOfTheMissingPart) {
    // A missing part becomes 0 in a position and 1 in a scale, so a scale of [2, 3] gives (2, 3,
    // 1). Arrays of one or four numbers are not used in part: case C gets both defaults whole.
    struct Case {
        const char* json;
        Vector3 position, scale;
    } cases[] = {
        {R"({"name": "A", "position": [1, 2], "scale": [2, 3]})", {1, 2, 0}, {2, 3, 1}},
        {R"({"name": "B", "position": {"z": 5}, "scale": {"y": 4}})", {0, 0, 5}, {1, 4, 1}},
        {R"({"name": "C", "position": [1], "scale": [1, 2, 3, 4]})", {0, 0, 0}, {1, 1, 1}},
    };
    eng::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Node* copy = eng::Instantiate(Template::Parse(c.json));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->LocalPosition(), c.position);
        EXPECT_EQ(copy->LocalScale(), c.scale);
    }
}
