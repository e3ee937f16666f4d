// Timed routines and delayed calls: when they resume, and when they are dropped.
#include <memory>
#include <vector>

#include "engine/base/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MainThreadQueue.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {
// Runs coroutines on a Host component and notes in which frame each step happens. The routines
// report through references and pointers to the test's locals, which therefore have to outlive
// them. StartCoroutine runs a routine up to its first wait, and Frames then moves the clock on by
// 1/60 s per frame, so waits can be counted in frames. Host adds nothing to Behaviour; it only
// gives the routines an owner.
class Host : public Behaviour {
    LOODASH_COMPONENT("Host")
};

Routine Marks(std::vector<int>& out, int* stage) {
    out.push_back(Time::frameCount());
    *stage = 1;
    co_await NextFrame{};
    out.push_back(Time::frameCount());
    *stage = 2;
    co_await Seconds{0.5f};
    out.push_back(Time::frameCount());
    *stage = 3;
}

Routine WaitReal(int* stage) {
    co_await RealSeconds{0.1f};
    *stage = 1;
}

Routine WaitUntil(const bool* flag, int* frame) {
    co_await Until{[flag] { return *flag; }};
    *frame = Time::frameCount();
}

Routine Inner(std::vector<int>& out) {
    out.push_back(1);
    co_await NextFrame{};
    out.push_back(2);
}

Routine Outer(std::vector<int>& out) {
    // Awaiting another routine suspends this one until the inner one has finished.
    co_await Inner(out);
    out.push_back(3);
}
}  // namespace

class RoutineTest : public SceneTest {
protected:
    Host* host = nullptr;
    void SetUp() override {
        SceneTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
};

TEST_F(RoutineTest, RunsAtOnceToFirstWaitThenFrameThenSeconds) {
    std::vector<int> frames;
    int stage = 0;
    host->StartCoroutine(Marks(frames, &stage));
    EXPECT_EQ(stage, 1);  // ran at once, in frame 0
    Frames(1);
    EXPECT_EQ(stage, 2);
    Frames(29);  // 0.4833 s of waiting
    EXPECT_EQ(stage, 2);
    Frames(1);  // 0.5 s
    EXPECT_EQ(stage, 3);
    // The wait for seconds begins in frame 1 and takes 30 frames, hence 31.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 31}));
}

TEST_F(RoutineTest, ScaledWaitStallsAtTimeScaleZeroButRealWaitDoesNot) {
    std::vector<int> frames;
    int scaled = 0, real = 0;
    Time::SetTimeScale(0.0f);
    host->StartCoroutine(Marks(frames, &scaled));
    host->StartCoroutine(WaitReal(&real));
    Frames(60);
    // NextFrame counts frames, not time, so stage 2 is reached even with the clock stopped; the
    // scaled wait after it is not.
    EXPECT_EQ(scaled, 2);
    EXPECT_EQ(real, 1);
}

TEST_F(RoutineTest, UntilIsFirstTestedInTheNextFrame) {
    bool flag = true;
    int frame = -1;
    host->StartCoroutine(WaitUntil(&flag, &frame));
    // The flag is already true, yet the condition is not tested when the routine starts.
    EXPECT_EQ(frame, -1);
    Frames(1);
    EXPECT_EQ(frame, 1);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    std::vector<int> out;
    host->StartCoroutine(Outer(out));
    EXPECT_EQ(out, (std::vector<int>{1}));
    Frames(1);
    // The outer routine goes on in the same frame in which the inner one ends, without losing a
    // frame.
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutineTest, DeactivationAndDestructionDropRoutines) {
    std::vector<int> frames;
    int stage = 0;
    host->StartCoroutine(Marks(frames, &stage));
    host->gameObject()->SetActive(false);
    // Activating the object again does not bring the dropped routine back, so it stays at stage 1.
    host->gameObject()->SetActive(true);
    Frames(40);
    EXPECT_EQ(stage, 1);

    auto* other = GameObject::Create("other")->AddComponent<Host>();
    int stage2 = 0;
    other->StartCoroutine(Marks(frames, &stage2));
    Object::Destroy(other->gameObject());
    Frames(40);
    EXPECT_EQ(stage2, 2);  // its last frame still runs it; the seconds wait never ends
}

TEST_F(RoutineTest, StopCoroutineEndsOnlyThatRoutine) {
    std::vector<int> frames;
    int a = 0, b = 0;
    Coroutine first = host->StartCoroutine(Marks(frames, &a));
    host->StartCoroutine(Marks(frames, &b));
    host->StopCoroutine(first);
    EXPECT_FALSE(first.running());
    Frames(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(RoutineTest, DelayedCallsRunWhenDueSurviveDeactivationAndCanBeCancelled) {
    int fired = 0;
    host->Invoke([&] { ++fired; }, 0.25f);
    host->gameObject()->SetActive(false);
    // 14 frames are 0.233 s, short of 0.25 s; 16 are 0.267 s. The call comes due although the
    // object is inactive.
    Frames(14);
    EXPECT_EQ(fired, 0);
    Frames(2);
    EXPECT_EQ(fired, 1);
    host->Invoke([&] { ++fired; }, 0.1f);
    EXPECT_TRUE(host->IsInvoking());
    host->CancelInvoke();
    Frames(20);
    EXPECT_EQ(fired, 1);
}

TEST_F(RoutineTest, WorkerContinuationArrivesInTheNextFrameWhenDeterministic) {
    MainThreadQueue::SetDeterministic(true);
    int deliveredIn = -1;
    Frames(1);
    // The outer lambda is the job; the one it returns is the continuation delivered to the main
    // thread. Queued in frame 1, it arrives in frame 2.
    MainThreadQueue::RunOnWorker([&] { return [&] { deliveredIn = Time::frameCount(); }; });
    Frames(1);
    EXPECT_EQ(deliveredIn, 2);
    // The setting is static, so it is put back for the tests that follow.
    MainThreadQueue::SetDeterministic(false);
}
