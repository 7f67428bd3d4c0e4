#pragma once
// The shipped game started headless over the build's packed data, as the
// executable starts it, with a level built on its board and the pointer
// driven through eng::Input: the fixture of the board and move tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "board/AnimationManager.h"
#include "board/ControlManager.h"
#include "engine/io/AppInfo.h"
#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/render/Screen.h"
#include "engine/io/Vibration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UI.h"
#include "framework/ConfigManager.h"
#include "framework/GameElementManager.h"
#include "game/PlatformScene.h"
#include "screens/GUIManager.h"
#include "framework/RoleData.h"
#include "framework/SC.h"
#include "puzzle/GameModeManager.h"
#include "puzzle/MapManager.h"
#include "puzzle/MoveManager.h"
#include "puzzle/RevokeManager.h"

namespace game_test {

// A game mode that counts moves and does nothing else: no win, no hints.
class CountOnlyMode : public BaseMode {
public:
    CountOnlyMode() : BaseMode("CountOnly") {}
    void OneStepOver() override {
        if (auto* role = SC::GetC<RoleData>()) role->AddRoleTempData("MoveStep", 1);
    }
};

class GameSession : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    static void ResetAll() {
        eng::Engine::Reset();
        SC::ResetForTests();
        SC::Btn_Interactable = false;
        ControlManager::stop = true;
        AnimationManager::TipNode.Reset();
    }

    static void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) eng::Engine::Tick(dt);
    }
    // Steps `seconds` of frames of dt.
    static void StepFor(float seconds, float dt = kFrame) {
        for (float t = 0; t < seconds - 1e-5f; t += dt) eng::Engine::Tick(dt);
    }

protected:
    void SetUp() override {
        ResetAll();
        eng::Screen::SetSize(startWidth, startHeight);
        persistent = std::filesystem::temp_directory_path() / ("vandrel-game-" + std::to_string(getpid()));
        std::filesystem::remove_all(persistent);
        eng::AppInfo::SetPlatform(eng::Platform::LinuxPlayer);
        eng::AppInfo::SetStreamingAssetsPath(VANDREL_BINARY_DIR "/data");
        eng::AppInfo::SetPersistentDataPath(persistent.string());
        std::string error;
        auto roots = PlatformScene::LoadFile(std::string(VANDREL_BINARY_DIR "/data/") + PlatformScene::kStartScene,
                                             &error);
        ASSERT_FALSE(roots.empty()) << error;
        auto* configs = SC::GetC<ConfigManager>();
        for (int i = 0; i < 600 && !(configs && configs->IsStart); ++i) Step();
        ASSERT_TRUE(configs && configs->IsStart) << "start-up did not get through";
        elements = SC::GetC<GameElementManager>();
        for (int i = 0; i < 600 && elements->elementBaseArray.size() < elements->elementNameList.size(); ++i)
            Step();
        ASSERT_EQ(elements->elementBaseArray.size(), elements->elementNameList.size());
        Step(2);
        map = SC::GetC<MapManager>();
        moves = SC::GetC<MoveManager>();
        revoke = SC::GetC<RevokeManager>();
        animations = SC::GetC<AnimationManager>();
        role = SC::GetC<RoleData>();
        camera = eng::Camera::Main();
        ASSERT_TRUE(map && moves && revoke && animations && role && camera);
    }

    void TearDown() override {
        ResetAll();
        std::error_code ignored;
        std::filesystem::remove_all(persistent, ignored);
    }

    // Builds a level from its lines as a level start does: the old board's
    // nodes back to the pool, the new board and its nodes, an empty undo
    // record, no moves made, input live.
    void Play(std::initializer_list<const char*> lines) {
        std::string text;
        for (const char* line : lines) text += std::string(line) + "\n";
        PlayText(text);
    }
    // The same for a whole level text.
    void PlayText(const std::string& text) {
        // A board is played in a level, not under the start screen (whose
        // buttons lie over the middle of the board).
        if (auto* gui = SC::GetC<GUIManager>()) gui->HideGUI("StartGUI");
        map->ClearAll();
        map->SetMapData(text);
        map->CreateLevelItem();
        revoke->StartStore();
        role->SetRoleTempData("MoveStep", 0);
        role->SetRoleTempData("TipStep", 0);
        // The current game mode counts the moves; this one only counts, so a
        // board a move wins stays as it is.
        auto* modes = SC::GetC<GameModeManager>();
        if (!modes->mModeDic.count("CountOnly")) modes->mModeDic["CountOnly"] = std::make_unique<CountOnlyMode>();
        modes->SetMode("CountOnly");
        ControlManager::stop = false;
        Step();
    }

    // The node on a cell.
    eng::Node* Piece(int col, int row) const {
        SquarePtr cell = map->GetData(col, row);
        return cell ? cell->obsItem.Get() : nullptr;
    }
    // The screen point of a piece's middle (its collider's centre height).
    eng::Vector2 ScreenOf(int col, int row) const {
        eng::Vector3 p = map->GetPosByCR(col, row);
        p.y += 0.4f;
        eng::Vector3 s = camera->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    // The screen point of a world point.
    eng::Vector2 ScreenOfWorld(eng::Vector3 p) const {
        eng::Vector3 s = camera->WorldToScreenPoint(p);
        return {s.x, s.y};
    }

    // A press on a screen point, a move and a release `by` pixels away, one
    // frame each.
    void Swipe(eng::Vector2 from, eng::Vector2 by) {
        eng::Input::InjectPointerDown(from.x, from.y);
        Step();
        eng::Input::InjectPointerMove(from.x + by.x, from.y + by.y);
        Step();
        eng::Input::InjectPointerUp(from.x + by.x, from.y + by.y);
        Step();
    }
    // Frames until no move is animated and input is live again.
    void Settle(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && (moves->IsMoving() || ControlManager::stop); ++i) Step();
        Step();
    }
    int MoveStep() const {
        eng::Json value = role->GetRoleTempData("MoveStep", 0);
        return value ? static_cast<int>(value->AsNumber()) : 0;
    }

    // The screen size start-up sees; a fixture may set another before SetUp.
    int startWidth = 720;
    int startHeight = 1280;
    std::filesystem::path persistent;
    GameElementManager* elements = nullptr;
    MapManager* map = nullptr;
    MoveManager* moves = nullptr;
    RevokeManager* revoke = nullptr;
    AnimationManager* animations = nullptr;
    RoleData* role = nullptr;
    eng::Camera* camera = nullptr;
};

}  // namespace game_test
