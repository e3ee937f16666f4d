// Obstacle polygon geometry: world-space mirrors, strict segment crossing with the box
// pre-filter, the strip test the rope uses, and Line2 intersections.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/rope/Line2.h"
#include "game/rope/PolyFunc.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {
// Corners run counter-clockwise from the lower left, so a mirror's points[0] is the lower-left
// corner.
std::vector<Vector2> Square(float half) {
    return {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
}
}  // namespace

class ObstacleGeometryTest : public SceneTest {
protected:
    // A mirror of a polygon placed at `position` with the given local outline.
    PolygonCollider2DMirror Mirror(std::vector<Vector2> outline, Vector2 position = {},
                                   float boundRadius = 0.0f) {
        GameObject* obstacle = GameObject::Create("Obstacle", nullptr);
        // The position and the outline are set before the mirror is built, because the mirror
        // takes its world-space copy in the constructor.
        obstacle->transform()->SetPosition(Vector3(position));
        auto* collider = obstacle->AddComponent<PolygonCollider2D>();
        collider->SetPoints(std::move(outline));
        return PolygonCollider2DMirror(collider, boundRadius);
    }
};

TEST_F(ObstacleGeometryTest, MirrorCopiesOutlineToWorldWithBounds) {
    PolygonCollider2DMirror mirror = Mirror(Square(1.0f), {3.0f, 2.0f}, 0.25f);
    ASSERT_EQ(mirror.points.size(), 4u);
    EXPECT_EQ(mirror.points[0], Vector2(2.0f, 1.0f));
    EXPECT_EQ(mirror.boundCenter, Vector2(3.0f, 2.0f));
    // The half size is the half side plus twice the bound radius: 1 + 2 * 0.25 = 1.5. The four
    // corner fields below stay on the outline's own box, without that padding.
    EXPECT_EQ(mirror.boundHalfSize, Vector2(1.5f, 1.5f));
    EXPECT_EQ(mirror.boundsMinBottom, Vector2(2.0f, 1.0f));
    EXPECT_EQ(mirror.boundsMinTop, Vector2(2.0f, 3.0f));
    EXPECT_EQ(mirror.boundsMaxBottom, Vector2(4.0f, 1.0f));
    EXPECT_EQ(mirror.boundsMaxTop, Vector2(4.0f, 3.0f));
}

TEST_F(ObstacleGeometryTest, EmptyPolygonNeverBlocksAndHasZeroBounds) {
    PolygonCollider2DMirror mirror = Mirror({});
    EXPECT_EQ(mirror.boundCenter, Vector2::zero());
    EXPECT_EQ(mirror.boundHalfSize, Vector2::zero());
    // The segment runs straight through the origin, where the zero-sized box lies, so the answer
    // rests on there being no edges to cross.
    EXPECT_FALSE(mirror.isCross({-5.0f, 0.0f}, {5.0f, 0.0f}));
    EXPECT_TRUE(PolyFunc::isStraight({-5.0f, 0.0f}, {5.0f, 0.0f}, {}));
}

TEST_F(ObstacleGeometryTest, MissingSourceIsAnErrorAndNeverBlocks) {
    // The error list is shared and may already hold entries, so the test compares counts and not
    // the total.
    const size_t errorsBefore = Debug::errors().size();
    PolygonCollider2DMirror mirror(nullptr, 0.1f);
    EXPECT_EQ(Debug::errors().size(), errorsBefore + 1);
    EXPECT_FALSE(mirror.isCross({-5.0f, 0.0f}, {5.0f, 0.0f}));
}

// The name becomes part of the test's name, so it must be unique and made of characters GoogleTest
// accepts there, such as letters and digits.
struct SegmentCase {
    const char* name;
    Vector2 a, b, c, d;
    bool crosses;
};

class SegmentsCrossTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentsCrossTest, IsStrict) {
    const SegmentCase& k = GetParam();
    EXPECT_EQ(PolygonCollider2DMirror::SegmentsCross(k.a, k.b, k.c, k.d), k.crosses);
    // Swapping the two segments must not change the answer.
    EXPECT_EQ(PolygonCollider2DMirror::SegmentsCross(k.c, k.d, k.a, k.b), k.crosses);
}

// Strict means that both segments pass through each other's interior. The proper cross meets at
// (1, 1), the middle of both; in EndOnOtherSegment the first segment stops at that same point and
// does not count.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentsCrossTest,
    ::testing::Values(SegmentCase{"ProperCross", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
                      SegmentCase{"SharedEndPoint", {0, 0}, {1, 1}, {1, 1}, {2, 0}, false},
                      SegmentCase{"EndOnOtherSegment", {0, 0}, {1, 1}, {0, 2}, {2, 0}, false},
                      SegmentCase{"Parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false},
                      SegmentCase{"CollinearOverlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false},
                      SegmentCase{"Apart", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct CrossCase {
    const char* name;
    Vector2 a, b;
    bool blocked;
};

// The scene fixture already derives from the GoogleTest base class, so only the parameter
// interface is added; TestWithParam would bring in that base a second time.
class PolygonCrossTest : public ObstacleGeometryTest,
                         public ::testing::WithParamInterface<CrossCase> {};

// A diamond inside its box [-1,1]² leaves the box corners free.
TEST_P(PolygonCrossTest, AgainstDiamond) {
    // The diamond's edges lie on |x| + |y| = 1, so a point such as (0.9, 0.9) is inside the box
    // but outside the polygon.
    PolygonCollider2DMirror mirror = Mirror({{0, -1}, {1, 0}, {0, 1}, {-1, 0}});
    const CrossCase& k = GetParam();
    EXPECT_EQ(mirror.isCross(k.a, k.b), k.blocked);
    // With a single mirror, a straight path is exactly one that the mirror does not cross.
    EXPECT_EQ(PolyFunc::isStraight(k.a, k.b, {mirror}), !k.blocked);
}

// ThroughTheMiddle runs at y = 0.2 and cuts edges at x = -0.8 and 0.8; at y = 0 it would meet the
// corners, and touching an end point does not count as a cross. WhollyInside is free because edges
// block, not the area they enclose. CutsPolygonCorner at x = 0.8 cuts edges at y = -0.2 and 0.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolygonCrossTest,
    ::testing::Values(CrossCase{"ThroughTheMiddle", {-3, 0.2f}, {3, 0.2f}, true},
                      CrossCase{"AlongAnEdge", {-1, 0}, {0, 1}, false},
                      CrossCase{"OneEndInBoxNoEdge", {0.9f, 0.9f}, {3, 3}, false},
                      CrossCase{"WhollyInside", {-0.2f, 0}, {0.2f, 0}, false},
                      CrossCase{"CutsBoxCornerOnly", {0.8f, 1.5f}, {1.5f, 0.8f}, false},
                      CrossCase{"CutsPolygonCorner", {0.8f, -1.5f}, {0.8f, 1.5f}, true},
                      CrossCase{"EndInsideCrossingEdge", {0, 0}, {3, 0.5f}, true},
                      CrossCase{"OutsideTheBox", {-3, 3}, {3, 3}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObstacleGeometryTest, StraightStopsAtTheFirstBlockingMirror) {
    std::vector<PolygonCollider2DMirror> colls;
    // The blocking square comes second, so a free first mirror must not end the search.
    colls.push_back(Mirror(Square(0.5f), {10, 10}));
    colls.push_back(Mirror(Square(0.5f), {0, 0}));
    EXPECT_FALSE(PolyFunc::isStraight({-3, 0}, {3, 0}, colls));
    EXPECT_TRUE(PolyFunc::isStraight({-3, 5}, {3, 5}, colls));
}

// The width argument is the distance from the centre line to each border, so 0.3 puts the borders
// at y = -0.3 and 0.3. An obstacle lying wholly between them does not block.
TEST_F(ObstacleGeometryTest, StripTestsOnlyItsBorderLines) {
    std::vector<PolygonCollider2DMirror> small;
    small.push_back(Mirror(Square(0.1f)));
    // The centre line passes through the small square, both borders miss it.
    EXPECT_TRUE(PolyFunc::isStraight({-3, 0}, {3, 0}, 0.3f, small));

    std::vector<PolygonCollider2DMirror> wide;
    // This square covers y from 0.2 to 1.2, so it starts above the centre line but below the left
    // border.
    wide.push_back(Mirror(Square(0.5f), {0, 0.7f}));
    // The centre line misses the square, the left border (y = 0.3) crosses it.
    EXPECT_TRUE(PolyFunc::isStraight({-3, 0}, {3, 0}, wide));
    EXPECT_FALSE(PolyFunc::isStraight({-3, 0}, {3, 0}, 0.3f, wide));
    // Reversed direction puts the square on the right border.
    EXPECT_FALSE(PolyFunc::isStraight({3, 0}, {-3, 0}, 0.3f, wide));
}

TEST_F(ObstacleGeometryTest, TinyStripDegeneratesToItsSegment) {
    std::vector<PolygonCollider2DMirror> colls;
    colls.push_back(Mirror(Square(0.5f)));
    // Start and end coincide, so there is no direction to offset borders along. The point lies 0.1
    // to the right of the square and counts as free, although a half width of 1.0 would reach over
    // it.
    EXPECT_TRUE(PolyFunc::isStraight({0.6f, 0}, {0.6f, 0}, 1.0f, colls));
}

TEST(Line2Test, SegmentIntersection) {
    const Vector2 cross = Line2({0, 0}, {2, 2}).intersec(Line2({0, 2}, {2, 0}));
    EXPECT_FLOAT_EQ(cross.x, 1.0f);
    EXPECT_FLOAT_EQ(cross.y, 1.0f);
    // A shared end point counts as a hit here, unlike in the strict SegmentsCross.
    const Vector2 shared = Line2({0, 0}, {1, 1}).intersec(Line2({1, 1}, {2, 0}));
    EXPECT_FLOAT_EQ(shared.x, 1.0f);
    EXPECT_FLOAT_EQ(shared.y, 1.0f);
    // No intersection is reported as NaN, which compares unequal even to itself, hence isnan.
    EXPECT_TRUE(std::isnan(Line2({0, 0}, {2, 0}).intersec(Line2({0, 1}, {2, 1})).x));
    EXPECT_TRUE(std::isnan(Line2({0, 0}, {1, 0}).intersec(Line2({2, -1}, {2, 1})).x));
}

TEST(Line2Test, RegionFlagsRefuseOnlyFlaggedRegions) {
    // The three flags after a line allow hits before its start, between its ends and past its end,
    // in that order.
    const Line2 first({0, 0}, {1, 0});
    // A vertical line holds its x in all three of its regions.
    const Line2 vertical({3, -1}, {3, 1});
    // x = 3 lies over the end of the first line.
    EXPECT_TRUE(
        std::isnan(Line2::intersec(first, true, true, false, vertical, true, true, true).x));
    // Only the part past the end is allowed on the first line, and x = 3 lies there, so the hit is
    // (3, 0).
    const Vector2 hit = Line2::intersec(first, false, false, true, vertical, true, true, true);
    EXPECT_FLOAT_EQ(hit.x, 3.0f);
    EXPECT_FLOAT_EQ(hit.y, 0.0f);
    // The hit is the same, but y = 0 lies between the vertical line's ends and that region is now
    // refused.
    EXPECT_TRUE(
        std::isnan(Line2::intersec(first, false, false, true, vertical, true, false, true).x));
    // Exactly at an end point both adjoining regions must be allowed.
    const Line2 atEnd({1, -1}, {1, 1});
    EXPECT_TRUE(std::isnan(Line2::intersec(first, false, true, false, atEnd, true, true, true).x));
    EXPECT_FALSE(std::isnan(Line2::intersec(first, false, true, true, atEnd, true, true, true).x));
    // Parallel lines never meet.
    EXPECT_TRUE(std::isnan(
        Line2::intersec(first, true, true, true, Line2({0, 1}, {1, 1}), true, true, true).x));
}

TEST(Line2Test, OverStartAndOverEndFollowDirection) {
    EXPECT_TRUE(Line2::isOverStart(-1, 0, 1));
    // The range runs down from 1 to 0, so a value above 1 lies before the start.
    EXPECT_TRUE(Line2::isOverStart(2, 1, 0));
    EXPECT_TRUE(Line2::isOverEnd(2, 0, 1));
    EXPECT_TRUE(Line2::isOverEnd(-1, 1, 0));
    // A value between the two ends is not past the end.
    EXPECT_FALSE(Line2::isOverEnd(0.5f, 0, 1));
}
