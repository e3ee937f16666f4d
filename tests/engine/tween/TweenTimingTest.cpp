// Duration, delay, loops, time scale and pause, counted in real frames of 1/60 s.
#include <algorithm>
#include <vector>

#include "engine/base/Mathf.h"
#include "engine/base/Time.h"
#include "tests/engine/tween/TweenFixture.h"

// Steps a known number of 1/60 s frames and checks where a tween stands, how often its callbacks
// ran and whether it is still active. The cases cover plain duration, delay, easing, endless and
// counted loops, a single long frame, zero duration, time scale and pause. Expected positions
// follow from linear easing, so half the time means half the distance. Values on the way are
// compared with a tolerance, but several end values must match exactly.
TEST_F(TweenTest, LinearMoveTakesItsDurationAndLandsExactly) {
    Transform* t = Mover();
    int completions = 0;
    Tween tween =
        Tweens::DOMove(t, {6, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(30);
    EXPECT_VEC3_NEAR(t->position(), Vector3(3, 0, 0));
    EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-4f);
    Frames(29);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t->position(), Vector3(6, 0, 0));
    Frames(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayWaitsThenReadsTheStartValue) {
    Transform* t = Mover();
    bool started = false;
    Tweens::DOMove(t, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
        started = true;
    });
    // 20 of the 30 delay frames, so the start value has not been read and can still be moved.
    Frames(20);
    EXPECT_FALSE(started);
    t->SetPosition({2, 0, 0});  // moved during the delay: the tween starts from here
    Frames(10);
    EXPECT_TRUE(started);
    // The delay ends with this frame, but no time has gone into the move yet, so the position is
    // still the new start.
    EXPECT_VEC3_NEAR(t->position(), Vector3(2, 0, 0));
    Frames(30);
    // Half way from 2 to 4. With a start read at creation, it would be half way from 0 to 4, which
    // is 2.
    EXPECT_VEC3_NEAR(t->position(), Vector3(3, 0, 0));
}

TEST_F(TweenTest, EaseShapesTheWayAndOutBackOvershoots) {
    Transform* t = Mover();
    t->SetLocalScale(Vector3::zero());
    float largest = 0.0f;
    Tweens::DOScale(t, 1.0f, 0.5f).SetEase(Ease::OutBack).OnUpdate([&] {
        largest = std::max(largest, t->localScale().x);
    });
    Frames(30);
    // The curve peaks near 1.1, but only 30 frames sample it, so the limit is set lower at 1.05.
    EXPECT_GT(largest, 1.05f);
    EXPECT_EQ(t->localScale(), Vector3::one());
}

TEST_F(TweenTest, InfiniteYoyoGoesThereAndBackWithAStepEachEnd) {
    // The car of the draw levels: 2 s each way, turning at each end.
    Transform* t = Mover();
    std::vector<float> stepsAtX;
    Tween tween = Tweens::DOMove(t, {4, 0, 0}, 2.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnStepComplete([&] { stepsAtX.push_back(t->position().x); });
    Frames(60);
    EXPECT_VEC3_NEAR(t->position(), Vector3(2, 0, 0));
    Frames(60);
    // 120 frames are one 2 s leg, so exactly one step has been reported, with the position at the
    // far end when the callback ran.
    ASSERT_EQ(stepsAtX.size(), 1u);
    EXPECT_NEAR(stepsAtX[0], 4.0f, 1e-3f);
    Frames(60);
    EXPECT_VEC3_NEAR(t->position(), Vector3(2, 0, 0));  // on the way back
    Frames(60);
    ASSERT_EQ(stepsAtX.size(), 2u);
    EXPECT_NEAR(stepsAtX[1], 0.0f, 1e-3f);
    Frames(60 * 20);
    EXPECT_EQ(stepsAtX.size(), 12u);  // ten more 2 s legs
    EXPECT_TRUE(tween.IsActive());
    // An endless tween has no total, so code that computes with Duration must expect infinity.
    EXPECT_EQ(tween.Duration(), Mathf::Infinity);
}

TEST_F(TweenTest, FiniteLoopsEndOnTheLastCycleValue) {
    struct Case {
        LoopType type;
        int loops;
        float endX;
    };
    // Yoyo turns round on each cycle: after 2 loops it is back at 0, and after 3 it is at 4.
    // Restart runs each cycle forwards and so ends at 4 for any count.
    for (Case c : {Case{LoopType::Restart, 3, 4.0f}, Case{LoopType::Yoyo, 2, 0.0f},
                   Case{LoopType::Yoyo, 3, 4.0f}}) {
        Transform* t = Mover();
        int steps = 0, completions = 0;
        Tween tween = Tweens::DOMoveX(t, 4.0f, 0.5f)
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnStepComplete([&] { ++steps; })
                          .OnComplete([&] { ++completions; });
        // Duration covers all loops, not one cycle: 3 loops of 0.5 s give 1.5.
        EXPECT_FLOAT_EQ(tween.Duration(), 0.5f * c.loops);
        Frames(30 * c.loops);
        EXPECT_EQ(steps, c.loops);
        // OnStepComplete runs for each cycle, the last included, but OnComplete only once for the
        // whole tween.
        EXPECT_EQ(completions, 1);
        EXPECT_FLOAT_EQ(t->position().x, c.endX) << c.loops;
    }
}

TEST_F(TweenTest, RestartLoopJumpsBackToTheStart) {
    Transform* t = Mover();
    // No loop type is given, so this also pins Restart as the default. Yoyo would be at 2 here as
    // well, but on its way down.
    Tweens::DOMoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2);
    Frames(45);
    EXPECT_NEAR(t->position().x, 2.0f, 1e-3f);  // half way through the second cycle
}

TEST_F(TweenTest, OneLongFrameRunsEveryCycleItCovers) {
    Transform* t = Mover();
    int steps = 0, completions = 0;
    Tweens::DOMoveX(t, 1.0f, 0.1f).SetLoops(5).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        ++completions;
    });
    // Five cycles of 0.1 s fit in the 2 s frame. Each must still report its step, and the time
    // left over must not start a sixth.
    Frames(1, 2.0f);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ZeroDurationEndsInItsFirstFrame) {
    Transform* t = Mover();
    int completions = 0;
    Tweens::DOMoveX(t, 3.0f, 0.0f).OnComplete([&] { ++completions; });
    Frames(1);
    // With no duration, progress cannot be elapsed time divided by length, so the tween has to go
    // straight to its end value and complete.
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(t->position().x, 3.0f);
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledTweensOnly) {
    Transform* scaled = Mover({}, "scaled");
    Transform* unscaled = Mover({}, "unscaled");
    Tweens::DOMoveX(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    // Passing true makes this tween follow real time and ignore the time scale.
    Tweens::DOMoveX(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(scaled->position().x, 0.0f);
    EXPECT_NEAR(unscaled->position().x, 0.5f, 1e-3f);
    Time::SetTimeScale(2.0f);
    Frames(15);
    // 15 frames at scale 2 count as 0.5 s for the scaled tween, which stood still before. The
    // other has had 45 plain frames, or 0.75 s.
    EXPECT_NEAR(scaled->position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(unscaled->position().x, 0.75f, 1e-3f);
}

TEST_F(TweenTest, PausedTweenHoldsUntilPlayed) {
    Transform* t = Mover();
    Tween tween = Tweens::DOMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    Frames(30);
    // Time spent paused is not made up later: the 15 frames before and the 15 after add up to 0.5
    // s, and the 30 between count for nothing.
    EXPECT_NEAR(t->position().x, 0.25f, 1e-3f);
    tween.Play();
    Frames(15);
    EXPECT_NEAR(t->position().x, 0.5f, 1e-3f);
}
