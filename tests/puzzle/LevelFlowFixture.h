#pragma once
// The whole game started over a small data set of its own: the start-up
// chain, the board templates and a few level files, then frame stepping.
// Moves go through the move service as the touch input sends them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/core/Json.h"
#include "framework/ConfigManager.h"
#include "framework/RoleData.h"
#include "framework/TimerComponent.h"
#include "framework/SC.h"
#include "puzzle/Designer.h"
#include "puzzle/GameModeManager.h"
#include "puzzle/LevelManager.h"
#include "puzzle/MapManager.h"
#include "puzzle/MoveManager.h"
#include "puzzle/RevokeManager.h"
#include "puzzle/SmallManager.h"
#include "puzzle/UIManager.h"
#include "screens/GUIManager.h"
#include "tests/framework/StartupFixture.h"

namespace flow_test {

// The example level: one jump from (0, 0) over the obstacle onto the home.
inline const std::string kExample =
    "Step1-0-0-2-0\r\nSIZE 3/2\r\nLIMIT 0/10\r\nSTARS 1/2/3\r\n10 10 10\r\n12 11 20\r\n";
// Four solution moves: one person hops right three times, then the other
// jumps home; the level is won after the fourth.
inline const std::string kFourSteps =
    "Step1-0-0-2-0\r\nStep2-2-0-4-0\r\nStep3-4-0-6-0\r\nStep4-0-1-2-1\r\nSIZE 7/2\r\nLIMIT 0/10\r\n"
    "STARS 1/2/3\r\n12 11 20 10 10 10 10\r\n12 11 10 11 10 11 20\r\n";
// A horizontal friend block anchored at (1, 0) slides to (3, 0), then the
// person above jumps home.
inline const std::string kBlock =
    "Step1-1-0-3-0\r\nStep2-0-1-2-1\r\nSIZE 5/2\r\nLIMIT 0/10\r\nSTARS 1/2/3\r\n"
    "12 11 20 10 10\r\n10 14 16 10 10\r\n";
// A person already at home jumps onto the other home.
inline const std::string kHomeToHome =
    "Step1-0-0-2-0\r\nSIZE 3/1\r\nLIMIT 0/10\r\nSTARS 1/2/3\r\n22 11 20\r\n";

}  // namespace flow_test

class LevelFlowFixture : public StartupFixture {
protected:
    // Levels 1 to 4 of the fixture, by file number.
    void WriteLevel(int number, const std::string& text) {
        ASSERT_TRUE(eng::Files::Write(LevelPath(number), text));
    }
    std::string LevelsDir() const { return assets + "/Resources/Levels"; }
    std::string LevelPath(int number) const { return LevelsDir() + "/" + std::to_string(number) + ".txt"; }

    void SetUp() override {
        StartupFixture::SetUp();
        Designer::levelsFolder.clear();
        WriteLevel(1, flow_test::kExample);
        WriteLevel(2, flow_test::kFourSteps);
        WriteLevel(3, flow_test::kBlock);
        WriteLevel(4, flow_test::kHomeToHome);
    }
    void TearDown() override {
        Designer::levelsFolder.clear();
        StartupFixture::TearDown();
    }

    // Start-up over the fixture's data until the start screen is requested.
    void Boot(const std::string& gameConfig = kConfig) {
        WriteMinimalData(gameConfig);
        std::string list = "[";
        for (const char* name : kTemplates) {
            if (list.size() > 1) list += ",";
            list += std::string(R"({"Path":"Assets/Sources/Prefab/GameElement/)") + name + R"(.prefab"})";
            std::string lower = name;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::string body = std::string(R"({"name":")") + name + "\"";
            // People carry an animator on a child, as the shipped looks do.
            if (lower.rfind("people_", 0) == 0) body += R"(,"children":[{"name":"Body","components":[{"type":"Animator"}]}])";
            WriteRaw("sources/prefab/gameelement/" + lower + ".bundle", body + "}");
        }
        // The developer panel as it ships; made only when GameConfig asks.
        auto panel = eng::Files::Read(std::string(VANDREL_SOURCE_DIR) + "/data/Sources/Prefab/GUI/GMGUI.prefab");
        ASSERT_TRUE(panel);
        WriteRaw("sources/prefab/gui/gmgui.bundle", *panel);
        list += R"(,{"Path":"Assets/Sources/Prefab/GUI/GMGUI.prefab"})";
        // The screens the level flow shows, as bare nodes: the flow is
        // tested here, the screens' own behaviour in tests/screens.
        for (const char* screen : {"VandrelGameGUI", "VandrelGameOverGUI", "VandrelGuideGUI"}) {
            std::string lower = screen;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            WriteRaw("sources/prefab/gui/" + lower + ".bundle", std::string(R"({"name":")") + screen + "\"}");
        }
        WriteAka("Config/GameElementPath.aka", list + "]");
        // The screens the level flow asks for, without their scripts.
        for (const char* screen : {"LoadingGUI", "VandrelStartGUI", "VandrelGameGUI", "VandrelGameOverGUI"}) {
            std::string lower = screen;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            WriteRaw("sources/prefab/gui/" + lower + ".bundle", std::string(R"({"name":")") + screen + "\"}");
        }
        WriteAka("Config/LevelConfig.aka", R"({"all":[{"ID":"0","Gold":10},{"ID":"1","Gold":20},{"ID":"2"}]})");
        WriteAka("Config/GuideConfig.aka", R"({"all":[{"ID":"4"}]})");
        MakeScene(true);
        // The start scene's clock for the timers.
        eng::Node::Create("Timer")->AddComponent<TimerComponent>();
        for (int i = 0; i < 120 && !(SC::GetC<ConfigManager>() && SC::GetC<ConfigManager>()->IsStart); ++i) Step();
        Step(30);
        ASSERT_TRUE(SC::GetC<GUIManager>()->IsGUIShow("StartGUI"));
    }

    // Level index `level` started as the start screen starts it.
    void Play(int level) {
        Role()->SetRoleData("Level", level);
        Modes()->ClearAll();
        Step(5);
        Modes()->StartEvent("NormalMode");
    }

    // A move as the touch input hands it over, stepped until it has landed.
    void Move(int col, int row, int targetCol, int targetRow) {
        Moves()->MoveToTarget(col, row, targetCol, targetRow, false);
        Settle();
    }
    void Undo() {
        SC::GetC<RevokeManager>()->Revoke(true);
        Settle();
    }
    // Frames until the move's locks are off (at most 5 s).
    void Settle() {
        for (int i = 0; i < 300 && SC::Btn_Interactable; ++i) Step();
        Step();
    }

    static RoleData* Role() { return SC::GetC<RoleData>(); }
    static GameModeManager* Modes() { return SC::GetC<GameModeManager>(); }
    static LevelManager* Levels() { return SC::GetC<LevelManager>(); }
    static MapManager* Map() { return SC::GetC<MapManager>(); }
    static MoveManager* Moves() { return SC::GetC<MoveManager>(); }
    static SmallManager* Small() { return SC::GetC<SmallManager>(); }

    static double Temp(const std::string& key) {
        eng::Json value = Role()->GetRoleTempData(key, 0);
        return value ? value->AsNumber() : 0.0;
    }
    static double Stored(const std::string& key) {
        eng::Json value = Role()->GetRoleData(key, 0);
        return value ? value->AsNumber() : 0.0;
    }
    static std::string TempText(const std::string& key) { return eng::JsonText(Role()->GetRoleTempData(key)); }
    // The cell's occupant as its value.
    static int Occupant(int col, int row) {
        SquarePtr cell = Map()->GetData(col, row);
        return cell ? static_cast<int>(cell->obstacle) : -1;
    }

    static inline const std::string kConfig =
        R"({"DefaultGame":"Vandrel","Language":"English","IsAKA":true,"GM":false,"AdSDK":"","TipStep":3})";
    static constexpr const char* kTemplates[] = {"Map",          "floor_home",    "obs1_1",        "people_1",
                                                 "people_2",     "people_3",      "friend1_2",     "friend2_1",
                                                 "tip_node",     "friend1_2_tip", "friend2_1_tip", "WinEff",
                                                 "JumpStartEff", "TreadHandEff",  "TreadStarEff"};
};
