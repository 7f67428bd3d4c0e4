/*
 * Tests ray casts against box colliders, then the reading of vectors and colours from JSON. A cast
 * passes over boxes whose layer is not in the mask, that are disabled, inactive or out of reach,
 * and reports the nearest one left with its node, point, normal and distance. Most boxes sit on
 * the z axis, so the expected distance is the z of the front face less that of the ray's origin.
 * Colliders are kept in a global list, which the fixture empties through Engine::Reset.
 */
#include "engine/input/Physics.h"
#include "engine/scene/Fields.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/render/Screen.h"
#include "engine/scene/Template.h"

using eng::BoxCollider;
using eng::Node;
using eng::Physics;
using eng::Ray;
using eng::RaycastHit;
using eng::Vector3;

namespace {

constexpr int kPieceLayer = 8;
// A cast takes one bit per layer, not the layer's number: passing 8 itself would pick layer 3.
constexpr int kPieceMask = 1 << kPieceLayer;  // 256

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
    }
    void TearDown() override { eng::Engine::Reset(); }

    // The position is local, so it equals the world position only without a parent or below one
    // that has no transform of its own. The box belongs to its node: once the node is destroyed
    // and a Tick has run, the returned pointer must not be used.
    static BoxCollider* MakeBox(const char* name, Vector3 pos, Vector3 size = Vector3::one(), int layer = kPieceLayer,
                                Node* parent = nullptr) {
        Node* n = Node::Create(name, parent);
        n->SetLocalPosition(pos);
        n->SetLayer(layer);
        auto* box = n->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }
};

}  // namespace

TEST_F(PhysicsTest, RayThroughTheScreenCentreHitsTheBoxInFront) {
    Node* camNode = Node::Create("Camera");
    camNode->SetPosition({0, 0, -10});
    auto* cam = camNode->AddComponent<eng::Camera>();
    cam->main = true;
    // Rays start on the near plane, here at z -10 + 0.3 = -9.7.
    cam->nearClipPlane = 0.3f;
    BoxCollider* front = MakeBox("Piece", {0, 0, 0}, {2, 2, 2});
    BoxCollider* otherLayer = MakeBox("Floor", {0, 0, -5}, {2, 2, 2}, 0);  // nearer, but on layer 0
    // Its front face is at z 1499, which is 1508.7 from the ray's start: too far for a reach of
    // 1000, within one of 2000.
    BoxCollider* beyond = MakeBox("Far", {0.0f, 0.0f, 1500.0f}, {2000, 2000, 2});

    // The pixel (360, 640) is the middle of a screen of 720 by 1280, so the ray runs along +z
    // through x 0 and y 0.
    const Ray ray = eng::Camera::Main()->ScreenPointToRay({360, 640, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, 1000.0f, kPieceMask, &hit));
    EXPECT_EQ(hit.node, front->node());
    EXPECT_EQ(hit.collider, front);
    // The box is 2 deep around z 0, so the ray meets it at z -1, on the face that looks back at
    // the camera.
    EXPECT_NEAR(hit.point.z, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 10.0f - 1.0f - 0.3f, 1e-4f);  // from the near plane
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);

    // Every layer: the nearer floor box wins.
    ASSERT_TRUE(Physics::Raycast(ray, 1000.0f, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.node, otherLayer->node());

    // The piece gone from the mask's layer: nothing within reach on layer 8.
    front->node()->SetLayer(3);
    EXPECT_FALSE(Physics::Raycast(ray, 1000.0f, kPieceMask, &hit));
    // The far box is on layer 8 but beyond 1000 units.
    EXPECT_TRUE(Physics::Raycast(ray, 2000.0f, kPieceMask, &hit));
    EXPECT_EQ(hit.node, beyond->node());
}

TEST_F(PhysicsTest, MaximumDistanceAndNearestHit) {
    BoxCollider* far = MakeBox("Far", {0, 0, 20});
    BoxCollider* near = MakeBox("Near", {0, 0, 10});  // made later, still the nearest
    const Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    // The near box is 1 deep around z 10, so its face is at 9.5. A reach of exactly 9.5 still
    // counts as a hit, 9.4 falls short, and a reach of zero or less hits nothing.
    struct Case {
        float maxDistance;
        const BoxCollider* expected;
    } cases[] = {{9.4f, nullptr}, {9.5f, near}, {100.0f, near}, {0.0f, nullptr}, {-1.0f, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxDistance);
        const bool got = Physics::Raycast(ray, c.maxDistance, Physics::kAllLayers, &hit);
        EXPECT_EQ(got, c.expected != nullptr);
        if (got) {
            EXPECT_EQ(hit.collider, c.expected);
        }
    }
    // With the nearer box inactive, the ray goes on to the one behind it.
    near->node()->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, 100.0f, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.collider, far);

    const auto all = Physics::RaycastAll(ray, 100.0f);
    ASSERT_EQ(all.size(), 1u);
    near->node()->SetActive(true);
    // Results come sorted by distance, not by age: the far box was made first but is listed
    // second.
    const auto both = Physics::RaycastAll(ray, 100.0f);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].collider, near);
    EXPECT_EQ(both[1].collider, far);
}

TEST_F(PhysicsTest, CollidersThatCannotBeHit) {
    const Ray ray({0, 0, 0}, {0, 0, 1});
    Node* parent = Node::Create("Parent");
    BoxCollider* box = MakeBox("Box", {0, 0, 5}, Vector3::one(), kPieceLayer, parent);
    // This hit comes first to show that the later misses are due to the one thing changed each
    // time. It also shows that the hit argument may be null.
    ASSERT_TRUE(Physics::Raycast(ray, 100.0f, kPieceMask, nullptr));

    parent->SetActive(false);  // an inactive ancestor
    EXPECT_FALSE(Physics::Raycast(ray, 100.0f, kPieceMask, nullptr));
    parent->SetActive(true);

    // Switches off the collider alone; its node stays active.
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ray, 100.0f, kPieceMask, nullptr));
    // Back on, so the next misses come from the rays alone. The box spans z 4.5 to 5.5 and reaches
    // 0.5 to either side of x 0.
    box->SetEnabled(true);

    // Behind the origin, and with the origin inside the box.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 10}, {0, 0, 1}), 100.0f, kPieceMask, nullptr));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 5}, {0, 0, 1}), 100.0f, kPieceMask, nullptr));
    // Beside it, and a ray with no direction.
    EXPECT_FALSE(Physics::Raycast(Ray({0.6f, 0, 0}, {0, 0, 1}), 100.0f, kPieceMask, nullptr));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 0}), 100.0f, kPieceMask, nullptr));

    box->node()->Destroy();  // destroyed: never hit, before and after it is freed
    EXPECT_FALSE(Physics::Raycast(ray, 100.0f, kPieceMask, nullptr));
    // The Tick frees the node, and its collider must leave the global list with it, or later casts
    // would read freed memory.
    eng::Engine::Tick(0.016f);
    EXPECT_FALSE(Physics::Raycast(ray, 100.0f, kPieceMask, nullptr));
    EXPECT_TRUE(BoxCollider::All().empty());
}

TEST_F(PhysicsTest, TheBoxFollowsRotationScaleAndCentre) {
    // A bar 4 wide, 1 deep, in front of the origin.
    BoxCollider* bar = MakeBox("Bar", {0, 0, 10}, {4, 1, 1});
    Node* n = bar->node();
    // At x 1.5 this ray meets the bar only while its long side, reaching 2 to either side, lies
    // across the view.
    const Ray side({1.5f, 0, 0}, {0, 0, 1});
    const Ray middle({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(side, 100.0f, kPieceMask, &hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);

    n->SetLocalEulerAngles({0, 90, 0});  // now 4 long along z, 1 wide
    EXPECT_FALSE(Physics::Raycast(side, 100.0f, kPieceMask, &hit));
    ASSERT_TRUE(Physics::Raycast(middle, 100.0f, kPieceMask, &hit));
    // Half of the length 4 now points at the origin: 10 - 2 = 8.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    // The normal is given in world space. The face hit is the bar's own +x side, which the turn
    // about y has brought round to -z.
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    n->SetLocalEulerAngles({0, 0, 0});
    n->SetLocalScale({1, 1, 3});  // 3 deep
    ASSERT_TRUE(Physics::Raycast(middle, 100.0f, kPieceMask, &hit));
    // Half of the depth 3 is 1.5, and 10 - 1.5 = 8.5.
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);

    // A centre offset inside a scaled parent moves with the parent's scale.
    Node* holder = Node::Create("Holder");
    holder->SetLocalScale({2, 2, 2});
    BoxCollider* child = MakeBox("Child", {0, 0, 0}, Vector3::one(), kPieceLayer, holder);
    child->center = {0, 0, 5};  // world z 10, half depth 1
    // The bar's face at 8.5 lies before the child's at 9 and would win the cast.
    n->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(middle, 100.0f, kPieceMask, &hit));
    EXPECT_EQ(hit.collider, child);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 9.0f, 1e-4f);
}

TEST_F(PhysicsTest, FieldsFromATemplate) {
    // The node's layer and position stand beside its list of components; each component names its
    // type and carries its own fields.
    auto tmpl = eng::Template::Parse(R"({"name": "people", "layer": 8, "position": [0, 0, 6],
        "components": [{"type": "BoxCollider", "center": [0, 0.5, 0], "size": [0.8, 1, 0.8]}]})");
    ASSERT_TRUE(tmpl.Valid());
    Node* copy = eng::Instantiate(tmpl);
    auto* box = copy->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->center.y, 0.5f);
    EXPECT_FLOAT_EQ(box->size.x, 0.8f);
    // The text must read 0.8, not the longer decimal form of the nearest float.
    EXPECT_EQ(box->Serialize()->Dump(), R"({"center":[0,0.5,0],"size":[0.8,1,0.8]})");

    RaycastHit hit;
    // The centre raises the box to y 0 to 1, so the ray runs through its middle. The face is at 6
    // - 0.4 = 5.6.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0.5f, 0}, {0, 0, 1}), 1000.0f, kPieceMask, &hit));
    EXPECT_EQ(hit.node, copy);
    EXPECT_NEAR(hit.distance, 5.6f, 1e-4f);
}

TEST(PhysicsFieldTest, VectorAndColourFields) {
    using eng::JsonValue;
    // Starts with values none of the inputs contain, so a component left unwritten would show.
    Vector3 v(9, 9, 9);
    EXPECT_TRUE(eng::fields::ReadValue(JsonValue::Parse("[1, 2, 3]"), &v));
    EXPECT_EQ(v, Vector3(1, 2, 3));
    // Keys not given become 0 rather than keeping the old value: x was 1 and is now 0.
    EXPECT_TRUE(eng::fields::ReadValue(JsonValue::Parse(R"({"y": 4})"), &v));
    EXPECT_EQ(v, Vector3(0, 4, 0));
    // A single number fills all three components.
    EXPECT_TRUE(eng::fields::ReadValue(JsonValue::Parse("1.5"), &v));
    EXPECT_EQ(v, Vector3(1.5f, 1.5f, 1.5f));
    // A refused value must leave v as it was. In the case with "x" the first number is good, yet
    // it must not be written.
    for (const char* bad : {"[1, 2]", "[1, 2, 3, 4]", "[1, \"x\", 3]", "\"1,2,3\"", "null", R"({"x": "a"})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(eng::fields::ReadValue(JsonValue::Parse(bad), &v));
        EXPECT_EQ(v, Vector3(1.5f, 1.5f, 1.5f));
    }
    EXPECT_FALSE(eng::fields::ReadValue(nullptr, &v));

    eng::Color c;
    EXPECT_TRUE(eng::fields::ReadValue(JsonValue::Parse("[1, 0.5, 0]"), &c));
    // With three numbers the alpha is 1, fully opaque; two numbers are too few for a colour.
    EXPECT_EQ(c, eng::Color(1, 0.5f, 0, 1));
    EXPECT_TRUE(eng::fields::ReadValue(JsonValue::Parse("[1, 0.5, 0, 0.25]"), &c));
    EXPECT_FLOAT_EQ(c.a, 0.25f);
    EXPECT_FALSE(eng::fields::ReadValue(JsonValue::Parse("[1, 0.5]"), &c));

    // A float of 0.3 is not exactly 0.3, so the number is written in its short form, and a whole
    // one without a decimal point.
    EXPECT_EQ(eng::fields::Number(0.3f)->Dump(), "0.3");
    EXPECT_EQ(eng::fields::Number(60.0f)->Dump(), "60");
}
