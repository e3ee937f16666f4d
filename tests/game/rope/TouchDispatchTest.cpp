// Dispatching fingers to sub-controllers: choice by tag, hit and order, the one-finger
// forwarding of MultipleObjectTouchBehaviour, and the unlimited late dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/toolkit/MultipleObjectTouchBehaviour.h"
#include "game/toolkit/MultipleObjectTouchFixedStepBehaviour.h"
#include "game/toolkit/MultipleObjectTouchLateBehaviour.h"
#include "game/toolkit/SingleObjectDrag.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {
using Events = std::vector<std::string>;

// Takes fingers starting at x < `reach` and logs their events under its name.
class FakeSub : public SubMultipleTouchController {
    LOODASH_COMPONENT("FakeSub")

public:
    void Awake() override {
        SubMultipleTouchController::Awake();
        // Runs when a dispatcher hands this controller a finger. The handlers read the name and
        // the log only when an event fires, so both must be set before the first finger arrives.
        registerNewTouch = [this](MultipleTouchController::Touch& touch) {
            touch.onTouchStart.Add([this](Vector2) { log->push_back(name + " start"); });
            touch.onDragging.Add([this](Vector2) { log->push_back(name + " drag"); });
            touch.onTouchEnd.Add([this](Vector2) { log->push_back(name + " end"); });
        };
    }
    // The bound is exclusive: with the default reach of 100 a finger at x 10 matches and one at
    // 500 does not, and a reach of 0 turns away x 10.
    bool isMatch(Vector2 screenPosition) override { return screenPosition.x < reach; }

    std::string name;
    float reach = 100.0f;
    // Not owned; points at the fixture's log, which all the fakes of a test share, so the order of
    // events across controllers is kept.
    Events* log = nullptr;
};
}  // namespace

// Feeds fingers straight into a dispatcher's MultipleTouchController and compares the events that
// reach the fake controllers. Sub and Create build a controller and a dispatcher that share the
// tag "Board", so they find each other through the static registry behind Choose. No real input is
// involved: a finger is an id that is registered, dragged and ended by hand.
class TouchDispatchTest : public SceneTest {
protected:
    // The object is filled in while detached, so its tag and order are already in place when it
    // enters the scene. The scene then owns it, and the returned pointer is only borrowed.
    FakeSub* Sub(const std::string& name, int order, const std::string& tag = "Board") {
        std::unique_ptr<GameObject> go = GameObject::CreateDetached(name);
        auto* sub = go->AddComponent<FakeSub>();
        sub->name = name;
        sub->order = order;
        sub->parentTag = tag;
        sub->log = &log;
        GameObject::Attach(std::move(go), nullptr);
        return sub;
    }
    template <typename Dispatcher>
    Dispatcher* Create() {
        std::unique_ptr<GameObject> go = GameObject::CreateDetached("Dispatcher");
        auto* dispatcher = go->AddComponent<Dispatcher>();
        dispatcher->touchTag = "Board";
        GameObject::Attach(std::move(go), nullptr);
        return dispatcher;
    }

    Events log;
};

TEST_F(TouchDispatchTest, ChoosesHighestOrderThenLaterWokenAmongMatches) {
    Sub("low", 1);
    Sub("high", 2);
    Sub("otherTag", 5, "Menu");
    // Has the highest order of all, but a reach of 0 rules it out; "otherTag" falls out by its
    // tag, which leaves 1 against 2.
    Sub("missed", 9)->reach = 0.0f;
    EXPECT_EQ(static_cast<FakeSub*>(SubMultipleTouchController::Choose("Board", {10, 10}))->name,
              "high");
    // Equal to "high" in order, so being woken later decides.
    Sub("tie", 2);
    EXPECT_EQ(static_cast<FakeSub*>(SubMultipleTouchController::Choose("Board", {10, 10}))->name,
              "tie");
    EXPECT_EQ(SubMultipleTouchController::Choose("None", {10, 10}), nullptr);
}

TEST_F(TouchDispatchTest, DestroyedSubControllersLeaveTheRegistry) {
    FakeSub* sub = Sub("gone", 1);
    Object::Destroy(sub->gameObject());
    // The destroy takes effect with the frame; an entry left behind would dangle in a registry
    // that outlives this test.
    Frames(1);
    EXPECT_EQ(SubMultipleTouchController::Choose("Board", {10, 10}), nullptr);
}

TEST_F(TouchDispatchTest, SecondFingerEndsTheForwardedDragThenDispatchResumes) {
    Sub("sub", 1);
    auto* dispatcher = Create<MultipleObjectTouchBehaviour>();
    MultipleTouchController& touches = dispatcher->multiTouchController;
    touches._registerNewTouch(1, {10, 10});
    touches._dragging(1, {11, 11});
    // This finger would match too, yet it gets no start: its arrival ends the first finger's drag
    // at once.
    touches._registerNewTouch(2, {20, 20});
    EXPECT_EQ(dispatcher->count, 2);
    touches._dragging(1, {12, 12});
    touches._dragging(1, {13, 13});
    touches._touchEnd(1, {13, 13});
    touches._touchEnd(2, {20, 20});
    // The drags at 12 and 13 and both lifts leave no trace, as the only end came from the second
    // finger's arrival.
    EXPECT_EQ(log, (Events{"sub start", "sub drag", "sub end"}));
    EXPECT_EQ(dispatcher->count, 0);
    EXPECT_EQ(dispatcher->currentTouch, nullptr);
    // With the count back at 0, a new finger is forwarded again.
    touches._registerNewTouch(3, {10, 10});
    EXPECT_EQ(log.back(), "sub start");
}

TEST_F(TouchDispatchTest, UnmatchedFingerIsStillCounted) {
    auto* dispatcher = Create<MultipleObjectTouchBehaviour>();
    dispatcher->multiTouchController._registerNewTouch(1, {10, 10});
    EXPECT_EQ(dispatcher->count, 1);
    EXPECT_EQ(dispatcher->currentTouch, nullptr);
    // The lift must lower the count even though no touch was forwarded, or later single fingers
    // would look like second ones.
    dispatcher->multiTouchController._touchEnd(1, {10, 10});
    EXPECT_EQ(dispatcher->count, 0);
}

TEST_F(TouchDispatchTest, LateAndFixedStepDispatchersForwardEveryFinger) {
    Sub("sub", 1);
    auto* late = Create<MultipleObjectTouchLateBehaviour>();
    late->multiTouchController._registerNewTouch(1, {10, 10});
    late->multiTouchController._registerNewTouch(2, {20, 20});
    late->multiTouchController._registerNewTouch(3, {500, 20});  // matches nobody: dropped
    EXPECT_EQ(late->multiTouchController.touches.size(), 2u);
    auto* fixed = Create<MultipleObjectTouchFixedStepBehaviour>();
    fixed->multiTouchController._registerNewTouch(1, {10, 10});
    fixed->multiTouchController._dragging(1, {11, 11});
    // Two starts come from the late dispatcher, then a start and a drag from the fixed-step one.
    // Finger id 1 can be used in both because each dispatcher has its own touch controller.
    EXPECT_EQ(log, (Events{"sub start", "sub start", "sub start", "sub drag"}));
}

namespace {
// Touches are given in screen positions; this lets a test name world points instead. It needs the
// main camera to exist already.
Vector2 ToScreen(Vector2 world) {
    const Vector3 screen = Camera::main()->WorldToScreenPoint(Vector3(world.x, world.y, 0.0f));
    return {screen.x, screen.y};
}
}  // namespace

TEST_F(TouchDispatchTest, SingleObjectDragTakesFingersOnItsColliderAndFollowsThem) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>();
    std::unique_ptr<GameObject> go = GameObject::CreateDetached("Piece");
    // Covers -0.5 to 0.5 on both axes around the origin, so (0.2, 0.2) lies on it and (2, 2) does
    // not.
    go->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    auto* drag = go->AddComponent<SingleObjectDrag>();
    drag->parentTag = "Board";
    GameObject::Attach(std::move(go), nullptr);
    auto* dispatcher = Create<MultipleObjectTouchLateBehaviour>();

    EXPECT_FALSE(drag->isMatch(ToScreen({2, 2})));
    ASSERT_TRUE(drag->isMatch(ToScreen({0.2f, 0.2f})));
    dispatcher->multiTouchController._registerNewTouch(1, ToScreen({0.2f, 0.2f}));
    dispatcher->multiTouchController._dragging(1, ToScreen({1.5f, -2.0f}));
    const Vector3 moved = drag->transform()->position();
    // The piece's centre goes to the finger itself; keeping the grab offset of 0.2 would have left
    // it at 1.3.
    EXPECT_NEAR(moved.x, 1.5f, 1e-3f);
    EXPECT_NEAR(moved.y, -2.0f, 1e-3f);
    // The depth stays that of the piece and does not take on the camera's -10.
    EXPECT_EQ(moved.z, 0.0f);
}
