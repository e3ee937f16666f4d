// The rope: re-lay spacing, Init, refused and short moves, wrapping around an obstacle and
// straightening back, collide-and-slide into an obstacle, and lookup along the rope.
#include "game/rope/RopeController.h"

#include "game/rope/PolyFunc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

// Checks the rope as a chain of points laid from a fixed exit point to the navigator. A requested
// position goes through SetNavigatorPosition, which moves the navigator, stops it at an obstacle
// or refuses the step, and then lays the points again; the line renderer repeats them. Obstacles
// exist twice, as colliders for the physics sweeps and as mirrors for the strip test, and a test
// can leave them out of the sweeps by their layer. Obstacles are added before Init, so the first
// chain is already laid against them.
class RopeControllerTest : public PhysicsTest {
protected:
    static constexpr int kObstacleLayer = 8;

    void SetUp() override {
        PhysicsTest::SetUp();
        GameObject* root = GameObject::Create("Rope");
        rope = root->AddComponent<RopeController>();
        rope->line = root->AddComponent<LineRenderer>();
        rope->navigator = GameObject::Create("Navigator")->AddComponent<RopeNavigatorController>();
        // The obstacle layer is an index, while the rope takes a bit mask: 1 << 8 has just bit 8
        // set.
        rope->layermaskObstacle = 1 << kObstacleLayer;
        // The rope gets the address of the vector, so obstacles added later by a test are seen
        // without another call.
        rope->SetObstacles(&mirrors);
    }

    // A square obstacle seen by both the physics sweeps and the mirrors.
    void Obstacle(Vector2 center, float half, int layer = kObstacleLayer) {
        GameObject* go = Place("Obstacle", center, layer);
        // The mirror copies the outline when it is built, so the points have to be set first. It
        // is padded by the rope's lineWidth2.
        auto* polygon = go->AddComponent<PolygonCollider2D>();
        polygon->SetPoints({{-half, -half}, {half, -half}, {half, half}, {-half, half}});
        mirrors.emplace_back(polygon, rope->lineWidth2);
    }

    std::vector<Vector2> Positions() const {
        std::vector<Vector2> result;
        for (const auto& p : rope->points.points)
            result.push_back(p->position);
        return result;
    }

    // Moves the navigator in steps of at most 0.5, as a fast drag does frame by frame.
    void DragTo(Vector2 target) {
        // Each step starts from where the navigator really is, which may differ from the last
        // request after a slide. The bound of 100 steps ends the loop when the target cannot be
        // reached.
        for (int i = 0; i < 100 && rope->GetNavigatorPosition() != target; ++i) {
            rope->SetNavigatorPosition(
                Vector2::MoveTowards(rope->GetNavigatorPosition(), target, 0.5f));
        }
    }

    // Largest distance of a rope point from the straight line exit point -> navigator.
    float Bend() const {
        const Vector2 a = rope->points.points.front()->position;
        const Vector2 dir = (rope->points.points.back()->position - a).normalized();
        float worst = 0.0f;
        // The cross product of a unit direction and an offset is the distance from the line:
        // direction (1, 0) and offset (0.5, 0.2) give 0.2.
        for (const Vector2& p : Positions())
            worst = std::max(worst, std::fabs(Vector2::Cross(dir, p - a)));
        return worst;
    }

    void ExpectInvariants() const {
        const auto& list = rope->points.points;
        // The loop below reads the line by the list's indices, so unequal counts have to stop this
        // helper first.
        ASSERT_EQ(rope->line->positionCount(), static_cast<int>(list.size()));
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->index, static_cast<int>(i));
            EXPECT_VEC_NEAR(Vector2(rope->line->GetPosition(static_cast<int>(i))),
                            list[i]->position, 1e-6f);
        }
    }

    RopeController* rope = nullptr;
    std::vector<PolygonCollider2DMirror> mirrors;
};

TEST_F(RopeControllerTest, InitInOpenSpaceLaysEvenChainFromExitPoint) {
    rope->Init({0.25f, 0.0f});
    // The exit point appears twice. Points then follow 0.1 apart, and the last gap takes up the
    // remainder, here 0.05.
    const std::vector<Vector2> expected{{0, 0}, {0, 0}, {0.1f, 0}, {0.2f, 0}, {0.25f, 0}};
    ASSERT_EQ(Positions().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_VEC_NEAR(Positions()[i], expected[i], 1e-6f);
    EXPECT_FLOAT_EQ(rope->points.totalLength, 0.25f);
    EXPECT_VEC_NEAR(rope->GetNavigatorPosition(), Vector2(0.25f, 0.0f), 1e-6f);
    ExpectInvariants();
}

TEST_F(RopeControllerTest, MoveShorterThanDragDistanceRelaysOnceAtTarget) {
    rope->Init({0.25f, 0.0f});
    rope->SetNavigatorPosition({0.33f, 0.0f});
    // The move of 0.08 adds a full point at 0.3 and leaves 0.03 to the navigator.
    const std::vector<Vector2> expected{{0, 0},    {0, 0},    {0.1f, 0},
                                        {0.2f, 0}, {0.3f, 0}, {0.33f, 0}};
    ASSERT_EQ(Positions().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_VEC_NEAR(Positions()[i], expected[i], 1e-6f);
    ExpectInvariants();
}

TEST_F(RopeControllerTest, RelayWithUnmovedNavigatorReproducesThePoints) {
    rope->Init({0.37f, 0.2f});
    const std::vector<Vector2> before = Positions();
    rope->RePositionPoint(rope->points.points.front().get());
    // Exact equality, without a tolerance: laying the rope again must not let the points drift. A
    // null start point changes nothing either.
    EXPECT_EQ(Positions(), before);
    rope->RePositionPoint(nullptr);
    EXPECT_EQ(Positions(), before);
}

TEST_F(RopeControllerTest, BlockedMoveChangesNothingButTheRequest) {
    // On a layer the sweeps ignore, so only the strip test stops the move.
    Obstacle({1.0f, 0.0f}, 0.3f, 0);
    rope->Init({0.5f, 0.0f});
    const std::vector<Vector2> before = Positions();
    rope->SetNavigatorPosition({2.0f, 0.0f});
    // The request is recorded in naviPos even though the move was refused; the points and the
    // navigator keep their old places.
    EXPECT_EQ(rope->naviPos, Vector2(2.0f, 0.0f));
    EXPECT_EQ(Positions(), before);
    EXPECT_VEC_NEAR(rope->GetNavigatorPosition(), Vector2(0.5f, 0.0f), 1e-6f);
}

TEST_F(RopeControllerTest, TargetInsideObstacleStopsAtTheSurfaceMargin) {
    Obstacle({1.0f, 0.0f}, 0.3f);
    rope->Init({0.5f, 0.0f});
    // The target is the square's centre. Its near side is at 1.0 - 0.3 = 0.7, and 0.7 - 0.12 gives
    // the touching position.
    rope->SetNavigatorPosition({1.0f, 0.0f});
    // Head-on: circle of radius 0.12 touches at x = 0.58, pulled back by the 0.01 margin.
    EXPECT_VEC_NEAR(rope->GetNavigatorPosition(), Vector2(0.57f, 0.0f), 1e-3f);
    ExpectInvariants();
}

TEST_F(RopeControllerTest, WrapsAroundSquareAndStraightensBack) {
    Obstacle({1.0f, 0.0f}, 0.3f);
    rope->Init({0.0f, 1.0f});
    // The navigator goes over the top and down the far side. The direct line from the exit point
    // (0, 0) to (2, 0) would cut through the square, so the rope has to bend over its upper side
    // at y = 0.3.
    DragTo({2.0f, 1.0f});
    DragTo({2.0f, 0.0f});
    EXPECT_GT(Bend(), 0.2f);
    for (size_t i = 1; i < Positions().size(); ++i) {
        // Checks each pair of neighbouring points with the rope's width, so a segment that cuts a
        // corner is caught even if its two points are free.
        EXPECT_TRUE(
            PolyFunc::isStraight(Positions()[i - 1], Positions()[i], rope->lineWidth2, mirrors));
    }
    ExpectInvariants();
    // Going back the same way frees the rope from the square, so the bend must vanish and the
    // first point must still be at the exit.
    DragTo({2.0f, 1.0f});
    DragTo({0.0f, 1.0f});
    EXPECT_LT(Bend(), 1e-4f);
    EXPECT_VEC_NEAR(Positions().front(), Vector2::zero(), 1e-6f);
    ExpectInvariants();
}

TEST_F(RopeControllerTest, GetPostionClampsAtBothEndsAndInterpolates) {
    rope->Init({0.25f, 0.0f});
    // The argument is a distance along the rope. Below zero it gives the first point, beyond the
    // total length of 0.25 the last.
    EXPECT_VEC_NEAR(rope->points.GetPostion(-1.0f), Vector2::zero(), 1e-6f);
    EXPECT_VEC_NEAR(rope->points.GetPostion(5.0f), Vector2(0.25f, 0.0f), 1e-6f);
    EXPECT_VEC_NEAR(rope->points.GetPostion(0.15f), Vector2(0.15f, 0.0f), 1e-6f);
    // The doubled first point makes a segment of zero length, and this distance lies just after
    // it.
    EXPECT_VEC_NEAR(rope->points.GetPostion(0.05f), Vector2(0.05f, 0.0f), 1e-6f);
}

TEST_F(RopeControllerTest, MissingNavigatorIsAnError) {
    rope->navigator = nullptr;
    // Without a navigator the call has to report the error and return.
    rope->SetNavigatorPosition({1.0f, 0.0f});
    EXPECT_TRUE(LoggedError("navigator"));
}

// Into the left face (x = 0.7) of a wide block from the origin: with a hem the point moves
// on from where it stops (what a zero hem gives) along the face, toward the target's side, by
// the hem at most — by less when the target is nearer along the face than that.
TEST_F(RopeControllerTest, HemPositionSlidesAlongTheSurfaceByAtMostTheHem) {
    struct Case {
        Vector2 to;
        float hem;
        float slide;  // along +y; NaN: up to the target's height
    };
    const float nearer = std::nanf("");
    const Case cases[] = {
        {{1.0f, -0.6f}, 0.1f, -0.1f},
        {{1.0f, -0.6f}, 0.05f, -0.05f},
        {{1.0f, 0.6f}, 0.1f, 0.1f},
        {{1.0f, -0.05f}, 0.1f, nearer},  // nearly head-on
    };
    Obstacle({1.7f, 0.0f}, 1.0f);
    const float radius = 0.12f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to " << c.to.x << "," << c.to.y << " hem " << c.hem);
        const Vector2 stop = rope->GetHemPosition(Vector2::zero(), radius, c.to, 0.0f);
        const Vector2 result = rope->GetHemPosition(Vector2::zero(), radius, c.to, c.hem);
        EXPECT_LT(stop.x, 0.7f - radius);  // outside the face
        EXPECT_NEAR(result.x, stop.x, 1e-4f);
        EXPECT_NEAR(result.y - stop.y, std::isnan(c.slide) ? c.to.y - stop.y : c.slide, 1e-4f);
    }
}
