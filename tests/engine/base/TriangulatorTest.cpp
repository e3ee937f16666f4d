// Ear clipping: triangles cover the outline exactly, in either winding; bad outlines are
// refused with a reason; merging keeps pieces convex and within the corner limit.
#include "engine/base/Triangulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {
using Outline = std::vector<Vector2>;

// Uses the shoelace formula: half the sum of the cross products of neighbouring corners, positive
// for counter-clockwise rings and negative for clockwise ones. The unit square (0,0), (1,0),
// (1,1), (0,1) sums 0 + 1 + 1 + 0 = 2 and gives 1. The modulo closes the ring, and an empty one
// gives 0.
double SignedArea(const Outline& ring) {
    double area = 0.0;
    for (size_t i = 0; i < ring.size(); ++i) {
        Vector2 a = ring[i], b = ring[(i + 1) % ring.size()];
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    return area * 0.5;
}

// Turns indices into points in the order given, so the winding is kept. Indices are not
// range-checked and must lie within the outline.
Outline Pick(const Outline& outline, const std::vector<int>& indices) {
    Outline picked;
    for (int i : indices)
        picked.push_back(outline[static_cast<size_t>(i)]);
    return picked;
}

// Even-odd test: counts the edges crossed by a ray from p towards positive x, and an odd number
// means inside. It works for either winding and for concave outlines.
bool Inside(const Outline& polygon, Vector2 p) {
    bool inside = false;
    // j trails i by one, starting at the last corner, so the closing edge is tested first.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        Vector2 a = polygon[i], b = polygon[j];
        // The first comparison needs the ends on different sides of p's height. That skips
        // horizontal edges, which also keeps the division from meeting zero, and counts a corner
        // at p's own height as below for both its edges.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Every triangle is counter-clockwise and inside the outline, and together they have its area.
void ExpectExactCover(const Outline& outline, const std::vector<int>& triangles) {
    // The loop reads three indices at a time, so a leftover one would send it past the end.
    ASSERT_EQ(triangles.size() % 3, 0u);
    double total = 0.0;
    for (size_t i = 0; i < triangles.size(); i += 3) {
        Outline t = Pick(outline, {triangles[i], triangles[i + 1], triangles[i + 2]});
        double area = SignedArea(t);
        EXPECT_GT(area, 0.0) << "triangle " << i / 3 << " is not counter-clockwise";
        Vector2 centroid = (t[0] + t[1] + t[2]) / 3.0f;
        EXPECT_TRUE(Inside(outline, centroid)) << "triangle " << i / 3 << " leaves the outline";
        total += area;
    }
    // The outline may be clockwise and so have a negative area, while the triangles are all
    // expected to be positive. Equal totals rule out gaps, which the centroid check alone would
    // miss.
    EXPECT_NEAR(total, std::fabs(SignedArea(outline)), 1e-4);
}

// One case for the parameterised test. The name becomes part of the test's name, so it must be
// unique and use only letters, digits and underscores.
struct Shape {
    const char* name;
    Outline outline;
};

// Reversing the corner order keeps the shape but flips the winding, so the signed area of kL goes
// from 5 to -5.
Outline Reversed(Outline o) {
    return {o.rbegin(), o.rend()};
}

// One reflex corner, at (1, 1). The area is 3 * 1 + 1 * 2 = 5.
const Outline kL = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
// Three teeth on a bar, with four reflex corners at y = 1. The area is 5 * 1 + 3 * (1 * 2) = 11.
const Outline kComb = {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1},
                       {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
}  // namespace

class TriangulatorShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(TriangulatorShapes, CoversTheOutlineExactly) {
    const Shape& shape = GetParam();
    Triangulator::Result result = Triangulator::Triangulate(shape.outline);
    ASSERT_TRUE(result.ok()) << result.error;
    // A simple outline of n corners cuts into n - 2 triangles. This is an upper limit because
    // dropped points lower the count: "collinear" has 6 points but 4 real corners, so 2 triangles
    // are enough where the limit allows 4.
    EXPECT_LE(result.triangles.size(), (shape.outline.size() - 2) * 3);
    ExpectExactCover(shape.outline, result.triangles);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, TriangulatorShapes,
    ::testing::Values(Shape{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, Shape{"concaveL", kL},
                      Shape{"clockwiseL", Reversed(kL)}, Shape{"comb", kComb},
                      // Straight-through points are dropped, not turned into slivers.
                      Shape{"collinear", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2}, {0, 2}}},
                      Shape{"duplicates", {{0, 0}, {0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}},
                      Shape{"arrow", {{0, 0}, {2, 1}, {4, 0}, {2, 4}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TriangulatorTest, RefusesBadOutlinesWithAReason) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Bad {
        Outline outline;
        const char* reason;
    };
    const Bad cases[] = {
        {{{0, 0}, {1, 0}}, "at least 3 points"},
        {{{0, 0}, {1, nan}, {1, 1}}, "not a finite number"},
        {{{0, 0}, {1, 1}, {2, 2}, {3, 3}}, "folds back"},  // flat: out and back again
        {{{1, 1}, {1, 1}, {1, 1}}, "no area"},
        {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, "crosses itself"},              // bow tie
        {{{0, 0}, {2, 0}, {2, 2}, {1, 0}, {0, 2}}, "crosses itself"},      // touches its own edge
        {{{0, 0}, {2, 0}, {2, 2}, {2, 4}, {2, 1}, {0, 2}}, "folds back"},  // a spike
    };
    for (const Bad& bad : cases) {
        Triangulator::Result result = Triangulator::Triangulate(bad.outline);
        EXPECT_FALSE(result.ok());
        // A refused outline must not leave a partial cut behind for the caller to use.
        EXPECT_TRUE(result.triangles.empty());
        // Only a part of the message is matched, so its wording may grow as long as the reason
        // stays in it.
        EXPECT_NE(result.error.find(bad.reason), std::string::npos)
            << "expected '" << bad.reason << "', got '" << result.error << "'";
    }
}

TEST(TriangulatorTest, MergedPiecesAreConvexWithinTheLimitAndKeepTheArea) {
    Outline circle;
    // Twelve corners 30 degrees apart (0.5235988 radians). That is more than the limit of 8, so
    // this convex outline cannot become a single piece.
    for (int i = 0; i < 12; ++i)
        circle.push_back({std::cos(i * 0.5235988f), std::sin(i * 0.5235988f)});
    for (const Outline& outline : {kL, kComb, circle}) {
        Triangulator::Result cut = Triangulator::Triangulate(outline);
        ASSERT_TRUE(cut.ok());
        auto pieces = Triangulator::MergeConvex(outline, cut.triangles, 8);
        double total = 0.0;
        for (const auto& piece : pieces) {
            EXPECT_LE(piece.size(), 8u);
            Outline ring = Pick(outline, piece);
            // Takes the cross product of each pair of neighbouring edges, which is negative at a
            // right turn. The small tolerance lets straight corners through despite rounding, and
            // the modulo covers the corners where the ring closes.
            for (size_t i = 0; i < ring.size(); ++i)
                EXPECT_GE(Vector2::Cross(ring[(i + 1) % ring.size()] - ring[i],
                                         ring[(i + 2) % ring.size()] - ring[(i + 1) % ring.size()]),
                          -1e-5f);
            total += SignedArea(ring);
        }
        EXPECT_NEAR(total, std::fabs(SignedArea(outline)), 1e-4);
        // Returning the triangles unmerged would pass every check above, so at least one merge is
        // required. The circle's 10 triangles need two pieces or more, since 8 corners hold at
        // most 6 triangles.
        EXPECT_LT(pieces.size(), cut.triangles.size() / 3);
    }
}

TEST(TriangulatorTest, ConvexOutlineWithinTheLimitBecomesOnePiece) {
    Outline hexagon;
    for (int i = 0; i < 6; ++i)
        hexagon.push_back({std::cos(i * 1.0471976f), std::sin(i * 1.0471976f)});
    Triangulator::Result cut = Triangulator::Triangulate(hexagon);
    // Six corners fit within the limit of 8, so the hexagon's four triangles must all join up
    // again.
    EXPECT_EQ(Triangulator::MergeConvex(hexagon, cut.triangles, 8).size(), 1u);
}
