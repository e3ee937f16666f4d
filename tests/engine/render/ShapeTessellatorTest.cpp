// ShapeTessellator: curve segments follow the drawn size in pixels within the chord error,
// tiny shapes stay closed, capsule ends are single arcs, see-through shapes only cast shadows.
#include "engine/render/ShapeTessellator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Mathf.h"
#include "engine/render/DrawList.h"
#include "engine/render/SurfaceCanvas.h"

namespace {

// The largest gap between a chord and the circle it cuts, for `segments` equal chords.
float ChordError(float radius, float angle, int segments) {
    return radius * (1.0f - std::cos(angle / static_cast<float>(segments) * 0.5f));
}

SpriteShape Shape(ShapeKind kind) {
    SpriteShape shape;
    shape.kind = kind;
    return shape;
}

TEST(ShapeTessellatorTest, CircleSegmentsFollowTheRadiusInPixels) {
    struct Case {
        float radius;
        int segments;
    };
    const float circle = 2.0f * Mathf::PI;
    for (Case c : {Case{0.4f, 1}, Case{1.0f, 3}, Case{2.0f, 5}, Case{3.0f, 6}, Case{6.0f, 8},
                   Case{12.0f, 11}, Case{24.0f, 16}, Case{48.0f, 22}, Case{96.0f, 31},
                   Case{192.0f, 44}, Case{1000.0f, 48}}) {
        EXPECT_EQ(ShapeTessellator::ArcSegments(c.radius, circle), c.segments) << c.radius;
    }
}

TEST(ShapeTessellatorTest, ChordsStayWithinTheToleranceAndNoSegmentIsWasted) {
    const float tolerance = ShapeTessellator::kCurveTolerancePixels;
    for (float angle : {Mathf::PI * 0.5f, Mathf::PI, 2.0f * Mathf::PI}) {
        for (float radius = 0.75f; radius < 150.0f; radius *= 1.19f) {
            int segments = ShapeTessellator::ArcSegments(radius, angle);
            EXPECT_LE(ChordError(radius, angle, segments), tolerance * 1.001f) << radius;
            if (segments > 1) {
                EXPECT_GT(ChordError(radius, angle, segments - 1), tolerance) << radius;
            }
        }
    }
    // A coarser tolerance (soft shadows) gets fewer segments.
    EXPECT_LT(ShapeTessellator::ArcSegments(40.0f, Mathf::PI, 3.0f),
              ShapeTessellator::ArcSegments(40.0f, Mathf::PI));
}

TEST(ShapeTessellatorTest, TinyCirclesStayClosedAndRound) {
    for (float size : {0.5f, 2.0f, 4.0f, 6.0f}) {
        std::vector<Vector2> outline =
            ShapeTessellator::Outline(Shape(ShapeKind::Ellipse), Rect(10.0f, 20.0f, size, size));
        ASSERT_GE(outline.size(), 4u) << size;
        Vector2 centre(10.0f + size * 0.5f, 20.0f + size * 0.5f);
        for (size_t i = 0; i < outline.size(); ++i) {
            EXPECT_NEAR(Vector2::Distance(outline[i], centre), size * 0.5f, 1e-3f) << size;
            // No point repeats, so the outline closes by its last edge back to the first.
            EXPECT_GT(Vector2::Distance(outline[i], outline[(i + 1) % outline.size()]),
                      size * 0.3f);
        }
    }
}

TEST(ShapeTessellatorTest, CapsuleEndsAreOneArcEach) {
    // 6 pixels wide: each end is a half circle of radius 3, cut as one arc instead of two
    // quarters rounded up separately.
    std::vector<Vector2> outline =
        ShapeTessellator::Outline(Shape(ShapeKind::Capsule), Rect(0.0f, 0.0f, 6.0f, 50.0f));
    int halfCircle = ShapeTessellator::ArcSegments(3.0f, Mathf::PI);
    EXPECT_LT(halfCircle, 2 * ShapeTessellator::ArcSegments(3.0f, Mathf::PI * 0.5f));
    EXPECT_EQ(outline.size(), static_cast<size_t>(2 * (halfCircle + 1)));
    for (Vector2 p : outline) {
        Vector2 axis(3.0f, std::clamp(p.y, 3.0f, 47.0f));
        EXPECT_NEAR(Vector2::Distance(p, axis), 3.0f, 1e-3f);
    }
}

TEST(ShapeTessellatorTest, ASeeThroughShapeOnlyCastsItsShadow) {
    SpriteShape glow = Shape(ShapeKind::Ellipse);
    glow.color = Color(1, 1, 1, 0);
    glow.shadow.color = Color(1, 1, 1, 0.5f);
    SpriteMesh mesh;
    ShapeTessellator::Append(glow, {100, 100}, mesh);
    ASSERT_FALSE(mesh.indices.empty());
    for (Color c : mesh.colors)
        EXPECT_LE(c.a, 0.5f);  // only shadow corners: the core and its fading rim
    SpriteMesh faded;
    glow.gradient = GradientDirection::Vertical;
    glow.gradientTo = Color(1, 1, 1, 1);  // visible at the top: drawn again
    ShapeTessellator::Append(glow, {100, 100}, faded);
    EXPECT_GT(faded.indices.size(), mesh.indices.size());
}

// The mesh drawn 100 pixels big with the given triangles, onto a 120x120 image.
std::vector<uint32_t> Drawn(const SpriteMesh& mesh, const std::vector<int>& indices) {
    DrawList list;
    std::vector<DrawVertex> vertices;
    for (size_t i = 0; i < mesh.positions.size(); ++i)
        vertices.push_back({mesh.positions[i] * 100.0f + Vector2(10, 10), mesh.colors[i]});
    list.Triangles(vertices, indices);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 120, 120, 32, SDL_PIXELFORMAT_ARGB8888);
    SurfaceCanvas(surface).Draw(list, Color(0.2f, 0.5f, 0.9f));
    const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
    std::vector<uint32_t> copy(pixels, pixels + 120 * 120);
    SDL_FreeSurface(surface);
    return copy;
}

TEST(ShapeTessellatorTest, AnOpaqueShapeHidesItsShadowsCoreOnlyUnderAnOpaqueTint) {
    SpriteShape button = Shape(ShapeKind::RoundedRect);
    button.box = Rect(0.1f, 0.1f, 0.8f, 0.8f);
    button.cornerRadius = 0.3f;
    button.shadow.color = Color(0, 0, 0, 0.4f);
    button.shadow.softness = 0.2f;  // 16 pixels of blur: the core is 8 pixels inside
    struct Case {
        Vector2 offset;  // in the unit box, 100 pixels big
        float alpha;
        bool hidden;
    };
    for (Case c : {Case{{0.0f, -0.05f}, 1.0f, true}, Case{{0.0f, -0.09f}, 1.0f, false},
                   Case{{0.0f, -0.05f}, 0.9f, false}}) {
        button.shadow.offset = c.offset;
        button.color = Color(0.9f, 0.8f, 0.1f, c.alpha);
        SpriteMesh mesh;
        ShapeTessellator::Append(button, {100, 100}, mesh);
        EXPECT_EQ(!mesh.opaqueIndices.empty(), c.hidden) << c.offset.y << " " << c.alpha;
        if (!c.hidden) continue;
        EXPECT_LT(mesh.opaqueIndices.size(), mesh.indices.size());
        EXPECT_EQ(&mesh.IndicesFor(Color::white()), &mesh.opaqueIndices);
        EXPECT_EQ(&mesh.IndicesFor(Color(1, 1, 1, 0.5f)), &mesh.indices);
        EXPECT_EQ(Drawn(mesh, mesh.opaqueIndices), Drawn(mesh, mesh.indices));
    }
}

}  // namespace
