#pragma once
// The whole game over the packed data: the start scene is loaded and frames
// are stepped until the start screen stands. Tests then press buttons and
// swipe at screen points through the engine's input, exactly as a player's
// finger would, and step the frame clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/ControlManager.h"
#include "engine/io/AppInfo.h"
#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/PlatformScene.h"
#include "framework/RoleData.h"
#include "framework/SC.h"
#include "screens/GUIManager.h"
#include "tests/framework/StartupFixture.h"

class ScreenFixture : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // A copy of the packed data per test program, so a test may replace a
    // level file without touching the build.
    static void SetUpTestSuite() {
        if (!sData.empty()) return;
        std::string packed = VANDREL_BINARY_DIR "/data";
        sData = (std::filesystem::temp_directory_path() / ("vandrel-screens-" + std::to_string(getpid()))).string();
        std::filesystem::remove_all(sData);
        std::filesystem::copy(packed, sData, std::filesystem::copy_options::recursive);
        std::atexit([] { std::filesystem::remove_all(sData); });
    }

    static void ResetAll() {
        StartupFixture::ResetAll();
        eng::Input::Reset();
        eng::UI::Reset();
    }

    static void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) eng::Engine::Tick(dt);
    }
    // Steps whole frames until `seconds` have passed.
    static void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

protected:
    void SetUp() override {
        ResetAll();
        char pattern[] = "/tmp/vandrel-save-XXXXXX";
        char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        persistent = made;
        StartProgram();
    }

    void TearDown() override {
        ResetAll();
        eng::Screen::SetSize(720, 1280);
        std::filesystem::remove_all(persistent);
        // A level a test replaced goes back to the shipped one.
        for (const std::string& level : replacedLevels)
            std::filesystem::copy_file(VANDREL_BINARY_DIR "/data/" + level, sData + "/" + level,
                                       std::filesystem::copy_options::overwrite_existing);
    }

    // Loads the start scene over the data and runs frames until the start
    // screen has been made (or a few seconds have passed).
    void StartProgram() {
        eng::AppInfo::SetPlatform(eng::Platform::LinuxPlayer);
        eng::AppInfo::SetStreamingAssetsPath(sData);
        eng::AppInfo::SetPersistentDataPath(persistent);
        eng::Screen::SetSize(screenWidth, screenHeight);
        std::string error;
        auto roots = PlatformScene::LoadFile(sData + "/" + PlatformScene::kStartScene, &error);
        ASSERT_FALSE(roots.empty()) << error;
        for (int i = 0; i < 300 && !Gui()->GUIIsShow("StartGUI"); ++i) Step();
        ASSERT_TRUE(Gui()->GUIIsShow("StartGUI")) << ::testing::PrintToString(log.Texts());
    }

    // Ends the program and starts it again over the same save folder.
    void RestartProgram() {
        ResetAll();
        StartProgram();
    }

    // Replaces level file `number` (from 1) for this test.
    void ReplaceLevel(int number, const std::string& text) {
        std::string level = "Resources/Levels/" + std::to_string(number) + ".txt";
        ASSERT_TRUE(std::filesystem::exists(sData + "/" + level)) << level;
        replacedLevels.push_back(level);
        ASSERT_TRUE(eng::Files::Write(sData + "/" + level, text));
    }

    // Steps until the screen of short name `screen` is made and shown (a
    // first show waits for its template), at most `seconds`; true when it is.
    static bool WaitFor(const std::string& screen, float seconds = 1.0f) {
        for (int i = 0; i < seconds * 60 && !Gui()->GUIIsShow(screen); ++i) Step();
        return Gui()->GUIIsShow(screen);
    }

    static GUIManager* Gui() { return SC::GetC<GUIManager>(); }
    static RoleData* Role() { return SC::GetC<RoleData>(); }

    // The node at `path` in the screen of short name `screen`; null when absent.
    static eng::Node* At(const std::string& screen, const std::string& path) {
        eng::NodeRef node = Gui() ? Gui()->GetNode(screen) : eng::NodeRef();
        return node ? node->Find(path) : nullptr;
    }
    static std::string TextAt(const std::string& screen, const std::string& path) {
        eng::Node* node = At(screen, path);
        auto* text = node ? node->GetComponent<eng::Text>() : nullptr;
        return text ? text->text : "<no text at " + screen + "/" + path + ">";
    }
    static bool Shown(const std::string& screen, const std::string& path) {
        eng::Node* node = At(screen, path);
        return node && node->ActiveInHierarchy();
    }

    // The centre of a widget in screen pixels.
    static eng::Vector2 PointOf(eng::Node* node) {
        auto* rect = node ? node->GetComponent<eng::RectTransform>() : nullptr;
        return rect ? rect->ScreenRect().center() : eng::Vector2{-1, -1};
    }
    // A tap on the widget at `path` of a screen: press and release over it,
    // then a frame for the click to run.
    void Click(const std::string& screen, const std::string& path) {
        eng::Node* node = At(screen, path);
        ASSERT_NE(node, nullptr) << screen << "/" << path;
        Tap(PointOf(node));
    }
    static void Tap(eng::Vector2 p) {
        eng::Input::InjectPointerDown(p.x, p.y);
        Step();
        eng::Input::InjectPointerUp(p.x, p.y);
        Step();
    }
    // A finger laid on `from`, moved to `to` over a few frames, then lifted.
    static void Swipe(eng::Vector2 from, eng::Vector2 to) {
        eng::Input::InjectPointerDown(from.x, from.y);
        Step();
        for (int i = 1; i <= 4; ++i) {
            float t = i / 4.0f;
            eng::Input::InjectPointerMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            Step();
        }
        eng::Input::InjectPointerUp(to.x, to.y);
        Step();
    }
    // Frames until a move's locks are off (at most 5 s), then one more.
    static void Settle() {
        for (int i = 0; i < 300 && SC::Btn_Interactable; ++i) Step();
        Step();
    }
    // Where a world point is on the screen, through the main camera.
    static eng::Vector2 ScreenOf(eng::Vector3 world) {
        eng::Camera* camera = eng::Camera::Main();
        if (!camera) return {-1, -1};
        eng::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    eng::LogCapture log;
    // The screen start-up sees, in pixels.
    int screenWidth = 720;
    int screenHeight = 1280;
    std::string persistent;
    std::vector<std::string> replacedLevels;
    static inline std::string sData;
};
