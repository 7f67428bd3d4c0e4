// The developer panel: made from "GMGUI" when GameConfig's "GM" is true,
// its log, its buttons and its keys.
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "puzzle/GM.h"
#include "tests/puzzle/LevelFlowFixture.h"

namespace {

// Boots the whole game with the developer panel switched on, presses the panel's buttons by node
// path and injects its keys. Results are read back from the panel's own text, from the role's
// stored and temporary values, and from the level files on disk. The pointer to the panel is
// filled in by the boot helper, so the click, field and log helpers work only after that call. One
// test boots without the panel to cover the log calls on their own.
class GMTest : public LevelFlowFixture {
protected:
    void BootWithPanel() {
        Boot(R"({"DefaultGame":"Vandrel","Language":"English","IsAKA":true,"GM":true,"TipStep":3})");
        panel = Panel();
        ASSERT_NE(panel, nullptr);
        // The panel opens from its button.
        Click("GmShowBtn");
        ASSERT_TRUE(panel->Find("GmPanel")->ActiveSelf());
    }
    // The panel's copy under "Canvas".
    static eng::Node* Panel() {
        // The copy is recognised by its GM component, so the test does not depend on the name the
        // copy gets. Null means that no panel was made.
        for (eng::Node* child : eng::Scene::Find("Canvas")->Children())
            if (child->GetComponent<GM>()) return child;
        return nullptr;
    }
    void Click(const char* path) {
        eng::Node* node = panel->Find(path);
        ASSERT_NE(node, nullptr) << path;
        auto* button = node->GetComponent<eng::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Submit();
    }
    // The one input field serves several buttons: the gold button reads it as an amount, the
    // start, record and clear buttons as a level number.
    void Field(const std::string& text) {
        panel->Find("GmPanel/Level")->GetComponent<eng::InputField>()->SetText(text);
    }
    std::string Log() const { return panel->Find("GmPanel/Scroll View/Viewport/Content")->GetComponent<eng::Text>()->text; }
    std::string RecordLabel() const { return panel->Find("GmPanel/Tip/Start/Text")->GetComponent<eng::Text>()->text; }

    eng::Node* panel = nullptr;
};

TEST_F(GMTest, ThePanelCarriesEveryNodeItsScriptNeeds) {
    BootWithPanel();
    for (const char* path : {"GmShowBtn", "GmPanel/GoldBtn", "GmPanel/StartBtn", "GmPanel/Tip/Start",
                             "GmPanel/Tip/Cancle", "GmPanel/Tip/Clear", "GmPanel/Tip/Tip", "GmPanel/Tip/Revoke",
                             "GmPanel/Tip/Skip"}) {
        eng::Node* node = panel->Find(path);
        ASSERT_NE(node, nullptr) << path;
        EXPECT_NE(node->GetComponent<eng::Button>(), nullptr) << path;
    }
    EXPECT_NE(panel->Find("GmPanel/Level")->GetComponent<eng::InputField>(), nullptr);
    EXPECT_NE(panel->Find("GmPanel/Scroll View/Viewport/Content")->GetComponent<eng::Text>(), nullptr);
    EXPECT_NE(panel->Find("GmPanel/Scroll View/Scrollbar Vertical")->GetComponent<eng::Scrollbar>(), nullptr);
    EXPECT_EQ(RecordLabel(), "录制");
    EXPECT_EQ(panel->LocalScale(), eng::Vector3(1, 1, 1));
    // The boot helper already opened the panel, so this second press closes it.
    Click("GmShowBtn");
    EXPECT_FALSE(panel->Find("GmPanel")->ActiveSelf());
}

TEST_F(GMTest, TheLogEmptiesOnceItHoldsMoreThan500Characters) {
    BootWithPanel();
    auto* bar = panel->Find("GmPanel/Scroll View/Scrollbar Vertical")->GetComponent<eng::Scrollbar>();
    struct Case {
        std::string before;
        std::string after;
    };
    // The length is checked before the new line is added: 501 characters are dropped, while 500
    // stay and grow to 505. The line break is written even in front of the first entry.
    for (const Case& c : {Case{std::string(501, 'a'), "\r\nnew"}, Case{std::string(500, 'a'), std::string(500, 'a') + "\r\nnew"},
                          // 501 characters, most of them three bytes each
                          Case{std::string("a") + [] { std::string s; for (int i = 0; i < 500; ++i) s += "关"; return s; }(), "\r\nnew"},
                          Case{"", "\r\nnew"}}) {
        GM::SetTip(c.before);
        // Moved away from 0 first, so that the 0 read below must come from AddTip.
        bar->SetValue(1.0f);
        GM::AddTip("new");
        EXPECT_EQ(Log(), c.after);
        EXPECT_EQ(bar->value(), 0.0f);
    }
}

TEST_F(GMTest, WithoutAPanelTheLogCallsDoNothing) {
    Boot();
    EXPECT_EQ(Panel(), nullptr);
    GM::SetTip("x");
    GM::AddTip("y");
    SUCCEED();
}

TEST_F(GMTest, TheGoldButtonTakesAWholeNumberElse99999) {
    BootWithPanel();
    // The whole text has to be an integer: "2.5" falls back to 99999 instead of being cut to 2,
    // while a negative number is taken as it is.
    for (auto [field, gold] : {std::pair{"250", 250}, {"abc", 99999}, {"", 99999}, {"2.5", 99999}, {"-3", -3}}) {
        SCOPED_TRACE(field);
        Field(field);
        Click("GmPanel/GoldBtn");
        EXPECT_EQ(Stored("Gold"), gold);
    }
}

TEST_F(GMTest, TheStartButtonPlaysAnExistingLevelAfresh) {
    BootWithPanel();
    Field("9");
    Click("GmPanel/StartBtn");
    EXPECT_EQ(Log(), "关卡不存在");
    EXPECT_EQ(Stored("Level"), 0);
    Field("0");
    Click("GmPanel/StartBtn");
    EXPECT_EQ(Log(), "关卡不存在");

    Field("2");
    Click("GmPanel/StartBtn");
    EXPECT_EQ(Log(), "开始第：2关");
    // The level's stored solution went to the log as it loaded.
    GM::SetTip("");
    // The typed number is one above the level index, so index 1 is the file 2.txt again. With the
    // log emptied first, only its four solution steps remain to compare.
    Levels()->LoadLevel(1);
    EXPECT_EQ(Log(), "\r\n0,0,2,0\r\n2,0,4,0\r\n4,0,6,0\r\n0,1,2,1");
    EXPECT_EQ(Stored("Level"), 1);
    EXPECT_EQ(Map()->maxCols, 7);
    EXPECT_TRUE(Modes()->IsGame());
    EXPECT_FALSE(ControlManager::stop);
    Step(2);
    EXPECT_FALSE(SC::GetC<GUIManager>()->IsGUIShow("StartGUI"));
    EXPECT_TRUE(SC::GetC<GUIManager>()->IsGUIShow("GameGUI"));
}

TEST_F(GMTest, RecordingFromThePanel) {
    // Recording and clearing rewrite level files, so they are pointed at the fixture's own folder.
    Designer::levelsFolder = LevelsDir();
    BootWithPanel();
    Field("1");
    Click("GmPanel/Tip/Start");
    EXPECT_TRUE(Small()->IsWriting());
    EXPECT_EQ(RecordLabel(), "录制中");
    EXPECT_EQ(Log(), "开始第：1关\r\n录制开始!");
    Click("GmPanel/Tip/Start");
    EXPECT_EQ(Log(), "开始第：1关\r\n录制开始!\r\n录制已在进行!");
    Click("GmPanel/Tip/Cancle");
    EXPECT_FALSE(Small()->IsWriting());
    EXPECT_EQ(RecordLabel(), "录制");
    EXPECT_TRUE(Log().ends_with("\r\n录制已取消!"));

    Click("GmPanel/Tip/Start");
    // Level 1 is won by this single jump, which ends the recording and writes the file.
    Move(0, 0, 2, 0);
    EXPECT_TRUE(Log().ends_with("\r\n关卡：1 录制结束!"));
    EXPECT_EQ(RecordLabel(), "录制");
    EXPECT_TRUE(eng::Files::Read(LevelPath(1))->starts_with("Step1-0-0-2-0\r\nSIZE 3/2"));

    Field("2");
    Click("GmPanel/Tip/Clear");
    EXPECT_TRUE(Log().ends_with("\r\n关卡:2 步骤信息已清除！"));
    // The four step lines are gone and the file now begins at its size line, although level 1 was
    // the one being played.
    EXPECT_TRUE(eng::Files::Read(LevelPath(2))->starts_with("SIZE 7/2"));
}

TEST_F(GMTest, TheHintUndoAndSkipButtonsAndTheKeys) {
    BootWithPanel();
    Field("2");
    Click("GmPanel/StartBtn");
    Click("GmPanel/Tip/Tip");  // free: no gold is taken
    EXPECT_EQ(Temp("TipStep"), 3);
    Move(0, 0, 2, 0);
    Click("GmPanel/Tip/Revoke");  // refused while the hint runs
    Settle();
    EXPECT_EQ(Temp("MoveStep"), 1);

    Click("GmPanel/Tip/Skip");
    // Skipping moves from index 1 to index 2, the block level, whose first solution step is the
    // slide made below.
    EXPECT_EQ(Stored("Level"), 2);
    EXPECT_EQ(Temp("TipStep"), 0);
    eng::Input::InjectKey("T");
    Step();
    EXPECT_EQ(Temp("TipStep"), 3);
    Move(1, 0, 3, 0);
    EXPECT_EQ(Temp("TipStep"), 2);
}

TEST_F(GMTest, TheKeysSimulateTheRewardedAdsEventsFirstMatchOnly) {
    BootWithPanel();
    eng::Input::InjectKey("R");
    Step();
    Step(12);  // the event's short timer
    EXPECT_EQ(TempText("onRewarded"), "true");
    // Two keys in one frame: only the first of L, C, R, T counts.
    Role()->SetRoleTempData("onRewarded", false);
    eng::Input::InjectKey("R");
    eng::Input::InjectKey("L");
    Step();
    // Far longer than the 12 frames that were enough for the reward above, so a reward event
    // started by R would have shown by now. R was injected first, yet L wins: the fixed key order
    // decides.
    Step(60);
    EXPECT_EQ(TempText("onAdLoaded"), "true");
    EXPECT_EQ(TempText("onRewarded"), "false");
}

}  // namespace
