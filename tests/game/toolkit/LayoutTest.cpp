// Collider fitters, the change callbacks and the one-time set-up components of the layout
// helpers: RectCloneSize, TransformScaleByCanvas, TransformUpdater, SetCenterOfMass and
// SortingLayerKeeper.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "game/toolkit/BoxColliderFitter.h"
#include "game/toolkit/CapsuleColliderFitter.h"
#include "game/toolkit/CircleColliderFitter.h"
#include "game/toolkit/ContentDimensionChangeCallBack.h"
#include "game/toolkit/ContentPositionChangeCallBack.h"
#include "game/toolkit/ContentRotationChangeCallBack.h"
#include "game/toolkit/ContentScaleChangeCallBack.h"
#include "game/toolkit/RectCloneSize.h"
#include "game/toolkit/SetCenterOfMass.h"
#include "game/toolkit/SortingLayerKeeper.h"
#include "game/toolkit/TransformScaleByCanvas.h"
#include "game/toolkit/TransformUpdater.h"
#include "tests/engine/ui/UIFixture.h"

namespace {
// Places elements under a canvas or plain objects in the scene, changes their size or placement,
// and checks what the layout components do in answer. Fitters, size callbacks and size followers
// react inside the resize call, whereas the position, rotation and scale callbacks compare values
// from frame to frame. Components that do their work on activation are added to an inactive
// object, configured, and then switched on. Those that remove themselves afterwards are gone one
// frame later.
class LayoutTest : public UITest {
protected:
    // A 100 x 40 element off-centre (pivot at its lower-left corner) under a canvas.
    RectTransform* Element(const std::string& name = "Element") {
        RectTransform* rt = MakeElement(name, canvas->transform(), {100, 40});
        // With the pivot in the corner the rectangle runs from (0, 0) to (100, 40), so its centre
        // is (50, 20). A fitter that forgot the pivot would leave its collider at offset zero and
        // be noticed.
        rt->SetPivot({0, 0});
        return rt;
    }
    void SetUp() override {
        // The base fixture is prepared first, as MakeCanvas comes from it.
        UITest::SetUp();
        canvas = MakeCanvas();
    }
    Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, BoxAndCircleFitTheRectangleAndRefitWhenItResizes) {
    RectTransform* rt = Element();
    auto* box = rt->gameObject()->AddComponent<BoxColliderFitter>();
    auto* boxCollider = rt->gameObject()->GetComponent<BoxCollider2D>();
    ASSERT_NE(boxCollider, nullptr) << "the fitter adds its collider";
    EXPECT_EQ(boxCollider->offset(), Vector2(50, 20));
    EXPECT_EQ(boxCollider->size(), Vector2(100, 40));

    RectTransform* other = Element("Round");
    other->gameObject()->AddComponent<CircleColliderFitter>();
    auto* circle = other->gameObject()->GetComponent<CircleCollider2D>();
    EXPECT_EQ(circle->offset(), Vector2(50, 20));
    // Half of the shorter side, 40 / 2, so the circle stays inside the rectangle.
    EXPECT_FLOAT_EQ(circle->radius(), 20.0f);

    // No frame runs before the next check: the refit has to happen within the size change.
    rt->SetSizeDelta({60, 80});
    EXPECT_EQ(boxCollider->size(), Vector2(60, 80));
    box->SetEnabled(false);
    rt->SetSizeDelta({10, 10});
    EXPECT_EQ(boxCollider->size(), Vector2(60, 80)) << "a disabled fitter does not refit";
}

struct CapsuleCase {
    CapsuleDirection2D direction;
    bool overflow;
    Vector2 size;
};

class CapsuleFitterTest : public LayoutTest, public ::testing::WithParamInterface<CapsuleCase> {};

TEST_P(CapsuleFitterTest, LengthensAlongItsAxisWithOverflow) {
    RectTransform* rt = Element();
    // Activation triggers the first fit, so direction and overflow must be in place before it. On
    // an active object the fit could run with the default settings.
    rt->gameObject()->SetActive(false);
    rt->gameObject()->AddComponent<CapsuleCollider2D>()->SetDirection(GetParam().direction);
    rt->gameObject()->AddComponent<CapsuleColliderFitter>()->overflow = GetParam().overflow;
    rt->gameObject()->SetActive(true);
    auto* capsule = rt->gameObject()->GetComponent<CapsuleCollider2D>();
    EXPECT_EQ(capsule->size(), GetParam().size);
    EXPECT_EQ(capsule->offset(), Vector2(50, 20));
}

// Overflow adds the cross side to the side along the axis. Horizontal gives 100 + 40 = 140 wide,
// vertical gives 40 + 100 = 140 high, and the other side keeps its length. Without overflow the
// capsule simply takes the 100 x 40 rectangle.
INSTANTIATE_TEST_SUITE_P(
    Directions, CapsuleFitterTest,
    ::testing::Values(CapsuleCase{CapsuleDirection2D::Horizontal, true, {140, 40}},
                      CapsuleCase{CapsuleDirection2D::Vertical, true, {100, 140}},
                      CapsuleCase{CapsuleDirection2D::Horizontal, false, {100, 40}}));

TEST_F(LayoutTest, FitterWithoutARectangleDoesNothing) {
    GameObject* go = GameObject::Create("Plain");
    go->AddComponent<BoxColliderFitter>();
    // A plain Transform has no rectangle to fit. The collider is still added, and it keeps its
    // default size of one by one.
    EXPECT_EQ(go->GetComponent<BoxCollider2D>()->size(), Vector2::one());
}

TEST_F(LayoutTest, DimensionCallbackRunsOnEverySizeChangeOnly) {
    RectTransform* rt = Element();
    int changes = 0;
    rt->gameObject()->AddComponent<ContentDimensionChangeCallBack>()->onChange.AddListener(
        [&] { ++changes; });
    // Moving leaves the size as it was, and the frames that follow give a polling callback time to
    // report wrongly.
    rt->SetAnchoredPosition({30, 30});
    Frames(2);
    EXPECT_EQ(changes, 0);
    rt->SetSizeDelta({120, 40});
    EXPECT_EQ(changes, 1);
}

TEST_F(LayoutTest, PositionCallbackSkipsTheFirstFrameAndReportsATinyMoveOnce) {
    GameObject* go = GameObject::Create("Mover");
    auto* watch = go->AddComponent<ContentPositionChangeCallBack>();
    std::vector<ContentPositionChangeCallBack*> reports;
    watch->onChange.AddListener([&](ContentPositionChangeCallBack* c) { reports.push_back(c); });
    go->transform()->SetPosition({3, 0, 0});  // moved in its first frame only
    Frames(1);
    // The starting position is taken during the first frame, not when the component is added;
    // otherwise the move to x = 3 would have been reported.
    EXPECT_TRUE(reports.empty());
    go->transform()->SetPosition({3.001f, 0, 0});
    // Three frames but one report: after reporting, the callback must take the new position as its
    // base, or it would fire again in each later frame.
    Frames(3);
    EXPECT_EQ(reports, (std::vector<ContentPositionChangeCallBack*>{watch}));
}

TEST_F(LayoutTest, RotationAndWorldScaleCallbacksReportChangesOfTheParent) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    int rotations = 0;
    int scales = 0;
    child->AddComponent<ContentRotationChangeCallBack>()->onChange.AddListener(
        [&](ContentRotationChangeCallBack*) { ++rotations; });
    child->AddComponent<ContentScaleChangeCallBack>()->onChange.AddListener(
        [&](ContentScaleChangeCallBack*) { ++scales; });
    // Lets both callbacks record their starting values, since a change made in the first frame
    // goes unreported.
    Frames(1);
    // The child's local rotation does not change here, nor does its local scale below, so the
    // callbacks must compare world values to notice.
    parent->transform()->SetEulerAngles({0, 0, 30});
    Frames(1);
    parent->transform()->SetLocalScale({2, 2, 1});
    // The second frame would reveal a change that is reported twice.
    Frames(2);
    EXPECT_EQ(rotations, 1);
    EXPECT_EQ(scales, 1);
}

class RectCloneSizeTest : public LayoutTest {
protected:
    RectCloneSize* Follower(bool smaller, bool applyPosition) {
        RectTransform* own = Element("Follower");
        // Kept inactive until the fields are set, so that the component finds `followed` and its
        // options when it starts. SetUp must have created `followed` by then.
        own->gameObject()->SetActive(false);
        auto* clone = own->gameObject()->AddComponent<RectCloneSize>();
        clone->smaller = smaller;
        clone->applyPositon = applyPosition;
        clone->follow = followed;
        own->gameObject()->SetActive(true);
        return clone;
    }
    void SetUp() override {
        LayoutTest::SetUp();
        // The size equals the follower's own, so later differences come from the resize alone,
        // while the position differs to give the position test something to copy.
        followed = MakeElement("Followed", canvas->transform(), {100, 40}, {200, 300});
    }
    RectTransform* followed = nullptr;
};

TEST_F(RectCloneSizeTest, GrowsWithTheFollowedRectangleButDoesNotShrink) {
    RectCloneSize* clone = Follower(false, false);
    followed->SetSizeDelta({150, 30});
    // The axes are treated separately: the width grows from 100 to 150, but the height stays at 40
    // because the followed 30 is smaller.
    EXPECT_EQ(clone->uiRect()->rect().size(), Vector2(150, 40));
    followed->SetSizeDelta({50, 20});
    // The follower keeps the largest size reached, not its original one.
    EXPECT_EQ(clone->uiRect()->rect().size(), Vector2(150, 40));
}

TEST_F(RectCloneSizeTest, SmallerTakesTheSizeExactlyAndPositionFollows) {
    RectCloneSize* clone = Follower(true, true);
    followed->SetSizeDelta({50, 20});
    EXPECT_EQ(clone->uiRect()->rect().size(), Vector2(50, 20));
    EXPECT_EQ(clone->transform()->position(), followed->position());
}

TEST_F(RectCloneSizeTest, FollowerDestroyedBeforeTheFollowedIsForgotten) {
    RectCloneSize* clone = Follower(true, false);
    Object::Destroy(clone->gameObject());
    // Destruction is carried out during the frame, so the follower must be given one to go away
    // before the followed element is resized.
    Frames(1);
    followed->SetSizeDelta({10, 10});  // would reach a destroyed follower
    EXPECT_TRUE(Debug::errors().empty());
}

TEST_F(LayoutTest, ScaleByCanvasMultipliesByReferenceOverCanvasHeight) {
    // Must come before MakeCanvas, so that the new canvas is laid out for this screen.
    RenderSystem::SetScreenSize(1080, 2400);
    Canvas* tall = MakeCanvas("Tall");  // width-matched: 1080 x 2400 canvas units
    GameObject* art = GameObject::Create("Art");
    art->SetActive(false);
    art->transform()->SetLocalScale({2, 1, 1});
    art->AddComponent<TransformScaleByCanvas>()->canvas = tall;
    art->SetActive(true);
    // The factor is 0.8, which for a canvas 2400 units high means a reference height of 1920. It
    // multiplies the existing scale on the three axes, so x goes from 2 to 1.6 and is not replaced
    // by 0.8.
    EXPECT_EQ(art->transform()->localScale(), Vector3(1.6f, 0.8f, 0.8f));
}

class UpdaterTest : public LayoutTest {
protected:
    // A placeholder between two siblings, standing for a template with a marker component.
    GameObject* Placeholder(bool asChild, bool updateScale) {
        GameObject* row = GameObject::Create("Row");
        GameObject::Create("Before", row->transform());
        GameObject* placeholder = GameObject::Create("Slot", row->transform());
        GameObject::Create("After", row->transform());
        // Position and scale both differ from the template's, so a check can tell which of the two
        // objects a copy took them from.
        placeholder->transform()->SetLocalPosition({4, 5, 0});
        placeholder->transform()->SetLocalScale({3, 3, 1});
        // The updater acts once it is active, so its fields and the template are set first.
        placeholder->SetActive(false);
        auto* updater = placeholder->AddComponent<TransformUpdater>();
        updater->UpdateAsChild = asChild;
        updater->UpdateScale = updateScale;
        updater->templateTransform = templateObject->transform();
        placeholder->SetActive(true);
        return placeholder;
    }
    // Lists the children in sibling order, which is what the replacement must preserve.
    static std::vector<std::string> Names(const GameObject* parent) {
        std::vector<std::string> names;
        for (auto& child : parent->children())
            names.push_back(child->name());
        return names;
    }
    void SetUp() override {
        LayoutTest::SetUp();
        templateObject = GameObject::Create("Template");
        templateObject->transform()->SetLocalPosition({9, 9, 0});
    }
    GameObject* templateObject = nullptr;
};

TEST_F(UpdaterTest, ReplacementTakesThePlaceholdersPlaceInTheSiblingOrder) {
    GameObject* placeholder = Placeholder(false, true);
    // Fetched before the frame runs, because the placeholder itself is gone afterwards and can't
    // be asked for its parent.
    GameObject* row = placeholder->parentObject();
    Frames(1);
    // The middle child is now the copy. It carries the placeholder's name as well as its index, so
    // code that looks up either one still finds it.
    ASSERT_EQ(Names(row), (std::vector<std::string>{"Before", "Slot", "After"}));
    Transform* copy = row->transform()->GetChild(1);
    // The template is copied, not moved into the row, and so can serve further placeholders.
    EXPECT_NE(copy->gameObject(), templateObject);
    EXPECT_EQ(copy->localPosition(), Vector3(4, 5, 0));
    EXPECT_EQ(copy->localScale(), Vector3(3, 3, 1));
}

TEST_F(UpdaterTest, ReplacementKeepsTheTemplateScaleUnlessAsked) {
    GameObject* row = Placeholder(false, false)->parentObject();
    Frames(1);
    // With UpdateScale off, the placeholder's (3, 3, 1) is ignored and the template's own scale of
    // one remains.
    EXPECT_EQ(row->transform()->GetChild(1)->localScale(), Vector3::one());
}

TEST_F(UpdaterTest, AsChildFillsThePlaceholderAndRemovesOnlyTheUpdater) {
    GameObject* placeholder = Placeholder(true, false);
    Frames(1);
    // In this mode the placeholder survives as the holder of the copy.
    ASSERT_EQ(placeholder->children().size(), 1u);
    GameObject* copy = placeholder->children()[0].get();
    EXPECT_EQ(copy->name(), "Slot");
    // Neither the template's (9, 9) nor the placeholder's (4, 5) is used: the holder already
    // stands in the right place, and a further offset would shift the copy away from it.
    EXPECT_EQ(copy->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(placeholder->GetComponent<TransformUpdater>(), nullptr);
}

TEST_F(LayoutTest, CenterOfMassMovesToTheMarkerInBodySpaceThenTheSetterGoes) {
    GameObject* cart = GameObject::Create("Cart");
    cart->transform()->SetPosition({10, 0, 0});
    cart->transform()->SetLocalScale({2, 2, 1});
    auto* body = cart->AddComponent<Rigidbody2D>();
    GameObject* marker = GameObject::Create("Marker");
    marker->transform()->SetPosition({12, -1, 0});
    cart->SetActive(false);
    cart->AddComponent<SetCenterOfMass>()->centerOfMass = marker->transform();
    cart->SetActive(true);
    // The marker is (2, -1) away from the cart in world space. Divided by the cart's scale of 2
    // this gives (1, -0.5) in body space. The value is there right after activation, and only the
    // removal waits for the frame.
    EXPECT_EQ(body->centerOfMass(), Vector2(1, -0.5f));
    Frames(1);
    EXPECT_EQ(cart->GetComponent<SetCenterOfMass>(), nullptr);
}

TEST_F(LayoutTest, SortingLayerKeeperRemovesItselfInTheRunningGame) {
    GameObject* go = GameObject::Create("Shape");
    go->AddComponent<SortingLayerKeeper>();
    // The removal is deferred, so the component is looked for after a frame has passed.
    Frames(1);
    EXPECT_EQ(go->GetComponent<SortingLayerKeeper>(), nullptr);
}
}  // namespace
