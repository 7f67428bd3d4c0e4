// The main camera's holder node and its placement.
#include "framework/CameraManager.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "framework/SC.h"

namespace {

// Builds small scenes by hand, starts the camera service on them and checks which node ends up
// holding the main camera and which one later moves or turns. The tests create their nodes before
// calling Start(), because the placement is expected to be complete as soon as the service is
// initialised. The service registry and the engine are shared global state, so both are reset
// before and after each test.
class CameraPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        SC::ResetForTests();
        eng::Engine::Reset();
    }
    void TearDown() override {
        SC::ResetForTests();
        eng::Engine::Reset();
    }
    CameraManager* Start() {
        SC::InitClass<CameraManager>();
        return SC::GetC<CameraManager>();
    }
};

TEST_F(CameraPlacement, TheMainCameraGoesUnderTheHolderAtItsOrigin) {
    eng::Node* cameraNode = eng::Node::Create("Main Camera");
    cameraNode->SetPosition({4, 5, 6});
    cameraNode->AddComponent<eng::Camera>()->main = true;
    CameraManager* cameras = Start();

    eng::Node* holder = eng::Scene::Find("Camera");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(cameras->mainCameraNode.Get(), holder);
    EXPECT_EQ(cameraNode->Parent(), holder);
    // The position (4, 5, 6) set above is given up: a local offset of zero puts the camera exactly
    // where its holder is.
    EXPECT_EQ(cameraNode->LocalPosition(), eng::Vector3::zero());
}

TEST_F(CameraPlacement, AnAuthoredHolderIsUsedAndASceneWithoutCameraGetsOne) {
    eng::Node* holder = eng::Node::Create("Camera");
    CameraManager* cameras = Start();
    EXPECT_EQ(cameras->mainCameraNode.Get(), holder);
    // The test adds no camera of its own, so a main camera found here was made during Start().
    eng::Camera* main = eng::Camera::Main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->node()->Parent(), holder);
}

TEST_F(CameraPlacement, TheCameraOnTheHolderItselfStaysThere) {
    eng::Node* holder = eng::Node::Create("Camera");
    holder->AddComponent<eng::Camera>()->main = true;
    Start();
    EXPECT_EQ(holder->Parent(), nullptr);
    EXPECT_EQ(eng::Camera::Main()->node(), holder);
}

TEST_F(CameraPlacement, PositionMovesTheHolderAndRotationTurnsTheCamera) {
    eng::Node* rig = eng::Node::Create("Rig");
    // The moved and turned parent makes world and local values differ. Had (0.5, 10, -5) been
    // applied as a local position, the holder would end up somewhere else, and the checks below
    // would notice.
    rig->SetPosition({10, 0, 0});
    rig->SetEulerAngles({0, 90, 0});
    eng::Node* holder = eng::Node::Create("Camera", rig);
    eng::Node* cameraNode = eng::Node::Create("Main Camera");
    cameraNode->AddComponent<eng::Camera>()->main = true;
    CameraManager* cameras = Start();
    ASSERT_EQ(cameras->mainCameraNode.Get(), holder);

    cameras->SetMainPos({0.5f, 10, -5});
    EXPECT_TRUE(eng::Approximately(holder->Position(), eng::Vector3(0.5f, 10, -5)));
    EXPECT_TRUE(eng::Approximately(cameraNode->Position(), eng::Vector3(0.5f, 10, -5)));

    cameras->SetMainRotate(60, -10);
    // These are world rotations: under a rig turned by 90 degrees, the same angles set locally
    // would not compare equal.
    EXPECT_TRUE(eng::Approximately(cameraNode->Rotation(), eng::Quaternion::Euler(60, -10, 0)));
    EXPECT_TRUE(eng::Approximately(holder->Rotation(), eng::Quaternion::Euler(0, 90, 0)));  // untouched
    cameras->SetMainRotate(eng::Vector3(10, 20, 30));
    EXPECT_TRUE(eng::Approximately(cameraNode->Rotation(), eng::Quaternion::Euler(10, 20, 30)));
}

}  // namespace
