// TweenAction and TweenActionFixedStep: first and last values, the step cap, curves that
// overshoot, time scale, removal, and AutoDestroy's one-time despawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/base/Time.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/toolkit/AutoDestroy.h"
#include "game/toolkit/TweenAction.h"
#include "game/toolkit/TweenActionFixedStep.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {
// Drives tweens frame by frame and records each delivered value in one list, so the tests can
// check how many arrived as well as what they were. The expected numbers follow from a frame of
// 1/60 s and a physics step of 0.02 s. A second fixture gives the pool its way of making copies
// and counts frames against a lifetime in the same manner.
class TweenActionTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        object = GameObject::Create("Tweened");
    }
    void TearDown() override {
        // The scale is global state, so a test that stops time would otherwise stop the next one
        // too.
        Time::SetTimeScale(1.0f);
        SceneTest::TearDown();
    }
    TweenAction* Add(Vector2 range, float duration, TweenAction::Curve curve = nullptr) {
        return TweenAction::addTweenAction(
            object, [this](float v) { values.push_back(v); }, range, duration, std::move(curve));
    }

    GameObject* object = nullptr;
    std::vector<float> values;
};

TEST_F(TweenActionTest, RunsFromStartToEndThenRemovesItselfKeepingTheObject) {
    std::vector<std::string> calls;
    TweenAction* tween = Add({10, 20}, 0.5f);
    // The callbacks are attached after the tween was added and "start" is still heard, so onStart
    // cannot run inside the add call.
    tween->onStart = [&] { calls.push_back("start"); };
    tween->onFinish = [&] { calls.push_back("finish"); };
    tween->onRemoved = [&] { calls.push_back("removed"); };
    Frames(15);
    ASSERT_EQ(values.size(), 16u);  // the start value, then one per frame
    EXPECT_FLOAT_EQ(values.front(), 10.0f);
    // 15 frames are 0.25 s, half of the duration, and halfway from 10 to 20 is 15.
    EXPECT_NEAR(values.back(), 15.0f, 1e-3f);
    Frames(20);
    EXPECT_FLOAT_EQ(values.back(), 20.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "finish", "removed"}));
    EXPECT_EQ(object->GetComponent<TweenAction>(), nullptr);
    EXPECT_TRUE(object->activeSelf());
}

TEST_F(TweenActionTest, ZeroDurationDeliversStartThenEndAtTheFirstFrameThatMoves) {
    Time::SetTimeScale(0.0f);
    Add({1, 2}, 0.0f);
    // With time stopped the start value arrives once and the end is held back, even though a
    // duration of zero is already used up.
    Frames(3);
    EXPECT_EQ(values, (std::vector<float>{1.0f}));
    Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_EQ(values, (std::vector<float>{1.0f, 2.0f}));
}

TEST_F(TweenActionTest, ClampLimitsALongFrameToTheCap) {
    TweenAction* tween = Add({0, 1}, 1.0f);
    tween->clampDeltaTime = 0.05f;
    Frames(1);
    // Taken after an ordinary frame so that the difference covers the long frame alone: 0.5 s
    // passes, yet 0.05 s is counted.
    const float afterFirst = tween->currentTime;
    FrameLoop::RunFrame(0.5f);
    EXPECT_NEAR(tween->currentTime - afterFirst, 0.05f, 1e-6f);
}

TEST_F(TweenActionTest, CurveValueIsNotClamped) {
    Add({0, 10}, 1.0f, [](float t) { return t < 0.5f ? t : 1.2f; });
    // 45 frames are 0.75 s, where the curve returns 1.2. The value is 0 + 1.2 * 10 = 12, beyond
    // the end of the range.
    Frames(45);
    EXPECT_FLOAT_EQ(values.back(), 12.0f);
}

TEST_F(TweenActionTest, IgnoringTimeScaleRunsOnRealTime) {
    Time::SetTimeScale(0.0f);
    Add({0, 1}, 0.5f)->ignoreTimeScale(true);
    // 31 frames come to about 0.52 s of real time, just past the duration.
    Frames(31);
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
}

TEST_F(TweenActionTest, FixedStepVersionAdvancesAtEachPhysicsStep) {
    TweenActionFixedStep::addTweenAction(
        object, [this](float v) { values.push_back(v); }, {0, 1}, 0.1f);
    FrameLoop::RunFrame(0.04f);  // two fixed steps
    EXPECT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values[0], 0.0f);
    // Two steps of 0.02 s out of 0.1 s give 0.4.
    EXPECT_NEAR(values[2], 0.4f, 1e-5f);
    FrameLoop::RunFrame(0.1f);
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
    Frames(1);
    EXPECT_EQ(object->GetComponent<TweenActionFixedStep>(), nullptr);
}

TEST_F(TweenActionTest, MissingObjectIsReportedNotAdded) {
    EXPECT_EQ(TweenAction::addTweenAction(
                  nullptr, [](float) {}, {0, 1}, 1.0f),
              nullptr);
    EXPECT_EQ(TweenActionFixedStep::addTweenAction(
                  nullptr, [](float) {}, {0, 1}, 1.0f),
              nullptr);
}

class AutoDestroyTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The pool makes new objects through this function, so it is set before a test spawns one.
        ObjectPool::SetInstantiator(
            [](GameObject* original, Transform* parent) { return Instantiate(original, parent); });
    }
};

TEST_F(AutoDestroyTest, ObjectOutsideThePoolIsDestroyedAfterItsDuration) {
    GameObject* effect = GameObject::Create("Effect");
    effect->AddComponent<AutoDestroy>()->duration = 0.5f;
    // The handle turns false once the object is destroyed, where a plain pointer would dangle. 25
    // frames are about 0.42 s and the next ten pass 0.5 s.
    Ref<GameObject> handle = effect;
    Frames(25);
    EXPECT_TRUE(handle);
    Frames(10);
    EXPECT_FALSE(handle);
}

TEST_F(AutoDestroyTest, PooledObjectIsDespawnedOnceAndNotAgainWhenRespawned) {
    GameObject* original = GameObject::Create("Coin");
    // The original stays inactive so that its own timer does not start. The spawned copy is active
    // and has its own.
    original->SetActive(false);
    original->AddComponent<AutoDestroy>()->duration = 0.2f;
    GameObject* coin = ObjectPool::Spawn(original);
    Frames(20);
    EXPECT_FALSE(coin->activeSelf());
    // Getting the same object back proves that it was returned to the pool and not destroyed.
    ASSERT_EQ(ObjectPool::Spawn(original), coin);
    Frames(30);
    EXPECT_TRUE(coin->activeSelf()) << "the despawn is scheduled only at the first start";
}
}  // namespace
