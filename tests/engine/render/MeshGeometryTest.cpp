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
    ProjectView(s2, s2.cameras[0], tris);
    EXPECT_EQ(tris.size(), 4u);
    for (std::size_t i = 1; i < tris.size(); ++i) EXPECT_GE(tris[i - 1].depth, tris[i].depth);
}

TEST_F(MeshGeometryTest, AnItemLyingOnAnotherIsDrawnWhollyAfterIt) {
    // A long block seen from above at the board's angle, an arrow mark lying
    // just on its top and a see-through copy of it one cell along: with the
    // triangles of all items sorted together the block's top would cut
    // through the mark and the two boxes would draw in shards.
    Node* eye = eng::Camera::All().empty() ? nullptr : eng::Camera::All().front()->node();
    ASSERT_NE(eye, nullptr);
    eye->SetPosition({0, 6, -3.5f});
    eye->SetEulerAngles({60, 0, 0});
    Node* block = Node::Create("Block");
    auto* shape = block->AddComponent<MeshRenderer>();
    shape->shape = MeshShape::RoundedBox;
    shape->size = {0.9f, 0.75f, 1.9f};
    shape->center = {0, 0.375f, 0.5f};
    shape->roundness = 0.2f;
    Node* mark = Node::Create("Mark", block);
    mark->SetLocalPosition({0, 0.8f, 0.5f});
    mark->SetLocalEulerAngles({90, 0, 0});
    auto* sprite = mark->AddComponent<SpriteRenderer>();
    sprite->drawWithoutSprite = true;
    sprite->size = {0.8f, 0.8f};
    Node* ghost = Node::Create("Ghost");
    ghost->SetPosition({0, 0, 1});
    auto* see = ghost->AddComponent<MeshRenderer>();
    see->shape = MeshShape::RoundedBox;
    see->size = {0.94f, 0.8f, 1.94f};
    see->center = {0, 0.4f, 0.5f};
    see->color = Color(1, 0.9f, 0.3f, 0.45f);
    const RenderSnapshot& s = Renderer::Snapshot();
    std::vector<ScreenTriangle> tris;
    ProjectView(s, s.cameras[0], tris);
    ASSERT_GT(tris.size(), 10u);
    // Each item's triangles form one run, and the mark's run follows the block's.
    std::vector<std::uint32_t> runs;
    for (const ScreenTriangle& t : tris)
        if (runs.empty() || runs.back() != t.item) runs.push_back(t.item);
    EXPECT_EQ(runs.size(), 3u);
    auto runOf = [&](const Node* n) {
        for (std::size_t r = 0; r < runs.size(); ++r)
            if (s.world[runs[r]].node == n) return int(r);
        return -1;
    };
    EXPECT_LT(runOf(block), runOf(mark));
    EXPECT_GE(runOf(ghost), 0);
}

}  // namespace

TEST(RoundedBoxMeshTest, BuiltOnceForEachSizeAndTheSameAsABuiltOne) {
    using namespace eng;
    struct Case {
        Vector3 size;
        float radius;
    };
    const Case cases[] = {{{1, 1, 1}, 0.2f}, {{2, 0.5f, 1}, 0.1f}, {{1, 1, 1}, 0.0f}};
    for (const Case& c : cases) {
        const Mesh& cached = RoundedBoxMesh(c.size, c.radius);
        Mesh built;
        BuildRoundedBox(c.size, c.radius, built);
        ASSERT_EQ(cached.vertices.size(), built.vertices.size());
        EXPECT_EQ(cached.indices, built.indices);
        for (std::size_t i = 0; i < built.vertices.size(); ++i) {
            EXPECT_EQ(cached.vertices[i].position, built.vertices[i].position);
            EXPECT_EQ(cached.vertices[i].normal, built.vertices[i].normal);
        }
        EXPECT_EQ(&RoundedBoxMesh(c.size, c.radius), &cached);  // kept, not built again
    }
    EXPECT_NE(&RoundedBoxMesh({1, 1, 1}, 0.2f), &RoundedBoxMesh({1, 1, 1}, 0.0f));
    // Many sizes (a box stretched by a tween) keep the cache bounded and right.
    for (int i = 1; i <= 600; ++i) {
        const Mesh& m = RoundedBoxMesh({float(i), 1, 1}, 0.1f);
        EXPECT_FALSE(m.vertices.empty());
    }
    Mesh built;
    BuildRoundedBox({7, 1, 1}, 0.1f, built);
    EXPECT_EQ(RoundedBoxMesh({7, 1, 1}, 0.1f).vertices.size(), built.vertices.size());
}
