// CHelper's device and pointer helpers: vibration, platform, the mobile log
// file, seeded random numbers and the pointer in world space.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/io/AppInfo.h"
#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/input/Input.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/render/Screen.h"
#include "engine/io/Vibration.h"
#include "framework/BindPropManager.h"
#include "framework/CHelper.h"
#include "framework/EntityManager.h"
#include "framework/RoleData.h"
#include "framework/SC.h"
#include "framework/TimerManager.h"

namespace {

namespace fs = std::filesystem;

// Exercises CHelper functions whose results depend on shared state: the platform, the vibration
// hooks, the timer clock, the pointer and the main camera. Because that state outlives a test,
// SetUp and TearDown both reset it, and each test then starts only the services it needs through
// SC. The data path points to a temporary folder of its own, where the log file is written and
// looked for.
class CHelperDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep parallel processes and the tests within one
        // process apart.
        dir = fs::temp_directory_path() /
              ("vandrel-device-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The log file is appended to, so one left from an earlier run would add lines to what the
        // test reads.
        fs::remove_all(dir);
        eng::AppInfo::SetPersistentDataPath(dir.string());
        SC::ResetForTests();
        eng::Vibration::Reset();
        eng::Scene::Reset();
        eng::Input::Reset();
        CHelper::VibrationPlugin = false;
        CHelper::VibrationCallback = nullptr;
    }
    void TearDown() override {
        CHelper::VibrationPlugin = false;
        CHelper::VibrationCallback = nullptr;
        SC::ResetForTests();
        eng::Vibration::Reset();
        eng::Scene::Reset();
        eng::Input::Reset();
        eng::AppInfo::Reset();
        fs::remove_all(dir);
    }
    // Gives the vibration tests the role data that holds the "VibrationOff" switch. The pointer
    // comes from SC, which TearDown resets, so it should not be kept beyond the test.
    RoleData* StartPlayerData() {
        SC::InitClass<BindPropManager>();
        SC::InitClass<EntityManager>();
        SC::InitClass<RoleData>();
        return SC::GetC<RoleData>();
    }
    fs::path dir;
};

TEST_F(CHelperDeviceTest, VibrationObeysTheStoredSwitch) {
    RoleData* role = StartPlayerData();
    // Nothing has been stored yet, and the device vibrates: a missing switch counts as vibration
    // on.
    CHelper::Vibration();
    EXPECT_EQ(eng::Vibration::Count(), 1);
    role->SetRoleData("VibrationOff", true);
    CHelper::Vibration();
    EXPECT_EQ(eng::Vibration::Count(), 1);
    role->SetRoleData("VibrationOff", false);
    CHelper::Vibration();
    EXPECT_EQ(eng::Vibration::Count(), 2);
}

TEST_F(CHelperDeviceTest, ThePluginCallbackReplacesTheDeviceVibration) {
    StartPlayerData();
    int calls = 0;
    CHelper::VibrationPlugin = true;
    CHelper::Vibration();  // no callback set: nothing at all
    CHelper::VibrationCallback = eng::RunAction::From([&] { ++calls; });
    CHelper::Vibration();
    EXPECT_EQ(calls, 1);
    // Covers both calls: with the plugin flag set the device stays still even while no callback is
    // there to take over.
    EXPECT_EQ(eng::Vibration::Count(), 0);
}

TEST_F(CHelperDeviceTest, PlatformAndTheMobileLogFile) {
    eng::AppInfo::SetPlatform(eng::Platform::LinuxPlayer);
    EXPECT_FALSE(CHelper::IsAndroid());
    CHelper::WriteAndroidLog("desktop");
    EXPECT_FALSE(eng::Files::Exists((dir / "error.txt").string()));

    eng::AppInfo::SetPlatform(eng::Platform::Android);
    EXPECT_TRUE(CHelper::IsAndroid());
    CHelper::WriteAndroidLog("first");
    CHelper::WriteAndroidLog("第二");
    // The second call appends, each text ends in a line break, and the desktop text from before is
    // absent.
    EXPECT_EQ(eng::Files::Read((dir / "error.txt").string()), std::string("first\n第二\n"));
}

TEST_F(CHelperDeviceTest, RandomNumbersAreRepeatableBySeedAndUseTheTimerClock) {
    for (int seed : {1, 7, 12345}) {
        int a = CHelper::RandomMeth(0, 100, seed);
        EXPECT_EQ(CHelper::RandomMeth(0, 100, seed), a);
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 100);
    }
    // An empty range returns its lower bound and does not fail.
    EXPECT_EQ(CHelper::RandomMeth(5, 5, 3), 5);

    SC::InitClass<TimerManager>();
    // The clock is cut to whole seconds before it is multiplied: 3.7 becomes 3 and then the seed
    // 30, not 37. ServerRandomMeth uses the 3 itself.
    SC::GetC<TimerManager>()->AddTime(3.7f);
    EXPECT_EQ(CHelper::RandomMeth(0, 1000), CHelper::RandomMeth(0, 1000, 30));
    EXPECT_EQ(CHelper::RandomNumBoth(0, 1000), CHelper::RandomMeth(0, 1000, 30));
    EXPECT_EQ(CHelper::ServerRandomMeth(0, 1000), CHelper::RandomMeth(0, 1000, 3));
}

TEST_F(CHelperDeviceTest, AClockOfYearsStillSeedsTheRandomNumbers) {
    SC::InitClass<TimerManager>();
    TimerCount* clock = SC::GetC<TimerManager>()->GetGroup(TimerType::NoStop);
    clock->timeNow = 3.0e8f;  // ten times its seconds is beyond the integers: the seed wraps
    // 300000000 * 10 is 3000000000, above the largest 32-bit int, 2147483647, but within the
    // unsigned range. The wrapped seed has the same bits as this unsigned number, so both must
    // give the same draw.
    eng::Random wrapped(static_cast<std::uint32_t>(3000000000u));
    EXPECT_EQ(CHelper::RandomMeth(0, 1000), wrapped.Range(0, 1000));
    EXPECT_EQ(CHelper::ServerRandomMeth(0, 1000), CHelper::RandomMeth(0, 1000, 300000000));
    // Converting floats this large straight to an integer is undefined in C++. No particular seed
    // is expected for them, only a result from 3 to 8.
    for (float t : {1.0e20f, -5.0e12f, std::numeric_limits<float>::infinity()}) {
        clock->timeNow = t;
        int n = CHelper::RandomNumBoth(3, 9);
        EXPECT_GE(n, 3) << t;
        EXPECT_LT(n, 9) << t;
    }
}

TEST_F(CHelperDeviceTest, ThePointerInWorldSpaceGoesThroughTheMainCamera) {
    EXPECT_EQ(CHelper::GetMouseWorldPos(1.0f).x, 0.0f);  // no camera: nothing to convert with

    eng::Screen::SetSize(720, 1280);
    eng::Node* holder = eng::Node::Create("Camera");
    holder->SetPosition({0, 10, -5});
    holder->SetEulerAngles({60, 0, 0});
    auto* camera = holder->AddComponent<eng::Camera>();
    eng::Camera::SetMain(camera);

    eng::Node* piece = eng::Node::Create("Piece");
    piece->SetPosition({1, 0, 2});
    // The z of a screen position is the depth in front of the camera, which the way back to world
    // space needs as well as x and y.
    eng::Vector3 screen = CHelper::GetScreenPos(piece->Position());
    EXPECT_GT(screen.z, 0.0f);
    eng::Input::InjectPointerDown(screen.x, screen.y);
    // The injected position has to be sampled before the helpers are asked; the move further down
    // is followed by its own Sample for the same reason.
    eng::Input::Sample();
    eng::Vector3 world = CHelper::GetMouseWorldPos(piece);
    EXPECT_NEAR(world.x, 1.0f, 1e-3);
    EXPECT_NEAR(world.y, 0.0f, 1e-3);
    EXPECT_NEAR(world.z, 2.0f, 1e-3);

    // Moving the pointer moves the point within the piece's depth plane.
    eng::Input::InjectPointerMove(screen.x + 100, screen.y);
    eng::Input::Sample();
    // Only the z of the argument counts here. The zeros do not pull the point to the screen's
    // corner, because x and y come from the pointer.
    eng::Vector3 moved = CHelper::MouseToWorld({0, 0, screen.z});
    EXPECT_GT(moved.x, world.x);
    EXPECT_NEAR(CHelper::GetScreenPos(moved).z, screen.z, 1e-3);
    eng::Vector3 sameDepth = CHelper::GetMouseWorldPos(piece->Position());
    EXPECT_NEAR(sameDepth.x, moved.x, 1e-4);
    // The camera's node belongs to the scene that TearDown resets, so it is withdrawn as main
    // camera first.
    eng::Camera::SetMain(nullptr);
}

}  // namespace
