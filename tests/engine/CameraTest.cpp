/*
 * Checks the camera's conversions between world and screen, its rays, the choice of the main
 * camera and its template fields. A screen point holds x and y in pixels from the bottom left and,
 * as z, the depth along the view axis, so WorldToScreenPoint and ScreenToWorldPoint undo each
 * other. Several tests rely on that by going one way and back. Camera::Main is global state, which
 * the fixture clears by resetting the engine around each test.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/render/Screen.h"
#include "engine/scene/Template.h"

using eng::Camera;
using eng::Node;
using eng::Vector3;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
    }
    void TearDown() override {
        eng::Engine::Reset();
    }

    // A camera on a node at `pos` turned by `euler` degrees.
    static Camera* MakeCamera(Vector3 pos, Vector3 euler, float fov = 60.0f, bool main = true) {
        Node* n = Node::Create("Camera");
        n->SetPosition(pos);
        n->SetEulerAngles(euler);
        auto* cam = n->AddComponent<Camera>();
        cam->fieldOfView = fov;
        // Set after AddComponent has already woken the camera, so the flag has to count by its
        // present value and not by the one it had on waking.
        cam->main = main;
        return cam;
    }
};

// Compares each axis by an absolute tolerance, so callers working in pixels may need a wider one
// than callers working in world units.
void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace

TEST_F(CameraTest, WorldToScreenOfAnUnturnedCamera) {
    eng::Screen::SetSize(200, 100);  // aspect 2
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, 90.0f);  // tan(45) = 1
    // With a vertical field of view of 90 degrees, half the view's height at depth z is z, and
    // half its width is 2z. For the last case, (5, 2.5, 10), x is 100 + 5 / 20 * 100 = 125 and y
    // is 50 + 2.5 / 10 * 50 = 62.5.
    struct Case {
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {{0, 0, 5}, {100, 50, 5}},        // straight ahead: the centre
        {{10, 0, 5}, {200, 50, 5}},       // right edge: x = z * tan * aspect
        {{-10, 0, 5}, {0, 50, 5}},        // left edge
        {{0, 5, 5}, {100, 100, 5}},       // top edge: y = z * tan
        {{0, -5, 5}, {100, 0, 5}},        // bottom edge, origin bottom left
        {{5, 2.5f, 10}, {125, 62.5f, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
    }
}

TEST_F(CameraTest, DepthIsMeasuredAlongTheViewAxis) {
    // The point (3, 4, 7) is about 8.6 units away from the camera, yet its depth is 7.
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, 90.0f);
    // Off-centre points at the same plane share the depth, though further away.
    EXPECT_NEAR(cam->WorldToScreenPoint({3, 4, 7}).z, 7.0f, 1e-4f);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 7}).z, 7.0f, 1e-4f);
    // Behind the camera the depth is negative.
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -2}).z, 0.0f);
}

TEST_F(CameraTest, RoundTripsThroughATurnedAndMovedCamera) {
    // Like the board's camera: above and behind, looking down.
    Camera* cam = MakeCamera({1.5f, 9.0f, -6.0f}, {60.0f, -10.0f, 0.0f}, 40.0f);
    const Vector3 worlds[] = {{0, 0, 0}, {2.5f, 0.08f, 3.0f}, {-1, 0.5f, 1}, {4, 0, 6}, {1.5f, 0, 2}};
    for (Vector3 w : worlds) {
        SCOPED_TRACE(testing::Message() << w.x << "," << w.y << "," << w.z);
        const Vector3 s = cam->WorldToScreenPoint(w);
        // The way back needs a point in front of the camera, so this is checked before the round
        // trip is judged.
        EXPECT_GT(s.z, 0.0f);
        ExpectNear(cam->ScreenToWorldPoint(s), w);
    }
    const Vector3 screens[] = {{0, 0, 1}, {360, 640, 12}, {719, 1279, 3}, {100, 900, 20}};
    for (Vector3 s : screens) {
        SCOPED_TRACE(testing::Message() << s.x << "," << s.y << "," << s.z);
        // The tolerance is wider here because x and y are pixels: near 1279 neighbouring floats
        // are already about 0.0001 apart.
        ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s, 2e-3f);
    }
}

TEST_F(CameraTest, ThePointerAtTheDepthOfANodeLiesOnThatNodesPlane) {
    // What the pointer-to-world helper does: a node's depth, the pointer's x and y.
    Camera* cam = MakeCamera({0, 10, -8}, {50, 0, 0}, 60.0f);
    const Vector3 piece(1, 0, 2);
    const float depth = cam->WorldToScreenPoint(piece).z;
    const Vector3 moved = cam->ScreenToWorldPoint({500, 700, depth});
    // Same depth: the offset from the piece is perpendicular to the view axis.
    const Vector3 forward = cam->node()->Forward();
    // A zero dot product means that the move has no part along the view axis, so the point slid
    // within the plane of the piece.
    EXPECT_NEAR(Vector3::Dot(moved - piece, forward), 0.0f, 1e-3f);
    EXPECT_NEAR(cam->WorldToScreenPoint(moved).x, 500.0f, 1e-2f);
}

TEST_F(CameraTest, RayThroughAScreenPoint) {
    Camera* cam = MakeCamera({0, 2, -5}, {0, 90, 0});  // looking along +x
    // A near distance of 0.5 makes the start of the ray differ visibly from the camera's own
    // position.
    cam->nearClipPlane = 0.5f;
    // After a reset the screen is 720 by 1280, so (360, 640) is its centre and the ray follows the
    // view axis.
    const eng::Ray centre = cam->ScreenPointToRay({360, 640, 0});
    ExpectNear(centre.direction, {1, 0, 0});
    ExpectNear(centre.origin, {0.5f, 2, -5});  // starts on the near plane
    EXPECT_NEAR(centre.direction.Magnitude(), 1.0f, 1e-5f);

    // Any ray passes through the world points of its screen point.
    const eng::Ray r = cam->ScreenPointToRay({100, 1000, 0});
    // The depth of 30 is arbitrary: points at one screen position and different depths lie on one
    // line.
    const Vector3 far = cam->ScreenToWorldPoint({100, 1000, 30});
    const Vector3 toFar = (far - r.origin).Normalized();
    ExpectNear(toFar, r.direction, 1e-4f);
}

// The rule checked here: a live camera given to SetMain wins; otherwise it is the earlier made of
// the live cameras marked main, or null if there is none.
TEST_F(CameraTest, MainCameraRule) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* effects = MakeCamera({0, 0, 0}, {0, 0, 0}, 60.0f, false);
    EXPECT_EQ(Camera::Main(), nullptr) << "a camera not marked main is never the main camera";
    Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* second = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::Main(), first);

    // An inactive node and a disabled component each take the camera out of the choice. Switching
    // it back on gives it its old place ahead of the second one.
    first->node()->SetActive(false);
    EXPECT_EQ(Camera::Main(), second);
    first->node()->SetActive(true);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    first->SetEnabled(true);

    // An explicit choice does not need the main mark, which this camera lacks.
    Camera::SetMain(effects);
    EXPECT_EQ(Camera::Main(), effects);
    effects->node()->SetActive(false);
    EXPECT_EQ(Camera::Main(), first) << "an explicit camera that is not live gives way";
    effects->node()->SetActive(true);
    // Null drops the explicit choice, so the marked cameras decide again although the effects
    // camera is live.
    Camera::SetMain(nullptr);
    EXPECT_EQ(Camera::Main(), first);

    Camera::SetMain(second);
    // The destroyed camera must be passed over at once, while its memory is still there, and again
    // after the Tick has freed it.
    second->node()->Destroy();
    EXPECT_EQ(Camera::Main(), first);
    eng::Engine::Tick(0.016f);  // frees the destroyed camera
    EXPECT_EQ(Camera::Main(), first);
}

TEST_F(CameraTest, FieldsFromATemplate) {
    auto tmpl = eng::Template::Parse(R"({"name": "Scene", "children": [
        {"name": "Camera", "position": [0, 8, -6], "rotation": [55, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 35, "near": 0.1, "far": 200, "main": true}]}]})");
    ASSERT_TRUE(tmpl.Valid());
    Node* copy = eng::Instantiate(tmpl);
    ASSERT_NE(copy, nullptr);
    // Found through Main and not by its path, which also shows that the template's main flag was
    // read.
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->node(), copy->Find("Camera"));
    EXPECT_FLOAT_EQ(cam->fieldOfView, 35.0f);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.1f);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 200.0f);

    eng::Json fields = cam->Serialize();
    // Compared as exact text, so the order of the keys and the short form of the floats, 0.1 and
    // not 0.100000001, are part of the check.
    EXPECT_EQ(fields->Dump(), R"({"fieldOfView":35,"near":0.1,"far":200,"main":true})");
}
