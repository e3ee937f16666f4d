// TriangleRasterizer: banded drawing matches drawing in one go, shades and blending, a row's
// last pixels blend the same at the image edge as inside it, and convex polygons in one go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "engine/render/TriangleRasterizer.h"

namespace {

// Compares the pixels that TriangleRasterizer writes into plain memory along its different routes.
// Draw fills triangles one by one and serves as the reference; DrawConvex and ExpectDrawnInBands
// fill prepared shapes, in one go or cut into bands of rows. Preparation has a fixed order:
// Prepare takes the colour plane from three corners, PrepareConvex needs that plane to make a
// polygon, and PrepareFringe or PrepareRing builds on the polygon with edge storage supplied by
// the caller. Flat fills have to match exactly, while some ramps and fringes may be off by one
// step of 255.
constexpr int kWidth = 64;
constexpr int kHeight = 48;

// Corners come three to a triangle, and bandEdges lists rising row cuts, so {0, 7, 20, 21, 48}
// means rows 0-6, 7-19, 20 and 21-47. Each band goes through the whole list in order, so
// translucent triangles blend over each pixel in the same order however the image is cut.
std::vector<uint32_t> Draw(const std::vector<ScreenVertex>& corners,
                           const std::vector<int>& bandEdges) {
    std::vector<uint32_t> pixels(kWidth * kHeight, 0xFF000000u);
    for (size_t b = 0; b + 1 < bandEdges.size(); ++b) {
        // Each band gets the pointer to the whole image, not to its own first row; the last two
        // arguments limit the rows it may write.
        TriangleRasterizer band(pixels.data(), kWidth, kWidth, bandEdges[b], bandEdges[b + 1]);
        for (size_t i = 0; i + 2 < corners.size(); i += 3) {
            band.Fill(corners[i], corners[i + 1], corners[i + 2]);
        }
    }
    return pixels;
}

TEST(TriangleRasterizerTest, BandsTogetherMatchOneWholeImage) {
    std::mt19937 random(3);
    // Corners may lie up to 10 pixels outside the image, so clipping is exercised along with the
    // band cuts.
    std::uniform_real_distribution<float> x(-10, kWidth + 10), y(-10, kHeight + 10);
    std::uniform_int_distribution<uint32_t> colour(0, 0xFFFFFFFFu);
    std::vector<ScreenVertex> corners;
    // i counts corners, not triangles, so i % 9 < 3 picks the three corners of every third
    // triangle. That keeps the kind of shading the same within a triangle.
    for (int i = 0; i < 3 * 200; ++i) {
        // A third of the triangles flat, a third alpha ramps, a third full ramps.
        uint32_t argb =
            i % 9 < 3 ? 0x80FF8040u
                      : (i % 9 < 6 ? (colour(random) & 0xFF000000u) | 0x2080FFu : colour(random));
        corners.push_back({x(random), y(random), argb});
    }
    // The cuts include a band of the single row 20 as well as uneven ones.
    EXPECT_EQ(Draw(corners, {0, 7, 20, 21, kHeight}), Draw(corners, {0, kHeight}));
}

TEST(TriangleRasterizerTest, PixelCentresDecideCoverage) {
    // A 4x2 rectangle from two opaque triangles, corners on pixel edges.
    std::vector<ScreenVertex> quad = {{2, 3, 0xFFFF0000u}, {6, 3, 0xFFFF0000u},
                                      {6, 5, 0xFFFF0000u}, {2, 3, 0xFFFF0000u},
                                      {6, 5, 0xFFFF0000u}, {2, 5, 0xFFFF0000u}};
    std::vector<uint32_t> pixels = Draw(quad, {0, kHeight});
    int red = 0;
    for (int row = 0; row < kHeight; ++row)
        for (int column = 0; column < kWidth; ++column) {
            // A pixel belongs to the rectangle if its centre does: column 2 has its centre at 2.5,
            // inside 2 to 6, while column 6 has it at 6.5, outside.
            bool inside = column >= 2 && column < 6 && row >= 3 && row < 5;
            uint32_t p = pixels[static_cast<size_t>(row * kWidth + column)];
            EXPECT_EQ(p, inside ? 0xFFFF0000u : 0xFF000000u) << column << "," << row;
            red += inside ? 1 : 0;
        }
    // Four columns by two rows; this checks that the expected rectangle itself was not empty.
    EXPECT_EQ(red, 8);
}

TEST(TriangleRasterizerTest, TranslucencyAndRampsBlendOverWhatIsThere) {
    std::vector<uint32_t> pixels(kWidth * kHeight, 0xFF0000FFu);  // blue
    TriangleRasterizer all(pixels.data(), kWidth, kWidth, 0, kHeight);
    // Half-transparent white over everything, then a red-to-green ramp along x.
    all.Fill({0, 0, 0x80FFFFFFu}, {200, 0, 0x80FFFFFFu}, {0, 200, 0x80FFFFFFu});
    // The triangle's legs are 200 long, so its slanted side passes well beyond the far corner of
    // the 64x48 image and every pixel is covered. Half white over blue lifts red to about 128 and
    // leaves blue at 255, while the pixel's alpha stays full.
    uint32_t blended = pixels[0];
    EXPECT_EQ(blended >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>((blended >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(static_cast<int>(blended & 0xFF), 255, 1);
    // Two triangles form a rectangle from (0, 10) to (64, 20). Corners with the same x share a
    // colour, so the ramp depends on x alone and must run on smoothly across the diagonal.
    all.Fill({0, 10, 0xFFFF0000u}, {64, 10, 0xFF00FF00u}, {0, 20, 0xFFFF0000u});
    all.Fill({64, 10, 0xFF00FF00u}, {64, 20, 0xFF00FF00u}, {0, 20, 0xFFFF0000u});
    // The centre of column 32 is at 32.5 of 64, just past the middle, so red falls slightly below
    // half and green slightly above; the tolerance of 2 allows for that.
    uint32_t middle = pixels[15 * kWidth + 32];
    EXPECT_NEAR(static_cast<int>((middle >> 16) & 0xFF), 127, 2);
    EXPECT_NEAR(static_cast<int>((middle >> 8) & 0xFF), 128, 2);
    // The ramp is opaque and has no blue, so nothing of the blue underneath may remain.
    EXPECT_EQ(middle & 0xFF, 0u);
}

TEST(TriangleRasterizerTest, ARowsLastPixelsBlendAlikeAtTheImageEdgeAndInsideIt) {
    // Translucent flat fills, alpha ramps and colour ramps over a patterned background, drawn
    // in a wide image and in narrow ones whose right edge cuts the spans one to three pixels
    // after a group of four: the columns both images hold must match byte for byte.
    constexpr int kRows = 16, kWide = 24;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> x(-4.0f, 12.0f), y(-2.0f, 18.0f);
    std::uniform_int_distribution<uint32_t> colour(0, 0xFFFFFFFFu);
    std::vector<ScreenVertex> corners;
    for (int i = 0; i < 3 * 120; ++i) {
        uint32_t argb = colour(random);
        // The first three corners of each nine are flat and the next three keep one colour with
        // varying alpha; the last three stay fully random.
        if (i % 9 < 3) argb = 0x90C04020u;
        if (i % 9 >= 3 && i % 9 < 6) argb = (argb & 0xFF000000u) | 0x30A0E0u;
        corners.push_back({x(random), y(random), argb});
    }
    auto drawn = [&](int width) {
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * kRows);
        // The background depends on row and column but not on the width, so the columns shared by
        // two images start out equal. Row 0, column 1 is 0xFF010305.
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < width; ++column)
                pixels[static_cast<size_t>(row * width + column)] =
                    0xFF000000u | static_cast<uint32_t>((row * 31 + column) * 0x010305);
        TriangleRasterizer image(pixels.data(), width, width, 0, kRows);
        for (size_t i = 0; i + 2 < corners.size(); i += 3)
            image.Fill(corners[i], corners[i + 1], corners[i + 2]);
        return pixels;
    };
    const std::vector<uint32_t> wide = drawn(kWide);
    // For a span that starts at column 0, width 4 ends with a full group of four, 5, 6 and 7 leave
    // one, two and three pixels over, and 9 leaves one after two groups.
    for (int narrow : {4, 5, 6, 7, 9}) {
        const std::vector<uint32_t> cut = drawn(narrow);
        // Only the narrow image's columns are compared, and each image is indexed with its own
        // width as the row length.
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < narrow; ++column)
                ASSERT_EQ(cut[static_cast<size_t>(row * narrow + column)],
                          wide[static_cast<size_t>(row * kWide + column)])
                    << "width " << narrow << " at " << column << "," << row;
    }
}

}  // namespace

// The corners of a fan around corner 0, as the triangles (0, i, i + 1).
std::vector<ScreenVertex> FanTriangles(const std::vector<ScreenVertex>& outline) {
    std::vector<ScreenVertex> triangles;
    // An outline of n corners gives n - 2 triangles: four corners give (0, 1, 2) and (0, 2, 3).
    // Fewer than three corners give none.
    for (size_t i = 1; i + 1 < outline.size(); ++i)
        triangles.insert(triangles.end(), {outline[0], outline[i], outline[i + 1]});
    return triangles;
}

// Fills the outline as one prepared polygon, over the same opaque black that Draw starts from, so
// the two results can be compared directly. The outline needs at least three corners, because the
// first three define the colour plane.
std::vector<uint32_t> DrawConvex(const std::vector<ScreenVertex>& outline,
                                 const std::vector<int>& bandEdges) {
    std::vector<const ScreenVertex*> corners;
    for (const ScreenVertex& v : outline)
        corners.push_back(&v);
    TriangleRasterizer::Triangle plane;
    TriangleRasterizer::Convex polygon;
    std::vector<uint32_t> pixels(kWidth * kHeight, 0xFF000000u);
    // The order matters: PrepareConvex reads the plane that Prepare fills in, and it is skipped if
    // Prepare fails.
    if (!TriangleRasterizer::Prepare(outline[0], outline[1], outline[2], plane) ||
        !TriangleRasterizer::PrepareConvex(corners.data(), static_cast<int>(corners.size()), plane,
                                           polygon)) {
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and the untouched background returned.
        ADD_FAILURE() << "not prepared as one convex polygon";
        return pixels;
    }
    // The polygon is prepared once and then filled by a separate rasterizer for each band, so
    // filling must not depend on what another band did.
    for (size_t b = 0; b + 1 < bandEdges.size(); ++b)
        TriangleRasterizer(pixels.data(), kWidth, kWidth, bandEdges[b], bandEdges[b + 1])
            .Fill(polygon);
    return pixels;
}

std::vector<ScreenVertex> Ellipse(float cx, float cy, float rx, float ry, int corners,
                                  uint32_t argb, bool clockwise) {
    std::vector<ScreenVertex> outline;
    for (int i = 0; i < corners; ++i) {
        // Rows count downwards in the image, so a growing angle runs clockwise on screen; negating
        // i walks the same ellipse the other way. Both directions start at the rightmost point.
        float a = 6.2831853f * static_cast<float>(clockwise ? i : -i) / static_cast<float>(corners);
        outline.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a), argb});
    }
    return outline;
}

TEST(TriangleRasterizerTest, AConvexPolygonCoversThePixelsItsFanDoesInAnyBands) {
    struct Case {
        const char* name;
        std::vector<ScreenVertex> outline;
        int tolerance;  // alpha ramps take one plane for the whole polygon
    };
    // The flat shapes have to match their fans exactly. The two ramped quads may differ by one
    // step, because each fan triangle works out its own plane while the polygon uses the one from
    // its first three corners.
    const std::vector<Case> cases = {
        {"opaque circle", Ellipse(30.3f, 20.7f, 17.2f, 13.9f, 23, 0xFFE04010u, true), 0},
        {"translucent, turning the other way",
         Ellipse(20.1f, 30.4f, 25.0f, 9.3f, 17, 0x7020C0F0u, false), 0},
        {"off the image's edges", Ellipse(4.0f, 44.0f, 30.0f, 12.0f, 31, 0xC0FFFFFFu, true), 0},
        {"a fringe quad fading out",
         {{10.2f, 5.1f, 0xFF3070A0u},
          {9.4f, 4.3f, 0x003070A0u},
          {50.9f, 40.6f, 0x003070A0u},
          {51.7f, 41.4f, 0xFF3070A0u}},
         1},
        {"a colour ramp",
         {{3.0f, 3.0f, 0xFFFF0000u},
          {60.0f, 3.0f, 0xFF00FF00u},
          {60.0f, 45.0f, 0xFF00FF00u},
          {3.0f, 45.0f, 0xFFFF0000u}},
         1},
    };
    for (const Case& c : cases) {
        // The reference is drawn in one band, so it does not depend on how triangles behave at
        // band cuts.
        const std::vector<uint32_t> fan = Draw(FanTriangles(c.outline), {0, kHeight});
        for (const std::vector<int>& bands :
             std::vector<std::vector<int>>{{0, kHeight}, {0, 7, 20, 21, kHeight}}) {
            const std::vector<uint32_t> polygon = DrawConvex(c.outline, bands);
            // Channels are compared one by one, because a difference of one step in red would look
            // huge between whole 32-bit values.
            for (size_t i = 0; i < fan.size(); ++i)
                for (int shift = 0; shift < 32; shift += 8)
                    ASSERT_LE(std::abs(static_cast<int>((fan[i] >> shift) & 0xFF) -
                                       static_cast<int>((polygon[i] >> shift) & 0xFF)),
                              c.tolerance)
                        << c.name << " at " << i % kWidth << "," << i / kWidth;
        }
    }
}

TEST(TriangleRasterizerTest, RampedPolygonsAreTheSameBytesHoweverTheImageIsCut) {
    // Colours on one plane across each ellipse, steep enough that a ramp evaluated afresh
    // where a band starts would round differently from one stepped down from the top.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int n = 0; n < 300; ++n) {
        const float cx = 64.0f * unit(random), cy = 48.0f * unit(random);
        const float rx = 6.0f + 30.0f * unit(random), ry = 6.0f + 30.0f * unit(random);
        // Between -3 and 3 colour steps per row.
        const float perY = (unit(random) - 0.5f) * 6.0f;
        const bool alphaOnly = n % 2 == 0;
        // The colour 0 is only a filler that the loop below replaces. Together, n % 2 and n % 4
        // pair both kinds of ramp with both turning directions: n = 0 is an alpha ramp clockwise,
        // n = 3 a colour ramp the other way.
        std::vector<ScreenVertex> outline = Ellipse(cx, cy, rx, ry, 6, 0, n % 4 < 2);
        for (ScreenVertex& v : outline) {
            // The ramp is 128 at the centre and changes with y alone, which puts the corners on
            // one plane apart from rounding. With at most 3 steps per row and a radius of at most
            // 36 it stays between 20 and 236, so the clamp does not bend it.
            const auto ramp = static_cast<uint32_t>(
                std::lround(std::clamp(128.0f + perY * (v.y - cy), 0.0f, 255.0f)));
            v.argb = alphaOnly ? (ramp << 24) | 0x3070A0u : 0xFF000000u | (ramp << 16) | 0x40u;
        }
        // No tolerance here: both images come from the same prepared shape, so cutting the rows
        // must not change a single byte.
        EXPECT_EQ(DrawConvex(outline, {0, 5, 6, 19, 33, kHeight}),
                  DrawConvex(outline, {0, kHeight}))
            << "ellipse " << n;
    }
}

TEST(TriangleRasterizerTest, OnlyConvexOutlinesOnOneColourPlaneArePreparedAsOne) {
    const uint32_t red = 0xFFFF0000u;
    struct Case {
        const char* name;
        std::vector<ScreenVertex> outline;
    };
    const float nan = std::nanf("");
    // Each outline breaks one rule. The star turns the same way at all its corners but goes round
    // twice, so comparing turning directions alone would not refuse it.
    const std::vector<Case> refused = {
        {"a dent", {{0, 0, red}, {20, 0, red}, {10, 5, red}, {20, 20, red}, {0, 20, red}}},
        {"a bow tie", {{0, 0, red}, {20, 20, red}, {20, 0, red}, {0, 20, red}}},
        {"a five-pointed star drawn in one line",
         {{10, 0, red}, {16, 18, red}, {1, 7, red}, {19, 7, red}, {4, 18, red}}},
        {"a spike back along an edge", {{0, 0, red}, {20, 0, red}, {10, 0, red}, {10, 20, red}}},
        {"a corner not a number", {{0, 0, red}, {20, 0, red}, {nan, 10, red}, {0, 20, red}}},
        {"one corner of another colour",
         {{0, 0, red}, {20, 0, red}, {20, 20, 0xFF00FF00u}, {0, 20, red}}},
        {"an alpha ramp off its plane",
         {{0, 0, 0xFFFF0000u}, {20, 0, 0x00FF0000u}, {20, 20, 0xFFFF0000u}, {0, 20, 0x00FF0000u}}},
    };
    for (const Case& c : refused) {
        std::vector<const ScreenVertex*> corners;
        for (const ScreenVertex& v : c.outline)
            corners.push_back(&v);
        TriangleRasterizer::Triangle plane;
        TriangleRasterizer::Convex polygon;
        // Corners 0, 1 and 3 are used because corner 2 is often the odd one: it is the one that is
        // not a number, and in the spike it lies on a line with corners 0 and 1. The plane must be
        // valid so that the refusal can only come from PrepareConvex. In the last case that plane
        // falls to -255 at (20, 20), where the corner has alpha 255.
        ASSERT_TRUE(TriangleRasterizer::Prepare(c.outline[0], c.outline[1], c.outline[3], plane))
            << c.name;
        EXPECT_FALSE(TriangleRasterizer::PrepareConvex(
            corners.data(), static_cast<int>(corners.size()), plane, polygon))
            << c.name;
    }
}

// A fill and its fringe as the shape tessellator lays them out: the fill's outline, then for
// each corner the same point and one `width` pixels out along the corner's bisector (for a
// convex outline, away from its middle).
struct FringedShape {
    std::vector<ScreenVertex> fill;
    // One point for each corner of fill, at the same index, with the same colour but alpha 0.
    std::vector<ScreenVertex> outer;
};

// A negative width lays the second outline inwards. Neighbouring corners must not coincide, since
// each edge is divided by its length.
FringedShape Fringed(const std::vector<ScreenVertex>& fill, float width) {
    FringedShape shape{fill, {}};
    const size_t n = fill.size();
    float middleX = 0.0f, middleY = 0.0f;
    // The average of the corners serves as the middle, the reference for telling outwards from
    // inwards.
    for (const ScreenVertex& v : fill) {
        middleX += v.x / static_cast<float>(n);
        middleY += v.y / static_cast<float>(n);
    }
    for (size_t i = 0; i < n; ++i) {
        const ScreenVertex &prev = fill[(i + n - 1) % n], &p = fill[i], &next = fill[(i + 1) % n];
        // Gives a unit vector at right angles to the edge: from (0, 0) to (10, 0) it is (0, -1).
        // Which side it points to depends on the turning direction of the outline, and that is
        // settled further down.
        auto normal = [](const ScreenVertex& a, const ScreenVertex& b) {
            const float x = b.y - a.y, y = a.x - b.x, length = std::hypot(x, y);
            return std::pair{x / length, y / length};
        };
        const auto [ax, ay] = normal(prev, p);
        const auto [bx, by] = normal(p, next);
        const float hx = ax + bx, hy = ay + by;
        // The sum of the two normals points along the bisector. If it points towards the middle, h
        // becomes negative, and dividing by h turns it round, so both turning directions give an
        // outward vector.
        const float h = std::hypot(hx, hy) *
                        ((p.x - middleX) * hx + (p.y - middleY) * hy < 0.0f ? -1.0f : 1.0f);
        // The corner has to move further than width for its edges to move by exactly width. At a
        // right angle the bisector makes 45 degrees with each normal, so a width of 1 becomes 1 /
        // 0.707 = 1.414.
        const float along = width / std::fabs((hx / h) * ax + (hy / h) * ay);
        shape.outer.push_back({p.x + hx / h * along, p.y + hy / h * along, p.argb & 0x00FFFFFFu});
    }
    return shape;
}

// `shape` filled band by band (rows cut at `cuts`) gives `expected` to one step of 255.
void ExpectDrawnInBands(const TriangleRasterizer::FringedConvex& shape,
                        const std::vector<int>& cuts, const std::vector<uint32_t>& expected) {
    // Starts from the same opaque black as Draw, which produced the expected pixels.
    std::vector<uint32_t> pixels(kWidth * kHeight, 0xFF000000u);
    for (size_t b = 0; b + 1 < cuts.size(); ++b)
        TriangleRasterizer(pixels.data(), kWidth, kWidth, cuts[b], cuts[b + 1]).Fill(shape);
    // A fatal assertion leaves only this helper, at the first channel that is off by more than
    // one; the calling test goes on.
    for (size_t i = 0; i < pixels.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            ASSERT_LE(std::abs(static_cast<int>((pixels[i] >> shift) & 0xFF) -
                               static_cast<int>((expected[i] >> shift) & 0xFF)),
                      1)
                << "at " << i % kWidth << "," << i / kWidth << " in " << cuts.size() - 1
                << " bands";
}

TEST(TriangleRasterizerTest, AFillAndItsFringeInOneGoMatchTheirTriangles) {
    // Translucent and opaque fills are filled by routines of their own.
    for (const auto& [argb, clockwise] : std::vector<std::pair<uint32_t, bool>>{
             {0xD0F0A020u, true}, {0xD0F0A020u, false}, {0xFFF0A020u, true}}) {
        // Adds the colour to failure messages, also to those raised inside ExpectDrawnInBands,
        // which does not know it.
        SCOPED_TRACE(argb);
        const std::vector<ScreenVertex> outline =
            Ellipse(30.4f, 22.1f, 19.3f, 14.2f, 29, argb, clockwise);
        // One pixel wide, the width at which fill and fringe are expected to be taken together.
        const FringedShape shape = Fringed(outline, 1.0f);
        const size_t n = outline.size();
        std::vector<ScreenVertex> triangles = FanTriangles(shape.fill);
        // Each edge adds a quad between fill and fringe, cut along the diagonal from fill[i] to
        // outer[j]. The remainder in j joins the last corner to the first.
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            triangles.insert(triangles.end(), {shape.fill[i], shape.outer[i], shape.outer[j],
                                               shape.fill[i], shape.outer[j], shape.fill[j]});
        }
        const std::vector<uint32_t> expected = Draw(triangles, {0, kHeight});

        // The prepare calls take pointers to corners. These point into shape, which stays
        // unchanged until the end of the round.
        std::vector<const ScreenVertex*> fill, outer;
        for (size_t i = 0; i < n; ++i) {
            fill.push_back(&shape.fill[i]);
            outer.push_back(&shape.outer[i]);
        }
        TriangleRasterizer::Triangle plane;
        TriangleRasterizer::Convex polygon;
        TriangleRasterizer::FringedConvex fringed;
        // Room for one entry per edge, owned by the test and kept alive while the fringed shape is
        // drawn.
        std::vector<TriangleRasterizer::FringeEdge> edges(n);
        ASSERT_TRUE(TriangleRasterizer::Prepare(*fill[0], *fill[1], *fill[2], plane));
        ASSERT_TRUE(
            TriangleRasterizer::PrepareConvex(fill.data(), static_cast<int>(n), plane, polygon));
        ASSERT_TRUE(
            TriangleRasterizer::PrepareFringe(polygon, outer.data(), edges.data(), fringed));
        ExpectDrawnInBands(fringed, {0, kHeight}, expected);
        // The cuts include the single row 9, so the fringe also has to be right in a band one row
        // high.
        ExpectDrawnInBands(fringed, {0, 9, 10, 30, kHeight}, expected);
        // A soft shadow's wide fade stays a strip, and so does a fade laid inwards.
        const FringedShape inwards = Fringed(outline, -1.0f);
        std::vector<const ScreenVertex*> inner;
        for (const ScreenVertex& v : inwards.outer)
            inner.push_back(&v);
        // The refused calls are handed the same edges and fringed objects as the good one, so they
        // come after the drawing is done.
        EXPECT_FALSE(
            TriangleRasterizer::PrepareFringe(polygon, inner.data(), edges.data(), fringed));
        const FringedShape wide = Fringed(outline, 6.0f);
        std::vector<const ScreenVertex*> wideOuter;
        for (const ScreenVertex& v : wide.outer)
            wideOuter.push_back(&v);
        EXPECT_FALSE(
            TriangleRasterizer::PrepareFringe(polygon, wideOuter.data(), edges.data(), fringed));
    }
}

TEST(TriangleRasterizerTest, ARingAndItsFringesInOneGoMatchTheirTriangles) {
    // Translucent and opaque rings are filled by routines of their own.
    for (const uint32_t argb : {0xE0402080u, 0xFF402080u}) {
        SCOPED_TRACE(argb);
        // As the shape tessellator lays a ring: a band from an inner outline out to the outline,
        // a fringe out from the outline and one in from the inner outline.
        const std::vector<ScreenVertex> outline =
            Ellipse(31.6f, 23.2f, 22.4f, 17.1f, 27, argb, true);
        // Three outlines are derived from one ellipse: a fade 1 pixel outside it, the inner
        // outline 3.5 pixels inside it, and a fade 1 pixel further in from there. They all have n
        // corners with matching indices, which the strips below rely on.
        const FringedShape out = Fringed(outline, 1.0f);
        const FringedShape band = Fringed(outline, -3.5f);
        const FringedShape in = Fringed(band.outer, -1.0f);
        // Fringed returns its outer points with alpha 0, but the inner outline is the edge of the
        // solid ring, so the copy gets the full colour back.
        std::vector<ScreenVertex> hole = band.outer;
        for (ScreenVertex& v : hole)
            v.argb = outline[0].argb;
        const size_t n = outline.size();
        std::vector<ScreenVertex> triangles;
        // Joins two outlines corner by corner into a closed belt of 2n triangles, 54 for the 27
        // corners here. Both outlines need the same number of corners.
        auto strip = [&](const std::vector<ScreenVertex>& from,
                         const std::vector<ScreenVertex>& to) {
            for (size_t i = 0; i < n; ++i) {
                const size_t j = (i + 1) % n;
                triangles.insert(triangles.end(), {from[i], to[i], to[j], from[i], to[j], from[j]});
            }
        };
        // The body of the ring comes first, then the fade outside it and the fade into the hole.
        strip(hole, outline);
        strip(outline, out.outer);
        strip(hole, in.outer);
        const std::vector<uint32_t> expected = Draw(triangles, {0, kHeight});

        // The result points into the vector passed in, so that vector must outlive it and must not
        // grow.
        auto pointers = [](const std::vector<ScreenVertex>& corners) {
            std::vector<const ScreenVertex*> p;
            for (const ScreenVertex& v : corners)
                p.push_back(&v);
            return p;
        };
        const auto fill = pointers(outline), outer = pointers(out.outer),
                   holeCorners = pointers(hole), holeInner = pointers(in.outer);
        TriangleRasterizer::Triangle plane;
        TriangleRasterizer::Convex polygon;
        TriangleRasterizer::FringedConvex ring;
        // The outer outline and the hole each need an edge array of their own, with n entries.
        std::vector<TriangleRasterizer::FringeEdge> edges(n), holeEdges(n);
        ASSERT_TRUE(TriangleRasterizer::Prepare(outline[0], outline[1], outline[2], plane));
        ASSERT_TRUE(
            TriangleRasterizer::PrepareConvex(fill.data(), static_cast<int>(n), plane, polygon));
        // PrepareRing starts from the polygon of the full outline, hole included, and takes the
        // hole's corners and its inner fade as separate lists.
        ASSERT_TRUE(TriangleRasterizer::PrepareRing(polygon, outer.data(), holeCorners.data(),
                                                    holeInner.data(), edges.data(),
                                                    holeEdges.data(), ring));
        ExpectDrawnInBands(ring, {0, kHeight}, expected);
        // Bands that start and end inside the hole's rows check that the gap is left open in each
        // of them.
        ExpectDrawnInBands(ring, {0, 8, 9, 27, kHeight}, expected);
        // A hole fading outwards is no ring.
        const FringedShape outwards = Fringed(band.outer, 1.0f);
        // These points lie 1 pixel out from the hole's edge, which puts the fade on top of the
        // ring's own body.
        const auto wrongWay = pointers(outwards.outer);
        EXPECT_FALSE(TriangleRasterizer::PrepareRing(polygon, outer.data(), holeCorners.data(),
                                                     wrongWay.data(), edges.data(),
                                                     holeEdges.data(), ring));
    }
}
