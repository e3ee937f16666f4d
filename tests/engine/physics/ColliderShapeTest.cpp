// Collider shapes in the world: concave and mirrored polygons, capsules, and authored
// shapes that Box2D would abort on, which are refused with one error instead.
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Triangulator.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsShape.h"
#include "tests/engine/physics/PhysicsFixture.h"

// Checks how authored outlines, sizes and transforms turn into physics shapes, judged from outside
// by shape counts, overlap tests, casts and logged errors. Each test builds colliders through the
// fixture's helpers, changes them, then queries straight away, relying on queries to pick up the
// change without a frame in between. Input that cannot form a shape must leave a shape count of 0;
// malformed input must also log an error, while a shape scaled down to nothing must not. The last
// test pushes seeded random outlines through the same calls as a stress run.
class ColliderShapeTest : public PhysicsTest {};

TEST_F(ColliderShapeTest, ConcavePolygonCoversExactlyItsOutline) {
    // The notch spans x 2..4 above y = 1. The point (3, 3) is inside the convex hull of these
    // corners but outside the outline, so covering the hull instead of the outline would fail
    // here.
    PolygonCollider2D* u =
        Polygon("u", {{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 1}, {2, 1}, {2, 4}, {0, 4}});
    EXPECT_FALSE(u->OverlapPoint({3, 3})) << "the notch is empty";
    EXPECT_TRUE(u->OverlapPoint({1, 3}));
    EXPECT_TRUE(u->OverlapPoint({5, 3.9f}));
    EXPECT_TRUE(u->OverlapPoint({3, 0.5f}));
    EXPECT_EQ(u->pathCount(), 1);
    EXPECT_EQ(u->points().size(), 8u) << "the authored path is kept as given";
}

TEST_F(ColliderShapeTest, SeveralPathsAndAMirroredObject) {
    PolygonCollider2D* p = Polygon("islands", {});
    // The count is set first so that indexes 0 and 1 exist when the paths are written; index 2,
    // read at the end, is one past the last.
    p->SetPathCount(2);
    p->SetPath(0, {{0, 0}, {2, 0}, {0, 2}});
    p->SetPath(1, {{5, 5}, {6, 5}, {6, 6}, {5, 6}});
    EXPECT_EQ(p->GetPath(1).size(), 4u);
    EXPECT_TRUE(p->OverlapPoint({0.5f, 0.5f}));
    EXPECT_TRUE(p->OverlapPoint({5.5f, 5.5f}));
    // Negating x turns the triangle into (0, 0), (-2, 0), (0, 2) and reverses its winding. The old
    // inside point must now be empty, so the shape is really mirrored and not just kept.
    p->transform()->SetLocalScale({-1, 1, 1});
    EXPECT_TRUE(p->OverlapPoint({-0.5f, 0.5f}));
    EXPECT_FALSE(p->OverlapPoint({0.5f, 0.5f}));
    EXPECT_TRUE(p->GetPath(2).empty());
    EXPECT_TRUE(LoggedError("PolygonCollider2D on 'islands': GetPath of path 2"));
}

TEST_F(ColliderShapeTest, CapsuleIsABoxBetweenTwoRoundEnds) {
    auto* capsule = Place("capsule", {0, 0}, 0)->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({1, 3});  // vertical: ends centred at y = +-1
    EXPECT_EQ(capsule->shapeCount(), 3);
    EXPECT_TRUE(capsule->OverlapPoint({0, 1.45f}));
    EXPECT_TRUE(capsule->OverlapPoint({0.49f, 0}));
    // From the end's centre (0, 1) this point is sqrt(0.45² + 0.45²) = 0.64 away, more than the
    // radius of 0.5, though a plain 1 x 3 box would contain it.
    EXPECT_FALSE(capsule->OverlapPoint({0.45f, 1.45f})) << "the corner of its box is outside";
    EXPECT_NEAR(Physics2D::Raycast({0, 5}, {0, -1}).distance, 3.5f, 1e-5f);
    capsule->SetDirection(CapsuleDirection2D::Horizontal);
    capsule->SetSize({3, 1});
    EXPECT_TRUE(capsule->OverlapPoint({1.45f, 0}));
    EXPECT_FALSE(capsule->OverlapPoint({0, 0.55f}));
    // No longer than it is wide: a circle of the width.
    capsule->SetSize({1, 2});
    // The direction is still horizontal, so the height of 2 is the width across. The circle has
    // radius 1 and reaches (0, 0.9); one built from the length of 1 would end at 0.5.
    EXPECT_EQ(capsule->shapeCount(), 1);
    EXPECT_TRUE(capsule->OverlapPoint({0, 0.9f}));
}

TEST_F(ColliderShapeTest, ShapeTooSmallAfterScalingIsSilentlyAbsent) {
    BoxCollider2D* box = Box("popping", {0, 0}, {1, 1});
    box->transform()->SetLocalScale({0, 0, 1});  // a scale tween starting from nothing
    EXPECT_EQ(box->shapeCount(), 0);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    box->transform()->SetLocalScale({1, 1, 1});
    EXPECT_EQ(box->shapeCount(), 1);
    // Passing through zero scale is a normal state for a tween, so it must not fill the error
    // list, and the shape returns once the scale does.
    EXPECT_TRUE(Debug::errors().empty());
}

namespace {
struct BadPath {
    // Becomes the test's name suffix, so it must be unique and use just letters, digits and
    // underscores, as gtest demands.
    const char* name;
    std::vector<Vector2> points;
    // A fragment that the logged error has to contain.
    const char* reason;
};
const float kNaN = std::numeric_limits<float>::quiet_NaN();
}  // namespace

class MalformedPolygonTest : public PhysicsTest, public ::testing::WithParamInterface<BadPath> {};

TEST_P(MalformedPolygonTest, IsRefusedWithOneErrorAndTheProcessGoesOn) {
    PolygonCollider2D* bad = Polygon("Obstacle", GetParam().points);
    for (int i = 0; i < 3; ++i) {
        // The ray runs along y = 0.5 from x = -10 to 20 and would cross the mended unit square
        // used below. Asking in three successive frames shows that the refusal is logged once, not
        // once per query or step.
        EXPECT_FALSE(Physics2D::Raycast({-10, 0.5f}, {1, 0}, 30.0f));
        Frames(1);
    }
    EXPECT_EQ(bad->shapeCount(), 0);
    ASSERT_EQ(Debug::errors().size(), 1u);
    EXPECT_TRUE(LoggedError("PolygonCollider2D on 'Obstacle'"));
    EXPECT_TRUE(LoggedError(GetParam().reason)) << Debug::errors().front();
    // Mending the path brings the shape back.
    bad->SetPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_TRUE(Physics2D::Raycast({-10, 0.5f}, {1, 0}, 30.0f));
}

// In "crossing" the edges (0, 0)-(2, 2) and (2, 0)-(0, 2) meet at (1, 1); in "flat" the closing
// edge runs back over the other two.
INSTANTIATE_TEST_SUITE_P(
    Paths, MalformedPolygonTest,
    ::testing::Values(BadPath{"nan", {{0, 0}, {1, kNaN}, {1, 1}}, "not a finite number"},
                      BadPath{"flat", {{0, 0}, {1, 0}, {2, 0}}, "folds back"},
                      BadPath{"sameCorner", {{0, 0}, {0, 0}, {0, 0}}, "no area"},
                      BadPath{"crossing", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, "crosses itself"},
                      BadPath{"twoPoints", {{0, 0}, {1, 1}}, "at least 3 points"},
                      BadPath{"huge", {{0, 0}, {1e30f, 0}, {0, 1}}, "outside the physics range"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColliderShapeTest, BadBoxCircleAndPlacementAreRefusedToo) {
    BoxCollider2D* box = Box("crate", {0, 0}, {kNaN, 1});
    CircleCollider2D* circle = Circle("ball", {0, 0}, -1.0f);
    BoxCollider2D* far = Box("far", {0, 0}, {1, 1});
    far->transform()->SetPosition({5e5f, 0});
    BoxCollider2D* lost = Box("lost", {0, 0}, {1, 1});
    lost->transform()->SetPosition({kNaN, 0});
    // All four objects were created at the origin, inside this circle. Finding nothing shows that
    // the bad sizes were not replaced by a default and that the two moved boxes left no shape
    // behind at their old place.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 10.0f), nullptr);
    for (Collider2D* c : std::vector<Collider2D*>{box, circle, far, lost})
        EXPECT_EQ(c->shapeCount(), 0);
    EXPECT_TRUE(LoggedError("BoxCollider2D on 'crate': size and offset must be finite"));
    EXPECT_TRUE(LoggedError("CircleCollider2D on 'ball': radius must not be negative"));
    EXPECT_TRUE(LoggedError("BoxCollider2D on 'far': it lies outside the physics range"));
    EXPECT_TRUE(LoggedError("BoxCollider2D on 'lost': its transform is not a finite placement"));
}

// Box2D aborts the process on shapes it cannot handle; no outline or placement may reach it.
// Star-shaped outlines with repeated and in-line corners, at tiny, huge, mirrored and zero
// scales, make slivers and near-degenerate pieces.
TEST_F(ColliderShapeTest, RandomOutlinesAndPlacementsNeverReachBox2DBroken) {
    // A fixed seed repeats the same outlines on each run with the same standard library, so a
    // failing round can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The second range serves both as a one-in-six chance and as the index into the six scales, so
    // it has to change along with that array.
    std::uniform_int_distribution<int> count(4, 14), choice(0, 5);
    const float scales[] = {1.0f, 1e-3f, 3e-4f, 40.0f, -1.0f, 0.0f};
    PolygonCollider2D* polygon = Polygon("random", {});
    for (int round = 0; round < 2000; ++round) {
        int corners = count(random);
        std::vector<Vector2> points;
        for (int i = 0; i < corners; ++i) {
            // Jittered but ordered around the origin, so the outline stays simple.
            float a = (static_cast<float>(i) + 0.9f * unit(random)) / corners * 6.2831853f;
            // Neighbouring corners lie 0.1 to 1.9 steps apart in angle. With at least four corners
            // that is under half a turn, so the origin stays inside; the radius of at least 0.05
            // keeps corners off it.
            Vector2 p = Vector2(std::cos(a), std::sin(a)) * (0.05f + unit(random));
            if (!points.empty() && choice(random) == 0)
                points.push_back((points.back() + p) * 0.5f);
            if (!points.empty() && choice(random) == 1) points.push_back(points.back());
            points.push_back(p);
        }
        polygon->SetPoints(points);
        // The axes draw separately, so one can be mirrored or flattened while the other is
        // stretched, such as 40 by 0.001.
        polygon->transform()->SetLocalScale({scales[choice(random)], scales[choice(random)], 1});
        polygon->transform()->SetEulerAngles({0, 0, unit(random) * 360.0f});
        EXPECT_TRUE(Triangulator::Triangulate(points).ok());
        // The count is not checked, since some scales rightly give no shape. Asking for it puts
        // the outline through shape building, and the test passes by the process surviving.
        polygon->shapeCount();
        Physics2D::CircleCast({-3, unit(random)}, 0.1f, {1, unit(random) - 0.5f}, 6.0f);
        Physics2D::OverlapCircleAll({unit(random), unit(random)}, 0.3f);
    }
    Frames(2);
}

// Box2D's own hull runs in float, where corners that are apart in double can merge or fall
// in line, and it aborts on what it cannot hold. Every sliver the check lets through is
// taken by Box2D itself here, and one it refuses really would have aborted the process.
TEST_F(ColliderShapeTest, EverySliverTheCheckPassesBox2DTakes) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int refused = 0;
    for (int round = 0; round < 4000; ++round) {
        const int count = 3 + static_cast<int>(random() % 3);
        const float length = std::pow(10.0f, 5.0f * unit(random));
        const float width = std::pow(10.0f, -3.0f + 3.0f * unit(random));
        b2Vec2 corners[b2_maxPolygonVertices];
        for (int i = 0; i < count; ++i) {
            corners[i] = {unit(random) * width, unit(random) * length};
            if (random() % 4 == 0) corners[i] = {0, 0};
            if (random() % 3 == 0) std::swap(corners[i].x, corners[i].y);
        }
        if (!PhysicsShape::Box2DTakes(corners, count)) {
            ++refused;
            continue;
        }
        b2PolygonShape shape;
        shape.Set(corners, count);
        EXPECT_GE(shape.m_count, 3);
    }
    EXPECT_GT(refused, 0);
    // Two corners that float rounding merges leave Box2D a line.
    const b2Vec2 merged[] = {{0, 0}, {140000.0f, 0}, {140000.0f, 0.001f}};
    EXPECT_FALSE(PhysicsShape::Box2DTakes(merged, 3));
    EXPECT_DEATH(
        {
            b2PolygonShape shape;
            shape.Set(merged, 3);
        },
        "");
}

// The fuzzer's find: near (0.0625, 32) this outline splits into a piece that is sound in
// double but that Box2D's float hull cannot close; it aborted the process. Now the collider
// is refused by name like any other shape physics cannot hold.
TEST_F(ColliderShapeTest, APieceOnlyBox2DsFloatHullRefusesIsAnErrorNotAnAbort) {
    PolygonCollider2D* sliver = Polygon("Sliver", {{3.76158192e-37f, -3.0078125f},
                                                   {-2.0f, 4.33680869e-19f},
                                                   {9.80908925e-45f, 0.0f},
                                                   {0.000606865971f, 0.747058809f},
                                                   {8.82818033e-44f, 2.0f},
                                                   {-46540.8008f, 0.0f}});
    sliver->transform()->SetPosition({0.0625f, 32.0f, 0.0f});
    EXPECT_EQ(sliver->shapeCount(), 0);
    EXPECT_TRUE(LoggedError("PolygonCollider2D on 'Sliver': a piece of it is too thin"))
        << (Debug::errors().empty() ? "" : Debug::errors().front());
}
