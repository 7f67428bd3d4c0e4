/*
 * Checks seven built-in unit meshes and how a lit mesh becomes screen triangles. One test walks
 * the raw vertices and indices of those meshes. The other sends a box through the whole path: its
 * renderer goes into Renderer::Snapshot, and ProjectView turns one camera's view of that snapshot
 * into a triangle list. Both tests start from a reset engine holding a single camera, so
 * s.cameras[0] is the fixture's.
 */
#include "engine/render/MeshGeometry.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/scene/Node.h"
#include "engine/render/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

using namespace eng;

namespace {

class MeshGeometryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Node::Create("Camera")->AddComponent<Camera>()->node()->SetLocalPosition({0, 0, -5});
    }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(MeshGeometryTest, UnitShapesFitInTheUnitCube) {
    for (int i = 0; i < 7; ++i) {
        const Mesh& m = UnitMesh(MeshShape(i));
        SCOPED_TRACE(MeshShapeName(MeshShape(i)));
        ASSERT_FALSE(m.indices.empty());
        EXPECT_EQ(m.indices.size() % 3, 0u);
        for (const MeshVertex& v : m.vertices) {
            EXPECT_LE(std::abs(v.position.x), 0.5f + 1e-5f);
            EXPECT_LE(std::abs(v.position.y), 0.5f + 1e-5f);
            EXPECT_LE(std::abs(v.position.z), 0.5f + 1e-5f);
            EXPECT_NEAR(v.normal.Magnitude(), 1.0f, 1e-4);
        }
        for (std::uint16_t idx : m.indices) EXPECT_LT(idx, m.vertices.size());
    }
}

TEST_F(MeshGeometryTest, ABoxSeenFromTheFrontIsItsLitFrontFace) {
    Node* box = Node::Create("Box");
    auto* mr = box->AddComponent<MeshRenderer>();
    mr->color = Color(1, 1, 1, 0.5f);
    // The front face's normal points to -z, straight against this light, so the face shows its
    // full colour; the 0.5 ambient must not push it past that.
    Renderer::Light().direction = Vector3(0, 0, 1);  // shining the way the camera looks
    Renderer::Light().ambient = 0.5f;
    const RenderSnapshot& s = Renderer::Snapshot();
    std::vector<ScreenTriangle> tris;
    ProjectView(s, s.cameras[0], tris);
    ASSERT_EQ(tris.size(), 2u);  // only the face towards the camera
    for (const ScreenTriangle& t : tris) {
        for (const ScreenVertex& v : t.v) {
            EXPECT_NEAR(v.position.x, 360, 200);
            EXPECT_NEAR(v.position.y, 640, 200);
            EXPECT_EQ(v.color, Color(1, 1, 1, 0.5f));  // lit full on, alpha kept
        }
    }
    // Turned to show its top as well: four triangles, far first.
    box->SetLocalEulerAngles({30, 0, 0});
    Renderer::Light().direction = Vector3(0, 0, 1);
    const RenderSnapshot& s2 = Renderer::Snapshot();
    // tris still holds the two triangles of the first call. Expecting 4 and not 6 shows that
    // ProjectView replaces the list's contents instead of adding to them.
    ProjectView(s2, s2.cameras[0], tris);
    EXPECT_EQ(tris.size(), 4u);
    for (std::size_t i = 1; i < tris.size(); ++i) EXPECT_GE(tris[i - 1].depth, tris[i].depth);
}

}  // namespace
