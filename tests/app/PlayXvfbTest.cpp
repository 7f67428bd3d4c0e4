// The game in a real window under a virtual X display, played with the
// mouse: X input events (the XTEST extension) go to the window's own X
// connection, SDL reads them as it reads a player's, and the host turns
// them into the engine's input. Nothing here calls the engine's input
// layer. The clock is stepped frame by frame.
//
// Run by CTest under xvfb-run (tests/CMakeLists.txt). With
// VANDREL_SCREENSHOT_DIR set, the start screen, the level in play and the
// level-complete screen are written there as PNG files (the README's).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "app/player/Host.h"
#include "app/session/PointerCommands.h"
#include "board/ControlManager.h"
#include "engine/io/AppInfo.h"
#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/input/Input.h"
#include "engine/input/Physics.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/UI.h"
#include "game/PlatformScene.h"
#include "framework/RoleData.h"
#include "framework/SC.h"
#include "puzzle/MapManager.h"
#include "puzzle/Square.h"
#include "screens/GUIManager.h"

// Last: Xlib's macros (None, Bool, Status...) would clash with the engine's names.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The mouse of the X display the window is on.
class XMouse {
public:
    bool Attach(SDL_Window* window) {
        window_ = window;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
        display_ = info.info.x11.display;
        xwindow_ = info.info.x11.window;
        int event, error, major, minor;
        return XTestQueryExtension(display_, &event, &error, &major, &minor);
    }
    // Moves the pointer to an engine point (drawable pixels from the bottom left).
    void MoveTo(eng::Vector2 p) {
        eng::sdl::PointerSpace s = eng::sdl::PointerSpace::Of(window_);
        int wx = int(std::lround(p.x * float(s.windowWidth) / float(s.drawableWidth)));
        int wy = int(
            std::lround((float(s.drawableHeight) - p.y) * float(s.windowHeight) / float(s.drawableHeight)));
        int rx = 0, ry = 0;
        ::Window child;
        XTranslateCoordinates(display_, xwindow_, DefaultRootWindow(display_), wx, wy, &rx, &ry, &child);
        XTestFakeMotionEvent(display_, -1, rx, ry, CurrentTime);
        XSync(display_, False);  // the events are in the window's queue now
    }
    void Button(bool down) {
        XTestFakeButtonEvent(display_, 1, down ? True : False, CurrentTime);
        XSync(display_, False);
    }

private:
    SDL_Window* window_ = nullptr;
    Display* display_ = nullptr;
    ::Window xwindow_ = 0;
};

class PlayXvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::getenv("DISPLAY")) << "run under xvfb-run (CTest does)";
        // A fresh program: scene, services, folders, input, interface.
        eng::Engine::Reset();
        SC::ResetForTests();
        ControlManager::stop = true;
        eng::Random::InitState(7);
        eng::AppInfo::SetStreamingAssetsPath(std::string(VANDREL_BINARY_DIR) + "/data");
        persistent = std::filesystem::temp_directory_path() / ("vandrel-xvfb-" + std::to_string(::getpid()));
        std::filesystem::remove_all(persistent);
        eng::AppInfo::SetPersistentDataPath(persistent.string());
        HostOptions options;  // a real window, sized to fit the display
        options.audio = false;
        std::string error;
        ASSERT_TRUE(host.Open(options, &error)) << error;
        ASSERT_FALSE(host.Window()->Headless());
        ASSERT_TRUE(mouse.Attach(host.Window()->Window())) << "no X11 window with the XTEST extension";
        auto roots = PlatformScene::LoadFile(
            eng::Files::Join(eng::AppInfo::StreamingAssetsPath(), PlatformScene::kStartScene), &error);
        ASSERT_FALSE(roots.empty()) << error;
    }
    void TearDown() override {
        host.Close();
        std::filesystem::remove_all(persistent);
    }
    // Frames until the condition holds; false after `seconds`.
    bool Until(const std::function<bool()>& condition, float seconds) {
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            if (condition()) return true;
            if (!host.Step(kFrame)) return false;
        }
        return condition();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Step(kFrame);
    }
    static bool Shown(const char* screen) {
        auto* gui = SC::GetC<GUIManager>();
        return gui && gui->IsGUIShow(screen);
    }
    static eng::Json Stored(const char* key) {
        auto* role = SC::GetC<RoleData>();
        return role ? role->GetRoleData(key) : nullptr;
    }
    void ClickNode(const std::string& path) {
        eng::Vector2 p;
        std::string why = session::ClickPoint(path, &p);
        ASSERT_EQ(why, "");
        mouse.MoveTo(p);
        mouse.Button(true);
        Frames(1);
        mouse.Button(false);
        Frames(1);
    }
    // Presses on the piece at a cell and drags the mouse `cells` cells
    // along (dc, dr) over a few frames, holds it a few frames (a block
    // catches up with the finger), then releases.
    void DragPiece(int col, int row, int dc, int dr, float cells) {
        auto* map = SC::GetC<MapManager>();
        eng::Camera* camera = eng::Camera::Main();
        ASSERT_TRUE(map && camera);
        SquarePtr cell = map->GetData(col, row);
        ASSERT_TRUE(cell);
        eng::Node* piece = cell->obsItem.Get();
        ASSERT_TRUE(piece);
        eng::Node* space = piece->Parent();
        auto world = [&](int c, int r) { return space->TransformPoint(map->GetPosByCR(c, r)); };
        auto* box = piece->GetComponent<eng::BoxCollider>();
        eng::Vector3 aim = box ? piece->TransformPoint(box->center) : piece->Position();
        eng::Vector3 step = world(col + dc, row + dr) - world(col, row);
        eng::Vector3 from = camera->WorldToScreenPoint(aim);
        eng::Vector3 to = camera->WorldToScreenPoint(aim + step * cells);
        mouse.MoveTo({from.x, from.y});
        Frames(1);
        mouse.Button(true);
        Frames(1);
        const int steps = std::max(4, int(std::ceil(cells * 4)));
        for (int i = 1; i <= steps; ++i) {
            float t = float(i) / float(steps);
            mouse.MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            Frames(1);
        }
        Frames(3);
        mouse.Button(false);
        Frames(1);
    }
    static std::int64_t Temp(const char* key) {
        auto* role = SC::GetC<RoleData>();
        eng::Json v = role ? role->GetRoleTempData(key) : nullptr;
        return v && v->IsNumber() ? v->AsInt() : 0;
    }
    // Plays a level's stored solution with the mouse: a person is swiped
    // towards its target, a friend block dragged there by its anchor.
    void PlayStoredSolution(int level) {
        auto text = eng::Files::Read(std::string(VANDREL_SOURCE_DIR) + "/data/Resources/Levels/" +
                                     std::to_string(level) + ".txt");
        ASSERT_TRUE(text);
        std::istringstream lines(*text);
        std::string line;
        int made = 0;
        while (std::getline(lines, line)) {
            if (line.rfind("Step", 0) != 0) continue;
            int n = 0, c = 0, r = 0, tc = 0, tr = 0;
            ASSERT_EQ(std::sscanf(line.c_str(), "Step%d-%d-%d-%d-%d", &n, &c, &r, &tc, &tr), 5) << line;
            ASSERT_TRUE(Until([] { return !ControlManager::stop; }, 5)) << "the board never took touches";
            SquarePtr cell = SC::GetC<MapManager>()->GetData(c, r);
            ASSERT_TRUE(cell) << line;
            // The board's pieces come from their pools over a few frames.
            ASSERT_TRUE(Until([&] { return bool(cell->obsItem); }, 5)) << "no piece at " << line;
            bool person = cell->obstacle == ObsType::PEOPLE;
            int dc = (tc > c) - (tc < c), dr = (tr > r) - (tr < r);
            float cells = person ? 0.6f : float(std::abs(tc - c) + std::abs(tr - r));
            DragPiece(c, r, dc, dr, cells);
            ++made;
            ASSERT_TRUE(Until([&] { return Temp("MoveStep") >= made || Shown("GameOverGUI"); }, 5))
                << "level " << level << ": the move " << line << " was not made";
        }
    }
    void Screenshot(const char* name) {
        const char* dir = std::getenv("VANDREL_SCREENSHOT_DIR");
        if (!dir || !*dir) return;
        std::string error;
        EXPECT_TRUE(host.WritePng(eng::Files::Join(dir, name), &error)) << error;
    }

    Host host;
    XMouse mouse;
    std::filesystem::path persistent;
};

}  // namespace

TEST_F(PlayXvfbTest, TheFirstLevelIsWonWithTheMouse) {
    ASSERT_TRUE(Until([] { return Shown("StartGUI"); }, 10)) << "the start screen never showed";
    Frames(60);  // let it settle
    Screenshot("start-screen.png");
    ClickNode("Canvas/GUIParent/VandrelStartGUI/Btn/StartBtn");
    ASSERT_TRUE(Until([] { return Shown("GameGUI"); }, 5)) << "the game screen never showed";
    Frames(60);
    Screenshot("level-in-play.png");
    EXPECT_TRUE(Stored("Level") == nullptr);  // still on the first level

    // Level 1: the person at (1, 0) jumps up over the obstacle onto the home.
    DragPiece(1, 0, 0, 1, 0.6f);
    ASSERT_TRUE(Until([] { return Shown("GameOverGUI"); }, 6)) << "the level was not won";
    eng::Json level = Stored("Level");
    ASSERT_TRUE(level && level->IsNumber());
    EXPECT_EQ(level->AsInt(), 1);
    Frames(60);
    Screenshot("level-complete.png");

    // Collecting the reward leads on to level 2.
    ClickNode("Canvas/GUIParent/VandrelGameOverGUI/Btn/NextBtn");
    ASSERT_TRUE(Until([] { return Shown("GameGUI") && !Shown("GameOverGUI"); }, 6));
    eng::Json gold = Stored("Gold");
    ASSERT_TRUE(gold && gold->IsNumber());
    EXPECT_GT(gold->AsInt(), 0);
}

TEST_F(PlayXvfbTest, APressOnNoButtonReachesTheEngineAndChangesNoScreen) {
    ASSERT_TRUE(Until([] { return Shown("StartGUI"); }, 10));
    Frames(30);
    // An empty part of the start screen: no screen changes.
    mouse.MoveTo({20, 20});
    mouse.Button(true);
    Frames(1);
    EXPECT_TRUE(eng::Input::PointerHeld());  // the press reached the engine
    mouse.Button(false);
    Frames(5);
    EXPECT_FALSE(eng::Input::PointerHeld());
    EXPECT_TRUE(Shown("StartGUI"));
    EXPECT_FALSE(Shown("GameGUI"));
}

TEST_F(PlayXvfbTest, TheTeachingLevelsUpToTheFirstFriendBlockAreWonWithTheMouse) {
    ASSERT_TRUE(Until([] { return Shown("StartGUI"); }, 10));
    ClickNode("Canvas/GUIParent/VandrelStartGUI/Btn/StartBtn");
    ASSERT_TRUE(Until([] { return Shown("GameGUI"); }, 5));
    // Level 4 slides a friend block by a drag before the jump it makes possible.
    for (int level = 1; level <= 4; ++level) {
        PlayStoredSolution(level);
        ASSERT_TRUE(Until([] { return Shown("GameOverGUI"); }, 6)) << "level " << level << " was not won";
        eng::Json stored = Stored("Level");
        ASSERT_TRUE(stored && stored->IsNumber());
        EXPECT_EQ(stored->AsInt(), level);
        Frames(30);
        ClickNode("Canvas/GUIParent/VandrelGameOverGUI/Btn/NextBtn");
        ASSERT_TRUE(Until([] { return Shown("GameGUI") && !Shown("GameOverGUI"); }, 6));
    }
}

TEST_F(PlayXvfbTest, AfterAResizeTheScreenFollowsAndClicksStillLandOnTheirButtons) {
    ASSERT_TRUE(Until([] { return Shown("StartGUI"); }, 10));
    SDL_SetWindowSize(host.Window()->Window(), 540, 1170);
    ASSERT_TRUE(Until([] { return eng::Screen::width == 540 && eng::Screen::height == 1170; }, 2))
        << "the screen is " << eng::Screen::width << " x " << eng::Screen::height;
    Frames(30);
    ClickNode("Canvas/GUIParent/VandrelStartGUI/Btn/StartBtn");
    ASSERT_TRUE(Until([] { return Shown("GameGUI"); }, 5)) << "the click after the resize missed the button";
}
