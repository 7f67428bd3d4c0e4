/*
 * Checks that a click described in a template's JSON reaches a script method by name. The macros
 * below register PanelScript and its methods at namespace scope, and the registration outlasts the
 * Engine::Reset around each test. A button keeps its bindings as target path, script type and
 * method; Submit resolves each path from the button's own node and calls the method, with the JSON
 * argument where it takes one.
 */
#include "engine/scene/Actions.h"

#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"

using namespace eng;

namespace {

// A screen script with methods a template can bind.
class PanelScript : public Component {
public:
    int hints = 0;
    Json lastArg;
    void OnHint() { ++hints; }
    void OnGold(const Json& arg) { lastArg = arg; }
};

}  // namespace

ENG_REGISTER_COMPONENT(PanelScript)
ENG_REGISTER_ACTION(PanelScript, OnHint);
ENG_REGISTER_ACTION(PanelScript, OnGold);

namespace {

class ActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
    }
    void TearDown() override {
        Engine::Reset();
    }
};

// The two bindings cover both path forms: a relative one that climbs from Hint over Bar to Game,
// and an absolute one that starts at the root's name.
const char* kScreen = R"({"name": "Game", "components": [{"type": "PanelScript"}], "children": [
    {"name": "Bar", "children": [{"name": "Hint", "components": [{"type": "RectTransform"},
        {"type": "Button", "onClick": [
            {"target": "../..", "type": "PanelScript", "method": "OnHint"},
            {"target": "/Game", "type": "PanelScript", "method": "OnGold", "arg": {"gold": 30}}]}]}]}]})";

TEST_F(ActionsTest, ABoundClickCallsItsMethodAndNothingOnceTheTargetIsGone) {
    EXPECT_EQ(ActionRegistry::MethodsOf("PanelScript"), (std::vector<std::string>{"OnHint", "OnGold"}));
    Node* screen = Instantiate(Template::Parse(kScreen));
    // The absolute binding finds its target by this name, so it must be set before the first
    // click.
    screen->SetName("Game");
    auto* panel = screen->GetComponent<PanelScript>();
    auto* button = screen->Find("Bar/Hint")->GetComponent<Button>();
    ASSERT_EQ(button->onClickActions.size(), 2u);
    button->Submit();
    EXPECT_EQ(panel->hints, 1);
    ASSERT_TRUE(panel->lastArg);
    EXPECT_EQ(panel->lastArg->Dump(), R"({"gold":30})");

    // The script goes (or its node): the click does nothing, and says so once.
    LogCapture log;
    panel->Destroy();
    // Two clicks on two dead bindings make four failed calls, yet only two lines are logged.
    button->Submit();
    button->Submit();
    EXPECT_EQ(log.Texts().size(), 2u);  // one line per binding
    EXPECT_TRUE(log.Contains("finds no script"));

    // A copy of the live button keeps its bindings.
    Node* copy = Instantiate(button->node(), screen->Find("Bar"));
    EXPECT_EQ(copy->GetComponent<Button>()->onClickActions.size(), 2u);
}

TEST_F(ActionsTest, BindingPathsAndUnknownMethods) {
    Node* root = Node::Create("Root");
    Node* a = Node::Create("A", root);
    Node* b = Node::Create("B", a);
    EXPECT_EQ(FindByActionPath(b, ""), b);
    EXPECT_EQ(FindByActionPath(b, ".."), a);
    // Climbs from B over A to Root, then goes down again by name. One step above Root, as in the
    // three-level path below, gives null.
    EXPECT_EQ(FindByActionPath(b, "../../A/B"), b);
    EXPECT_EQ(FindByActionPath(b, "/Root/A"), a);
    EXPECT_EQ(FindByActionPath(b, "../../.."), nullptr);
    EXPECT_EQ(FindByActionPath(b, "Nope"), nullptr);
    EXPECT_EQ(FindByActionPath(nullptr, "A"), nullptr);

    // The target and its script exist, so the unknown method is the only reason left for Invoke to
    // fail. Parsing accepts the name; the lookup comes with the call.
    a->AddComponent<PanelScript>();
    BoundAction act;
    ASSERT_TRUE(BoundAction::FromJson(JsonValue::Parse(R"({"target": "..", "type": "PanelScript", "method": "Nope"})"),
                                      &act));
    LogCapture log;
    EXPECT_FALSE(act.Invoke(b));
    EXPECT_TRUE(log.Contains("is not registered"));
    EXPECT_FALSE(BoundAction::FromJson(JsonValue::Parse(R"({"target": ".."})"), &act));
}

}  // namespace
