// World and local placement through rotated and mirrored parents; sibling order.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {
// Places transforms under moved, scaled, turned and mirrored parents and compares the results with
// values worked out by hand. A local point is scaled first, then rotated, then moved by the
// parent, and the inverse undoes these steps in reverse. ExpectNear compares vectors by component
// with a small tolerance, since the rotations are computed in floating point.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

class TransformTest : public SceneTest {};

TEST_F(TransformTest, ChildWorldPositionUnderRotatedMirroredParent) {
    Transform* parent = GameObject::Create("p")->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({-2, 1, 1});
    Transform* child = GameObject::Create("c", parent)->transform();
    child->SetLocalPosition({1, 0, 0});
    // (1,0) scaled to (-2,0), turned 90° to (0,-2), moved to (10,-2).
    ExpectNear(child->position(), {10, -2, 0});
    ExpectNear(child->InverseTransformPoint({10, -2, 0}), {0, 0, 0});
    ExpectNear(parent->InverseTransformPoint({10, -2, 0}), {1, 0, 0});
    // Setting a world position solves for the local one: the offset (2, 4) turned back by 90° is
    // (4, -2), and divided by the scale (-2, 1) it gives (-2, -2).
    child->SetPosition({12, 4, 0});
    ExpectNear(child->position(), {12, 4, 0});
    ExpectNear(child->lossyScale(), {-2, 1, 1});
}

TEST_F(TransformTest, SetParentKeepsOrResetsWorldPlacement) {
    Transform* parent = GameObject::Create("p")->transform();
    parent->SetLocalPosition({5, 5, 0});
    parent->SetLocalScale({2, 2, 1});
    Transform* a = GameObject::Create("a")->transform();
    a->SetLocalPosition({1, 1, 0});
    a->SetParent(parent);
    ExpectNear(a->position(), {1, 1, 0});
    // The world position is kept, so the local one becomes (1 - 5) / 2 = -2.
    ExpectNear(a->localPosition(), {-2, -2, 0});
    Transform* b = GameObject::Create("b")->transform();
    b->SetLocalPosition({1, 1, 0});
    b->SetParent(parent, false);
    // With false the local position is kept instead: 5 + 2 * 1 = 7.
    ExpectNear(b->position(), {7, 7, 0});
    b->SetParent(nullptr);
    ExpectNear(b->position(), {7, 7, 0});
    EXPECT_EQ(parent->childCount(), 1);
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    Transform* parent = GameObject::Create("p")->transform();
    Transform* a = GameObject::Create("a", parent)->transform();
    Transform* b = GameObject::Create("b", parent)->transform();
    GameObject::Create("deep", b);
    EXPECT_EQ(a->GetSiblingIndex(), 0);
    a->SetAsLastSibling();
    EXPECT_EQ(parent->GetChild(0), b);
    EXPECT_EQ(parent->GetChild(1), a);
    a->SetSiblingIndex(0);
    EXPECT_EQ(parent->GetChild(0), a);
    // The path is relative to the parent, with a slash between levels.
    EXPECT_EQ(parent->Find("b/deep")->gameObject()->name(), "deep");
    EXPECT_EQ(parent->Find("missing"), nullptr);
}

TEST_F(TransformTest, EulerAnglesRoundTripAboutZ) {
    Transform* t = GameObject::Create("t")->transform();
    t->SetEulerAngles({0, 0, 270});
    EXPECT_NEAR(t->eulerAngles().z, 270.0f, 1e-3f);
    // A turn of 270° anticlockwise takes up, (0, 1), to (1, 0).
    ExpectNear(t->up(), {1, 0, 0});
}
