// Per-finger touch records: registration, drags, ends, freezing, release order, and the
// frame poll's delay, UI-element gate and release on disable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/GameObject.h"
#include "game/toolkit/MultipleTouchBehaviour.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {
// Claims every finger and logs its events as "start 1", "drag 1", "end 1".
struct TouchLog {
    std::vector<std::string> events;
    // Filled together with each "end" entry in events, so the n-th position belongs to the n-th
    // end logged.
    std::vector<Vector2> endPositions;

    // Replaces the controller's registration hook with one that adds a listener for each of the
    // three touch events. The listeners capture this log by pointer, so it must stay alive at the
    // same address while the controller can still raise them; the finger id is copied into them as
    // text.
    void Claim(MultipleTouchController& controller) {
        controller.registerNewTouch = [this](MultipleTouchController::Touch& touch) {
            const std::string id = std::to_string(touch.fingerID);
            touch.onTouchStart.Add([this, id](Vector2) { events.push_back("start " + id); });
            touch.onDragging.Add([this, id](Vector2) { events.push_back("drag " + id); });
            touch.onTouchEnd.Add([this, id](Vector2 p) {
                events.push_back("end " + id);
                endPositions.push_back(p);
            });
        };
    }
};

using Events = std::vector<std::string>;
}  // namespace

TEST(MultipleTouchControllerTest, RoutesPhasesPerFinger) {
    MultipleTouchController controller;
    TouchLog log;
    log.Claim(controller);
    controller.touchUpdate(TouchPhase::Began, 1, {1, 1});
    controller.touchUpdate(TouchPhase::Began, 2, {5, 5});
    controller.touchUpdate(TouchPhase::Moved, 1, {2, 2});
    // A finger that rests raises no event: finger 2 adds nothing to the log between its start and
    // its cancel.
    controller.touchUpdate(TouchPhase::Stationary, 2, {5, 5});
    controller.touchUpdate(TouchPhase::Ended, 1, {3, 3});
    controller.touchUpdate(TouchPhase::Moved, 1, {4, 4});  // no record any more
    EXPECT_EQ(log.events, (Events{"start 1", "start 2", "drag 1", "end 1"}));
    ASSERT_EQ(controller.touches.size(), 1u);
    EXPECT_EQ(controller.touches[0]->fingerID, 2);
    // Canceled removes the record just as Ended does, which leaves the list empty.
    controller.touchUpdate(TouchPhase::Canceled, 2, {6, 6});
    EXPECT_TRUE(controller.touches.empty());
}

TEST(MultipleTouchControllerTest, ReleaseAllEndsInRegistrationOrderAtLastPositions) {
    MultipleTouchController controller;
    TouchLog log;
    log.Claim(controller);
    controller._registerNewTouch(7, {1, 1});
    controller._registerNewTouch(3, {2, 2});
    // Only finger 7 moves, so it must end at {9, 9} while finger 3 ends where it began, at {2, 2}.
    // Ids 7 and 3 are registered in falling order, so an order sorted by id would fail here.
    controller._dragging(7, {9, 9});
    controller.releaseAllTouch();
    EXPECT_EQ(log.events, (Events{"start 7", "start 3", "drag 7", "end 7", "end 3"}));
    EXPECT_EQ(log.endPositions, (std::vector<Vector2>{{9, 9}, {2, 2}}));
    EXPECT_TRUE(controller.touches.empty());
}

TEST(MultipleTouchControllerTest, FreezingHoldsDragsButNotTheEnd) {
    MultipleTouchController controller;
    TouchLog log;
    log.Claim(controller);
    controller._registerNewTouch(1, {1, 1});
    // While the flag is set, a drag neither raises an event nor moves lastPosition, which stays at
    // {1, 1} despite the drag to {5, 5}.
    controller.touches[0]->freezing = true;
    controller._dragging(1, {5, 5});
    EXPECT_EQ(controller.touches[0]->lastPosition, Vector2(1, 1));
    controller._touchEnd(1, {6, 6});
    EXPECT_EQ(log.events, (Events{"start 1", "end 1"}));
}

TEST(MultipleTouchControllerTest, SecondBeganEndsTheOldRecordAndUnclaimedFingersDrop) {
    MultipleTouchController controller;
    TouchLog log;
    log.Claim(controller);
    controller._registerNewTouch(1, {1, 1});
    // The same id begins again without having ended. The old record must end before the new one
    // starts, so a finger never holds two records.
    controller._registerNewTouch(1, {2, 2});
    EXPECT_EQ(log.events, (Events{"start 1", "end 1", "start 1"}));
    EXPECT_EQ(controller.touches.size(), 1u);

    MultipleTouchController unclaimed;
    // This hook adds no listeners, which leaves the finger unclaimed, and its record is not kept.
    unclaimed.registerNewTouch = [](MultipleTouchController::Touch&) {};
    unclaimed._registerNewTouch(4, {1, 1});
    EXPECT_TRUE(unclaimed.touches.empty());
    // Drags and ends for an id without a record must pass harmlessly.
    unclaimed._dragging(4, {2, 2});
    unclaimed._touchEnd(4, {2, 2});
}

namespace {
class LoggingTouchBehaviour : public MultipleTouchBehaviour {
    LOODASH_COMPONENT("LoggingTouchBehaviour")

public:
    void Awake() override {
        MultipleTouchBehaviour::Awake();
        log.Claim(multiTouchController);
    }
    TouchLog log;
};
}  // namespace

class MultipleTouchBehaviourTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Input::SetSource(input);
    }
    // Sets both options while the object is still detached, so they are in place before it enters
    // the scene. Attach takes over the ownership; the returned pointer is only borrowed.
    LoggingTouchBehaviour* Create(int delayFrame = 0, bool useEventTrigger = false) {
        std::unique_ptr<GameObject> go = GameObject::CreateDetached("Touch");
        auto* behaviour = go->AddComponent<LoggingTouchBehaviour>();
        behaviour->delayFrame = delayFrame;
        behaviour->useEventTrigger = useEventTrigger;
        GameObject::Attach(std::move(go), nullptr);
        return behaviour;
    }
    // One pointer event per frame.
    void Touch(Vector2 down, Vector2 move, Vector2 up) {
        input->PointerDown(down);
        Frames(1);
        input->PointerMove(move);
        Frames(1);
        input->PointerUp(up);
        Frames(1);
    }

    std::shared_ptr<ScriptedInputSource> input = std::make_shared<ScriptedInputSource>();
};

TEST_F(MultipleTouchBehaviourTest, DeliversFingerEventsAfterTheFrame) {
    LoggingTouchBehaviour* behaviour = Create();
    Frames(1);
    Touch({10, 10}, {20, 20}, {20, 20});
    EXPECT_EQ(behaviour->log.events, (Events{"start 0", "drag 0", "end 0"}));
}

TEST_F(MultipleTouchBehaviourTest, DelayedPollsReadNothingNotEvenTheRelease) {
    LoggingTouchBehaviour* behaviour = Create(3);
    // One gesture takes three frames, exactly the delay of 3, so its press, move and release all
    // fall into the skipped polls. The second gesture starts on the fourth frame and is logged in
    // full.
    Touch({10, 10}, {20, 20}, {20, 20});
    EXPECT_TRUE(behaviour->log.events.empty());
    Touch({10, 10}, {20, 20}, {20, 20});
    EXPECT_EQ(behaviour->log.events, (Events{"start 0", "drag 0", "end 0"}));
}

TEST_F(MultipleTouchBehaviourTest, EventTriggerGateIgnoresFingersOffTheElement) {
    // The same gesture logs three events with the gate off; here the test places no UI element
    // under the finger, so none arrive.
    LoggingTouchBehaviour* behaviour = Create(0, true);
    Frames(1);
    Touch({10, 10}, {20, 20}, {20, 20});
    EXPECT_TRUE(behaviour->log.events.empty());
}

TEST_F(MultipleTouchBehaviourTest, DisablingReleasesEveryFinger) {
    LoggingTouchBehaviour* behaviour = Create();
    Frames(1);
    input->PointerDown({10, 10});
    Frames(1);
    // The finger is still down, and no frame runs between disabling and the check, so the end must
    // be raised within SetEnabled itself.
    behaviour->SetEnabled(false);
    EXPECT_EQ(behaviour->log.events, (Events{"start 0", "end 0"}));
}
