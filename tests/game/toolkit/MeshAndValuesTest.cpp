// PolygonToMesh (triangles, texture coordinates, the outline), ColorBlinking's gradients and
// FrequencyArray's weighted picks.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Random.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/toolkit/ColorBlinking.h"
#include "game/toolkit/FrequencyArray.h"
#include "game/toolkit/PolygonToMesh.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {
// Checks three helpers that turn plain data into values to draw or pick. The mesh builder reads
// the polygon collider when its object becomes active and then fills a mesh filter, a renderer
// and, if there is one, a line renderer. The blinking colours and the weighted array need no
// scene: one blends neighbouring colours by a position from 0 to 1, the other looks up a number
// among running sums of weights.
class PolygonToMeshTest : public PhysicsTest {
protected:
    // An inactive square shape, so that settings apply before the mesh is built.
    GameObject* Square() {
        GameObject* go = GameObject::Create("Shape");
        go->SetActive(false);
        go->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        return go;
    }
};

TEST_F(PolygonToMeshTest, SquareGivesTwoTrianglesWithScaledUvsAndAnOutline) {
    GameObject* go = Square();
    go->AddComponent<LineRenderer>();
    auto* shape = go->AddComponent<PolygonToMesh>();
    // Set while the object is inactive, because the renderer receives the material when the mesh
    // is built.
    shape->material.color = Color::blue();
    go->SetActive(true);

    const Mesh& mesh = go->GetComponent<MeshFilter>()->mesh;
    EXPECT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.triangles.size(), 6u);
    // Texture coordinates are the vertex positions times UvScale, which is 0.76 by default, so the
    // corner (1, 1) maps to (0.76, 0.76).
    const std::vector<Vector2> uvs = {{0, 0}, {0.76f, 0}, {0.76f, 0.76f}, {0, 0.76f}};
    ASSERT_EQ(mesh.uv.size(), 4u);
    for (size_t i = 0; i < uvs.size(); ++i)
        EXPECT_VEC_NEAR(mesh.uv[i], uvs[i], 1e-5f);
    EXPECT_EQ(go->GetComponent<MeshRenderer>()->material.color, Color::blue());
    const auto* line = go->GetComponent<LineRenderer>();
    ASSERT_EQ(line->positionCount(), 4);
    EXPECT_EQ(line->GetPosition(2), Vector3(1, 1, 0));
}

struct ScaleCase {
    std::vector<float> textureScale;
    float expected;
};

class TextureScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TextureScaleTest, DividesByEachEntryDownToTheFloor) {
    PolygonToMesh shape;
    shape.textureScale = GetParam().textureScale;
    EXPECT_NEAR(shape.UvScale(), GetParam().expected, 1e-6f);
}

// The scale starts at 1 and is divided by the entries in turn: {2, 5} gives 1 / 2 / 5 = 0.1. The
// result is held at 0.001 or above, so 10000 gives the same as 1000. An empty list leaves 1.
INSTANTIATE_TEST_SUITE_P(Entries, TextureScaleTest,
                         ::testing::Values(ScaleCase{{1.3157895f}, 0.76f}, ScaleCase{{2, 5}, 0.1f},
                                           ScaleCase{{1000}, 0.001f}, ScaleCase{{10000}, 0.001f},
                                           ScaleCase{{}, 1.0f}));

TEST_F(PolygonToMeshTest, MissingColliderAndBadOutlineAreReported) {
    GameObject::Create("Bare")->AddComponent<PolygonToMesh>();
    EXPECT_TRUE(LoggedError("PolygonToMesh on 'Bare' has no PolygonCollider2D"));
    GameObject* go = Square();
    // In this order the edges from (0, 0) to (1, 1) and from (1, 0) to (0, 1) cross in the middle,
    // so the outline can't be cut into triangles.
    go->GetComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    go->AddComponent<PolygonToMesh>();
    go->SetActive(true);
    EXPECT_TRUE(LoggedError("PolygonToMesh on 'Shape'"));
    // A failed build stops before it adds the drawing components, leaving no empty mesh behind.
    EXPECT_EQ(go->GetComponent<MeshFilter>(), nullptr);
}

void ExpectColor(Color got, Color expected) {
    EXPECT_NEAR(got.r, expected.r, 1e-5f);
    EXPECT_NEAR(got.g, expected.g, 1e-5f);
    EXPECT_NEAR(got.b, expected.b, 1e-5f);
    EXPECT_NEAR(got.a, expected.a, 1e-5f);
}

TEST(ColorBlinkingTest, GetColorRunsFirstToLastGetColorLoopWrapsBack) {
    ColorBlinking blink;
    blink.Colors = {Color::red(), Color::blue()};
    const Color purple(0.5f, 0, 0.5f, 1);
    ExpectColor(blink.GetColor(0.0f), Color::red());
    ExpectColor(blink.GetColor(0.5f), purple);
    ExpectColor(blink.GetColor(1.0f), Color::blue());
    // The loop has one more span than GetColor, from the last colour back to the first. With two
    // colours each span takes half the range: 0.25 is halfway to blue and 0.75 halfway back to
    // red. Positions outside 0 to 1 wrap, so 1.25 reads as 0.25.
    ExpectColor(blink.GetColorLoop(0.25f), purple);
    ExpectColor(blink.GetColorLoop(0.75f), purple);
    ExpectColor(blink.GetColorLoop(-0.5f), Color::blue());  // as at 0.5: it repeats
    ExpectColor(blink.GetColorLoop(1.25f), purple);
}

TEST(ColorBlinkingTest, OneColourAlwaysAndNoColourIsReported) {
    ColorBlinking blink;
    blink.Colors = {Color::green()};
    ExpectColor(blink.GetColor(0.3f), Color::green());
    ExpectColor(blink.GetColorLoop(0.7f), Color::green());
    blink.Colors.clear();
    Debug::Clear();
    ExpectColor(blink.GetColor(0.5f), Color::white());
    EXPECT_EQ(Debug::errors().size(), 1u);
}

TEST(FrequencyArrayTest, PicksByWeight) {
    FrequencyArray<char> picks({{1.0f, 'a'}, {3.0f, 'b'}});
    // Running sums of the weights, starting at zero. The value 'b' owns the stretch from 1 to 4,
    // three quarters of the total.
    EXPECT_EQ(picks.FrequencyPosition, (std::vector<float>{0, 1, 4}));
    // A fixed seed makes the draws, and so the result, the same in each run.
    Random::InitState(7);
    int b = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i)
        b += picks.GetRandomValue() == 'b';
    // The standard deviation of the share over 4000 draws is about 0.007, so 0.03 leaves room for
    // more than four of them.
    EXPECT_NEAR(static_cast<double>(b) / draws, 0.75, 0.03);
}

TEST(FrequencyArrayTest, BoundariesPickTheEarlierAndAllZeroPicksTheFirst) {
    FrequencyArray<int> picks({{1.0f, 10}, {0.0f, 20}, {2.0f, 30}});
    // The sums are 0, 1, 1, 3. A position on a boundary belongs to the entry that ends there, so 1
    // gives 10. The value 20 has a stretch of no length and is passed over.
    EXPECT_EQ(picks.ValueAt(1.0f), 10);
    EXPECT_EQ(picks.ValueAt(1.5f), 30);
    EXPECT_EQ(picks.ValueAt(3.0f), 30);
    FrequencyArray<int> zeros({{0.0f, 1}, {0.0f, 2}});
    EXPECT_EQ(zeros.GetRandomValue(), 1);
    // With nothing to pick from, the result is a default value, zero for int.
    EXPECT_EQ(FrequencyArray<int>({}).GetRandomValue(), 0);
}
}  // namespace
