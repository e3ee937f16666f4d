// Timed routines of FuncGO, the SequenceAction queue, BlankBehaviour's life-cycle lists and
// LifetimeVariable's reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "game/toolkit/BlankBehaviour.h"
#include "game/toolkit/FuncGO.h"
#include "game/toolkit/LifetimeVariable.h"
#include "game/toolkit/SequenceAction.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {
// Advances scenes frame by frame and checks when, in what order and how often callbacks run.
// Coroutine tests start a routine on host, let frames pass and compare counters that the callback
// raised. The SequenceAction queue is static and outlives a test's scene, so the fixture empties
// it before and after each test. The LifetimeVariable test needs neither scene nor frames.
class ScheduleTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        SequenceAction::clearAll();
        host = GameObject::Create("Host")->AddComponent<BlankBehaviour>();
    }
    void TearDown() override {
        // The test body has returned by now and queued actions may still refer to its locals, so
        // they are dropped before the scene goes.
        SequenceAction::clearAll();
        SceneTest::TearDown();
    }

    BlankBehaviour* host = nullptr;
};

class JumpFrameTest : public ScheduleTest, public ::testing::WithParamInterface<int> {};

TEST_P(JumpFrameTest, RunsTheActionInTheNthFrameAfterTheStart) {
    const int frames = GetParam();
    Frames(2);
    const int started = Time::frameCount();
    int ranIn = -1;
    host->StartCoroutine(FuncGO::JumpFrame([&] { ranIn = Time::frameCount(); }, frames));
    if (frames == 0) {
        EXPECT_EQ(ranIn, started) << "runs before StartCoroutine returns";
    }
    // The two extra frames would expose a second run, since it would overwrite ranIn: for frames =
    // 3, five frames pass and ranIn must still be started + 3.
    Frames(frames + 2);
    EXPECT_EQ(ranIn, started + frames);
}

INSTANTIATE_TEST_SUITE_P(Frames, JumpFrameTest, ::testing::Values(0, 1, 3));

TEST_F(ScheduleTest, GameTimeDelayStandsStillAtTimeScaleZeroRealTimeDelayDoesNot) {
    int gameTimeRuns = 0;
    int realTimeRuns = 0;
    Time::SetTimeScale(0.0f);
    host->StartCoroutine(FuncGO::delayRoutine([&] { ++gameTimeRuns; }, 0.5f));
    host->StartCoroutine(FuncGO::delayRoutineRealtime([&] { ++realTimeRuns; }, 0.5f));
    // Only the real-time wait can elapse here. The game-time routine stays pending and finishes
    // once the scale is 1 again.
    Frames(120);
    EXPECT_EQ(gameTimeRuns, 0);
    EXPECT_EQ(realTimeRuns, 1);
    Time::SetTimeScale(1.0f);
    Frames(60);
    EXPECT_EQ(gameTimeRuns, 1);
    EXPECT_EQ(realTimeRuns, 1);
}

// The condition holds from the outset, yet nothing may run inside StartCoroutine. It keeps holding
// for three frames, so a count of 1 shows that the routine ends after its action.
TEST_F(ScheduleTest, WaitRoutineTestsFromTheNextFrameAndRunsOnce) {
    bool ready = true;
    int runs = 0;
    host->StartCoroutine(FuncGO::WaitRoutine([&] { return ready; }, [&] { ++runs; }));
    EXPECT_EQ(runs, 0);
    Frames(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(ScheduleTest, RoutinesEndWithTheirHost) {
    int runs = 0;
    host->StartCoroutine(FuncGO::delayRoutine([&] { ++runs; }, 0.1f));
    host->gameObject()->SetActive(false);
    Frames(30);
    EXPECT_EQ(runs, 0);
}

TEST_F(ScheduleTest, PostedActionsRunOnceInPostingOrderAtTheNextMoment) {
    // Created while the queue is still empty, because waking a SequenceAction drains whatever
    // waits there.
    auto* sequence = GameObject::Create("Sequence")->AddComponent<SequenceAction>();
    std::vector<std::string> ran;
    SequenceAction::addAction([&] { ran.push_back("a"); });
    SequenceAction::addAction([&] {
        ran.push_back("b");
        SequenceAction::addAction([&] { ran.push_back("posted by b"); });
    });
    EXPECT_TRUE(SequenceAction::haveAction());
    // Stands for one moment: a and b run, while the action that b posts during the drain is held
    // for the next one.
    sequence->UpdateAction();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(SequenceAction::haveAction());
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "posted by b"}));
    EXPECT_FALSE(SequenceAction::haveAction());
}

TEST_F(ScheduleTest, QueueDrainsWhenASequenceActionWakesAndClearAllDropsIt) {
    int runs = 0;
    SequenceAction::addAction([&] { ++runs; });
    GameObject::Create("Sequence")->AddComponent<SequenceAction>();
    EXPECT_EQ(runs, 1);
    SequenceAction::addAction([&] { ++runs; });
    SequenceAction::clearAll();
    Frames(2);
    EXPECT_EQ(runs, 1);
}

TEST_F(ScheduleTest, BlankBehaviourRunsItsListsAtEachLifeCycleMoment) {
    GameObject* go = GameObject::Create("Blank");
    // Inactive while listeners are attached; otherwise awake and activated would pass unheard.
    go->SetActive(false);
    auto* blank = go->AddComponent<BlankBehaviour>();
    std::vector<std::string> moments;
    auto record = [&moments](const char* name) {
        return [&moments, name] { moments.push_back(name); };
    };
    blank->events.onAwake.AddListener(record("awake"));
    blank->events.onStart.AddListener(record("start"));
    blank->events.onActivated.AddListener(record("activated"));
    blank->events.onUpdate.AddListener(record("update"));
    blank->events.onDeactivated.AddListener(record("deactivated"));
    blank->events.onRemoved.AddListener(record("removed"));

    go->SetActive(true);
    Frames(1);
    blank->SetEnabled(false);
    blank->SetEnabled(true);
    // Removal is deferred: the component still gets the next frame's update before deactivated and
    // removed. Start does not repeat after re-enabling, activated does.
    blank->Destroy();
    Frames(1);
    EXPECT_EQ(moments,
              (std::vector<std::string>{"awake", "activated", "start", "update", "deactivated",
                                        "activated", "update", "deactivated", "removed"}));
}

TEST(LifetimeVariableTest, EveryWriteReportsTheInitialValueDoesNot) {
    LifetimeVariable<int> lives(3);
    std::vector<int> reported;
    lives.onParamChanged = [&](const int& value) { reported.push_back(value); };
    EXPECT_EQ(lives.param(), 3);
    // Writes the value already held; it is reported all the same, as no comparison suppresses it.
    lives.SetParam(3);
    lives.SetParam(2);
    EXPECT_EQ(reported, (std::vector<int>{3, 2}));
    EXPECT_EQ(lives.param(), 2);
}
}  // namespace
