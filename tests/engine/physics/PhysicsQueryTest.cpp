// Ray casts, circle casts and overlap tests: hit data, edge semantics, filtering, and that
// queries see colliders exactly as their transforms are now.
#include <cmath>
#include <limits>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {
// Pins down what ray casts, circle casts and overlap tests return, using layouts simple enough to
// work out each expected number by hand. Tests place colliders, query without running a frame, and
// compare collider, distance, point, centroid and normal. They also fix the edge rules: touching
// counts, a start inside a shape hits at distance 0, and layer masks and the trigger switch decide
// what is seen. Nearly all comparisons use the one tolerance below, with looser ones where
// rotation or large coordinates cost precision.
constexpr float kExact = 1e-5f;
// A U open at the top: the notch spans x 2..4 above y = 1.
const std::vector<Vector2> kU = {{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 1}, {2, 1}, {2, 4}, {0, 4}};
}  // namespace

class PhysicsQueryTest : public PhysicsTest {};

TEST_F(PhysicsQueryTest, RaycastReportsTheNearestFace) {
    BoxCollider2D* box = Box("wall", {5, 0}, {2, 2});
    // The direction need not be unit length.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, box);
    // The box spans x 4..6, so its near face is 4 away. Distance is in world units although the
    // direction has length 2, and the fraction is 4 out of the 10 asked for.
    EXPECT_NEAR(hit.distance, 4.0f, kExact);
    EXPECT_NEAR(hit.fraction, 0.4f, kExact);
    EXPECT_VEC_NEAR(hit.point, Vector2(4, 0), kExact);
    EXPECT_VEC_NEAR(hit.centroid, Vector2(4, 0), kExact);
    EXPECT_VEC_NEAR(hit.normal, Vector2(-1, 0), kExact);
    EXPECT_EQ(hit.transform(), box->transform());
}

TEST_F(PhysicsQueryTest, RaycastLengthLimits) {
    Box("wall", {5, 0}, {2, 2});
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3.99f));
    // A cast that ends exactly on the face at x = 4 counts as a hit.
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 4.0f));
    EXPECT_FALSE(Physics2D::Raycast({0, 1.01f}, {1, 0}));
    EXPECT_TRUE(Physics2D::Raycast({0, 1.0f}, {1, 0})) << "grazing the top face still hits";
    // Unlimited: hits, with no fraction to speak of.
    RaycastHit2D far = Physics2D::Raycast({-500, 0}, {1, 0});
    ASSERT_TRUE(far);
    // Floats near 504 are about 3e-5 apart, wider than kExact, hence the looser tolerance.
    EXPECT_NEAR(far.distance, 504.0f, 1e-3f);
    EXPECT_EQ(far.fraction, 0.0f);
    // A negative distance casts backwards.
    RaycastHit2D back = Physics2D::Raycast({8, 0}, {1, 0}, -10.0f);
    ASSERT_TRUE(back);
    // From x = 8 the ray runs towards negative x and meets the right face at x = 6, whose normal
    // points back at the start.
    EXPECT_NEAR(back.distance, 2.0f, kExact);
    EXPECT_VEC_NEAR(back.normal, Vector2(1, 0), kExact);
}

TEST_F(PhysicsQueryTest, RayStartingInsideHitsAtDistanceZero) {
    BoxCollider2D* toilet = Box("toilet", {5, 0}, {2, 2});
    Box("beyond", {5, 3}, {2, 2});
    // The ray starts within the first box and would go on to the second. The start wins with
    // distance 0, and as no face was crossed the normal is the reversed direction.
    RaycastHit2D hit = Physics2D::Raycast({5, 0.5f}, {0, 1}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, toilet);
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_VEC_NEAR(hit.point, Vector2(5, 0.5f), kExact);
    EXPECT_VEC_NEAR(hit.normal, Vector2(0, -1), kExact);
    // The draw mode's toilet test: a tiny ray from a point on the toilet.
    EXPECT_EQ(Physics2D::Raycast({4, 1}, {1, 0}, 0.01f).collider, toilet);
    // A zero direction tests the start only.
    EXPECT_EQ(Physics2D::Raycast({5, 0}, {0, 0}, 5.0f).collider, toilet);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 5.0f));
}

TEST_F(PhysicsQueryTest, LayerMaskSelectsWhatTheRaySees) {
    int player = LayerMask::NameToLayer("Player"), wall = LayerMask::NameToLayer("Wall");
    BoxCollider2D* near = Box("character", {2, 0}, {1, 1}, player);
    BoxCollider2D* far = Box("wall", {6, 0}, {1, 1}, wall);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, near);
    // The nearer box on another layer does not block the ray: the mask filters first and the
    // nearest is picked from what remains.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 20, LayerMask::GetMask({"Wall"})).collider, far);
    // An empty mask selects no layer at all.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 20, 0));
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 20, LayerMask::GetMask({"Wall"})).size(), 1u);
}

TEST_F(PhysicsQueryTest, RaycastAllIsSortedByDistanceWithOneHitPerCollider) {
    // Created out of order along the ray, so the expected order must come from sorting by distance
    // and not from creation.
    BoxCollider2D* c = Box("c", {9, 0}, {1, 1});
    BoxCollider2D* a = Box("a", {0, 0}, {1, 1});  // holds the origin
    BoxCollider2D* b = Box("b", {3, 0}, {1, 1});
    PolygonCollider2D* u = Polygon("u", kU);  // concave: several pieces, still one hit
    // The outline now spans x 5..11, and the ray passes at its local y = 2, above the notch floor.
    // It crosses the left arm (5..7) and the right arm (9..11), but just the first entry at 5 is
    // reported.
    u->transform()->SetPosition({5, -2});
    auto hits = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider, a);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].collider, b);
    EXPECT_NEAR(hits[1].distance, 2.5f, kExact);
    EXPECT_EQ(hits[2].collider, u);
    EXPECT_NEAR(hits[2].distance, 5.0f, kExact);
    EXPECT_EQ(hits[3].collider, c);
    EXPECT_NEAR(hits[3].distance, 8.5f, kExact);
}

TEST_F(PhysicsQueryTest, CircleCastAgainstBoxFaceAndCorner) {
    BoxCollider2D* box = Box("wall", {5, 0}, {2, 2});
    RaycastHit2D face = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 10.0f);
    ASSERT_TRUE(face);
    EXPECT_EQ(face.collider, box);
    // The circle's centre stops one radius short of the face: 4 - 0.5 = 3.5. The centroid is that
    // centre, while the point lies on the box.
    EXPECT_NEAR(face.distance, 3.5f, kExact);
    EXPECT_NEAR(face.fraction, 0.35f, kExact);
    EXPECT_VEC_NEAR(face.centroid, Vector2(3.5f, 0), kExact);
    EXPECT_VEC_NEAR(face.point, Vector2(4, 0), kExact);
    EXPECT_VEC_NEAR(face.normal, Vector2(-1, 0), kExact);

    // Passing 0.3 above the corner (4, 1): the circle touches it 0.4 before x = 4.
    RaycastHit2D corner = Physics2D::CircleCast({0, 1.3f}, 0.5f, {1, 0}, 10.0f);
    ASSERT_TRUE(corner);
    // At contact the centre is 0.5 from the corner and 0.3 above it, so sqrt(0.25 - 0.09) = 0.4
    // before it. The normal is the offset (-0.4, 0.3) divided by the radius.
    EXPECT_NEAR(corner.distance, 3.6f, kExact);
    EXPECT_VEC_NEAR(corner.centroid, Vector2(3.6f, 1.3f), kExact);
    EXPECT_VEC_NEAR(corner.point, Vector2(4, 1), kExact);
    EXPECT_VEC_NEAR(corner.normal, Vector2(-0.8f, 0.6f), kExact);

    // The circle's lowest point is at y = 1.01, just above the top face at 1.
    EXPECT_FALSE(Physics2D::CircleCast({0, 1.51f}, 0.5f, {1, 0}, 10.0f));
}

TEST_F(PhysicsQueryTest, CircleCastIntoAConcaveNotchSeesOnlyTheOutline) {
    PolygonCollider2D* u = Polygon("u", kU);
    // Makes sure the outline really is split into pieces; with a single shape there would be no
    // inner edges and the casts below would prove nothing.
    ASSERT_GT(u->shapeCount(), 1);
    // Down into the notch: the inner diagonals of the triangulation are never hit.
    RaycastHit2D floor = Physics2D::CircleCast({3, 6}, 0.5f, {0, -1}, 10.0f);
    ASSERT_TRUE(floor);
    // The floor is at y = 1, so the centre stops at 1.5, having come 4.5 from y = 6.
    EXPECT_NEAR(floor.distance, 4.5f, kExact);
    EXPECT_VEC_NEAR(floor.centroid, Vector2(3, 1.5f), kExact);
    EXPECT_VEC_NEAR(floor.point, Vector2(3, 1), kExact);
    EXPECT_VEC_NEAR(floor.normal, Vector2(0, 1), kExact);
    // Sideways inside the notch: the inner wall faces left.
    RaycastHit2D wall = Physics2D::CircleCast({3, 3}, 0.5f, {1, 0}, 10.0f);
    ASSERT_TRUE(wall);
    // The inner wall is at x = 4, so the centre moves from 3 to 3.5.
    EXPECT_NEAR(wall.distance, 0.5f, kExact);
    EXPECT_VEC_NEAR(wall.normal, Vector2(-1, 0), kExact);
    EXPECT_VEC_NEAR(wall.centroid, Vector2(3.5f, 3), kExact);
    EXPECT_NEAR(Physics2D::Raycast({3, 6}, {0, -1}).distance, 5.0f, kExact);
}

TEST_F(PhysicsQueryTest, CircleCastThatStartsOverlappingHitsAtZero) {
    Box("wall", {5, 0}, {2, 2});
    // Centre outside, circle overlapping: the normal points from the box to the centre.
    for (Vector2 direction : {Vector2(1, 0), Vector2(-1, 0)}) {
        // The centre is 0.2 from the face, within the radius of 0.5. Towards or away from the box
        // the result is the same, so the normal comes from the positions and not from the
        // direction.
        RaycastHit2D hit = Physics2D::CircleCast({3.8f, 0}, 0.5f, direction, 10.0f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.distance, 0.0f);
        EXPECT_EQ(hit.fraction, 0.0f);
        EXPECT_VEC_NEAR(hit.centroid, Vector2(3.8f, 0), kExact);
        EXPECT_VEC_NEAR(hit.point, Vector2(4, 0), kExact);
        EXPECT_VEC_NEAR(hit.normal, Vector2(-1, 0), kExact);
    }
    // Centre inside: the normal is against the direction.
    RaycastHit2D inside = Physics2D::CircleCast({5, 0}, 0.5f, {0, 1}, 10.0f);
    EXPECT_EQ(inside.distance, 0.0f);
    EXPECT_VEC_NEAR(inside.normal, Vector2(0, -1), kExact);
    // Just touching and moving away is no overlap.
    EXPECT_FALSE(Physics2D::CircleCast({3.5f, 0}, 0.5f, {-1, 0}, 10.0f));
}

TEST_F(PhysicsQueryTest, CircleCastAllAgainstCircles) {
    CircleCollider2D* first = Circle("first", {4, 0}, 1.0f);
    CircleCollider2D* second = Circle("second", {8, 0.5f}, 1.0f);
    auto hits = Physics2D::CircleCastAll({0, 0}, 0.5f, {1, 0}, 20.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, first);
    // The surfaces meet when the centres are 1 + 0.5 apart, so 4 - 1.5 = 2.5. The first circle
    // does not stop the cast from also reporting the second.
    EXPECT_NEAR(hits[0].distance, 2.5f, kExact);
    EXPECT_VEC_NEAR(hits[0].point, Vector2(3, 0), kExact);
    EXPECT_EQ(hits[1].collider, second);
    // Centre distance 1.5 at contact, 0.5 off the line.
    EXPECT_NEAR(hits[1].distance, 8.0f - std::sqrt(1.5f * 1.5f - 0.25f), kExact);
}

TEST_F(PhysicsQueryTest, OverlapsCountTouchingAndComeInWorldOrder) {
    CircleCollider2D* circle = Circle("circle", {3, 0}, 1.0f);  // enters the world first
    BoxCollider2D* box = Box("box", {0, 0}, {2, 2});
    // The probe spans x 1..2 and just touches the box's right side at 1 and the circle's left side
    // at 2. The circle is listed first because it entered the world first, and a radius of 0.49
    // reaches neither.
    auto all = Physics2D::OverlapCircleAll({1.5f, 0}, 0.5f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], circle);
    EXPECT_EQ(all[1], box);
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 0.5f), circle);
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 0.49f), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), box) << "the boundary counts";
    EXPECT_EQ(Physics2D::OverlapPoint({1.01f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3.5f, 0.5f}), circle);
    box->gameObject()->SetLayer(LayerMask::NameToLayer("Toilet"));
    // The layer change applies at once, with no frame run, and the mask lets the box win although
    // the circle is earlier in world order.
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 0.5f, LayerMask::GetMask({"Toilet"})), box);
    EXPECT_TRUE(box->OverlapPoint({0, 0}));
    EXPECT_FALSE(box->OverlapPoint({3, 0}));
}

TEST_F(PhysicsQueryTest, TriggersAreHitUnlessSwitchedOff) {
    BoxCollider2D* trap = Box("trap", {2, 0}, {1, 1});
    trap->SetIsTrigger(true);
    BoxCollider2D* wall = Box("wall", {5, 0}, {1, 1});
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, trap);
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, wall);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
    // The switch is set through a static call and belongs to no object of this test, so it is
    // turned back on for tests that follow.
    Physics2D::SetQueriesHitTriggers(true);
}

TEST_F(PhysicsQueryTest, QueriesSeeTransformsAsTheyAreNow) {
    BoxCollider2D* box = Box("mover", {5, 0}, {2, 2});
    // No frame runs between the move and the casts, so the query itself has to bring the shape up
    // to date. The box's bottom is now at y = 4.
    box->transform()->SetPosition({0, 5});
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 20.0f));
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}, 20.0f).distance, 4.0f, kExact);

    // A child follows its parent's rotation and scale: a 2 x 1 box, turned a quarter turn
    // and doubled, is 2 wide and 4 tall.
    GameObject* parent = Place("parent", {10, 0}, 0);
    auto* child = GameObject::Create("child", parent->transform())->AddComponent<BoxCollider2D>();
    child->SetSize({2, 1});
    parent->transform()->SetEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 1});
    Rect bounds = child->bounds();
    EXPECT_NEAR(bounds.width, 2.0f, 1e-4f);
    EXPECT_NEAR(bounds.height, 4.0f, 1e-4f);
    // The child is centred on y = 0 and 4 tall, so its bottom is at -2, which is 8 away from -10.
    EXPECT_NEAR(Physics2D::Raycast({10, -10}, {0, 1}).distance, 8.0f, 1e-4f);
    // Mirroring by a negative scale keeps the shape valid.
    parent->transform()->SetLocalScale({-2, 2, 1});
    // The box is symmetric, so mirroring leaves the distance unchanged; what is tested is that
    // reversed winding still gives a usable shape.
    EXPECT_NEAR(Physics2D::Raycast({10, -10}, {0, 1}).distance, 8.0f, 1e-4f);
}

TEST_F(PhysicsQueryTest, ColliderLeavesQueriesAtOnce) {
    BoxCollider2D* box = Box("box", {2, 0}, {1, 1});
    box->SetEnabled(false);
    // Disabling and deactivating need no frame to take effect, unlike the simulated flag of the
    // new body further down.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));
    box->SetEnabled(true);
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}));
    box->gameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
    box->gameObject()->SetActive(true);
    auto* body = box->gameObject()->AddComponent<Rigidbody2D>();
    body->SetSimulated(false);
    Frames(1);  // the body is picked up at the next step
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));
}

TEST_F(PhysicsQueryTest, BadArgumentsAreErrorsThatFindNothing) {
    Box("box", {0, 0}, {2, 2});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}));
    EXPECT_TRUE(LoggedError("Physics2D.Raycast: the origin"));
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, nan));
    EXPECT_TRUE(Physics2D::CircleCastAll({-5, 0}, -1.0f, {1, 0}).empty());
    EXPECT_TRUE(LoggedError("Physics2D.CircleCastAll: the radius"));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, nan), nullptr);
    // One error for each of the four bad calls: NaN origin, NaN distance, negative radius and NaN
    // radius. The box at the origin lies where the calls aim, so the empty results come from the
    // refusal.
    EXPECT_EQ(Debug::errors().size(), 4u);
}
