// SpriteLibrary: the shipped sprites, load errors, gradients, size buckets and a library
// loaded again.
#include <gtest/gtest.h>

#include "engine/render/SpriteLibrary.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

// Loads sprite libraries from JSON or uses the shipped one, then inspects the meshes that
// SpriteLibrary::Get returns for a name and a pixel size. Mesh positions are fractions of the
// drawn box, with a colour for each position, while the pixel size decides how finely curves are
// cut. The library is shared static state: a LoadJson replaces what later calls to Has and Get
// find, so each test loads its library before asking for meshes.
class SpriteLibraryTest : public RenderTest {};

TEST_F(SpriteLibraryTest, ShippedSpritesLoadAndStayInTheirBox) {
    for (const char* name : {"Square", "RoundedRect", "Circle", "Capsule", "Triangle", "Panel",
                             "Button", "Star", "Heart"}) {
        EXPECT_TRUE(SpriteLibrary::Has(name)) << name;
    }
    for (const std::string& name : SpriteLibrary::Names()) {
        const SpriteMesh& mesh = SpriteLibrary::Get(name, {240, 160});
        EXPECT_GT(mesh.indices.size(), 0u) << name;
        // The margin of 0.05 is 12 pixels at width 240 and 8 at height 160, room for the soft
        // fringe outside the shape.
        for (Vector2 p : mesh.positions) {
            EXPECT_TRUE(p.x > -0.05f && p.x < 1.05f && p.y > -0.05f && p.y < 1.05f) << name;
        }
    }
    EXPECT_TRUE(Debug::errors().empty());
}

TEST_F(SpriteLibraryTest, BadShapesAreReportedWithTheSpriteAndTheGoodOnesKept) {
    // One bad sprite is enough for a false result, even though the good one is kept. A polygon of
    // two points and a misspelt key are refused just like an unknown shape.
    EXPECT_FALSE(SpriteLibrary::LoadJson(R"({"sprites": {
        "Good": [{"shape": "Ellipse"}],
        "Blob": [{"shape": "Blob"}],
        "Line": [{"shape": "Polygon", "points": [[0, 0], [1, 1]]}],
        "Typo": [{"shape": "Rect", "colour": "#FF0000"}]}})",
                                         "test library"));
    EXPECT_TRUE(SpriteLibrary::Has("Good"));
    for (const char* bad : {"Blob", "Line", "Typo"}) {
        EXPECT_FALSE(SpriteLibrary::Has(bad));
        // Errors name the sprite and the index of the shape in its list, so the first shape of
        // Blob is "Blob/0".
        EXPECT_GE(ErrorsMentioning(std::string(bad) + "/0"), 1) << bad;
    }
    EXPECT_FALSE(SpriteLibrary::LoadJson("not json", "broken library"));
    EXPECT_EQ(ErrorsMentioning("broken library"), 1);
}

TEST_F(SpriteLibraryTest, VerticalGradientRunsFromBottomToTop) {
    ASSERT_TRUE(SpriteLibrary::LoadJson(R"({"sprites": {"Fade": [{"shape": "Rect",
        "color": "#FF0000", "gradient": "Vertical", "gradientTo": "#0000FF"}]}})",
                                        "test library"));
    const SpriteMesh& mesh = SpriteLibrary::Get("Fade", {100, 100});
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        // Fringe vertices may lie slightly outside the box, where the end colours carry on. At y
        // 0.25 the colour must be 0.75 red and 0.25 blue.
        float t = std::clamp(mesh.positions[i].y, 0.0f, 1.0f);
        EXPECT_NEAR(mesh.colors[i].r, 1.0f - t, 1e-4f);
        EXPECT_NEAR(mesh.colors[i].b, t, 1e-4f);
    }
}

TEST_F(SpriteLibraryTest, BiggerDrawingsGetFinerCurvesAndNearSizesShareAMesh) {
    const SpriteMesh& small = SpriteLibrary::Get("Circle", {20, 20});
    // The small mesh is still read after this call, so a cached mesh must stay in place when
    // another size is added.
    const SpriteMesh& big = SpriteLibrary::Get("Circle", {600, 600});
    EXPECT_GT(big.indices.size(), small.indices.size());
    // Comparing addresses proves that both sizes use one mesh, not merely equal ones.
    EXPECT_EQ(&SpriteLibrary::Get("Circle", {100, 100}), &SpriteLibrary::Get("Circle", {101, 101}));
}

TEST_F(SpriteLibraryTest, ALibraryLoadedAgainDrawsItsOwnShapesNotCachedOnes) {
    ASSERT_TRUE(SpriteLibrary::LoadJson(R"({"sprites": {"Mark": [{"shape": "Rect"}]}})", "first"));
    // Only the count is kept, because the mesh belongs to a library that the next load replaces.
    const size_t rectIndices = SpriteLibrary::Get("Mark", {100, 100}).indices.size();
    ASSERT_TRUE(
        SpriteLibrary::LoadJson(R"({"sprites": {"Mark": [{"shape": "Ellipse"}]}})", "second"));
    EXPECT_GT(SpriteLibrary::Get("Mark", {100, 100}).indices.size(), rectIndices);
    // Gone from the library: unknown, reported, drawn as the plain square.
    ASSERT_TRUE(SpriteLibrary::LoadJson(R"({"sprites": {"Other": [{"shape": "Rect"}]}})", "third"));
    // Six indices are the two triangles of a plain square.
    EXPECT_EQ(SpriteLibrary::Get("Mark", {100, 100}).indices.size(), 6u);
    EXPECT_EQ(ErrorsMentioning("Mark"), 1);
}

TEST_F(SpriteLibraryTest, CornerRadiusStaysRoundOnAWideRect) {
    // A capsule drawn 400x100: its ends are half circles of radius 50 pixels.
    const SpriteMesh& mesh = SpriteLibrary::Get("Capsule", {400, 100});
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        if (mesh.colors[i].a < 1.0f) continue;  // the soft fringe lies outside
        Vector2 p(mesh.positions[i].x * 400, mesh.positions[i].y * 100);
        // The nearest point on the line between the two end centres, (50, 50) and (350, 50). The
        // left tip (0, 50) is exactly 50 away and passes, while a square corner at (0, 0) would be
        // 70.7 away.
        Vector2 end(std::clamp(p.x, 50.0f, 350.0f), 50.0f);
        EXPECT_LE(Vector2::Distance(p, end), 50.01f);
    }
}

}  // namespace
