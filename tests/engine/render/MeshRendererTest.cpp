// MeshRenderer: the mesh through the transform, tinted; broken meshes are skipped.
#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

// Builds frames from a single triangle and reads the draw list back, first for placement and tint,
// then for meshes that cannot be drawn. SetUp puts the filter and the renderer on the same object,
// and the tests edit the filter's mesh directly between frames. The vertex checks rely on the list
// keeping the mesh's vertex order.
class MeshRendererTest : public RenderTest {
protected:
    MeshFilter* filter = nullptr;
    MeshRenderer* renderer = nullptr;

    void SetUp() override {
        RenderTest::SetUp();
        AddCamera(5.0f);
        GameObject* object = GameObject::Create("Shape");
        filter = object->AddComponent<MeshFilter>();
        renderer = object->AddComponent<MeshRenderer>();
        filter->mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
        filter->mesh.triangles = {0, 1, 2};
    }
};

TEST_F(MeshRendererTest, DrawsTheMeshThroughItsTransformTinted) {
    filter->mesh.colors = {Color::red(), Color::green(), Color::white()};
    renderer->material.color = Color(0.5f, 0.5f, 0.5f, 1.0f);
    renderer->transform()->SetPosition({1, 0, 0});
    renderer->transform()->SetLocalScale({2, 2, 1});
    DrawList list = Built();
    ASSERT_EQ(list.triangleCount(), 1);
    // Mesh x = 1 is doubled and moved by 1, giving 3 units right of the centre.
    EXPECT_NEAR(list.vertices()[1].position.x, 540 + 3 * 192, 1e-2f);
    EXPECT_NEAR(list.vertices()[2].position.y, 960 + 2 * 192, 1e-2f);
    // Vertex colour and material colour multiply channel by channel: red times half grey is (0.5,
    // 0, 0, 1).
    EXPECT_EQ(list.vertices()[0].color, Color(0.5f, 0, 0, 1));
    EXPECT_EQ(list.vertices()[2].color, Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(MeshRendererTest, BrokenMeshIsReportedOnceAndSkipped) {
    filter->mesh.triangles = {0, 1, 7};
    // Three frames with the same fault must add one error, not three.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(Built().triangleCount(), 0);
    EXPECT_EQ(ErrorsMentioning("triangle index 7"), 1);
    filter->mesh.triangles = {0, 1, 2};
    filter->mesh.colors = {Color::red()};
    EXPECT_EQ(Built().triangleCount(), 0);
    EXPECT_EQ(ErrorsMentioning("1 colours for 3 vertices"), 1);
    // An empty colour list is valid, unlike one of the wrong length, and the renderer recovers as
    // soon as the mesh is sound again.
    filter->mesh.colors.clear();
    EXPECT_EQ(Built().triangleCount(), 1);
}

}  // namespace
