// The tutorial hand's loop along a path: it fades in at the first point, presses, traces the
// path at an even speed, lifts at the end, fades out, pauses hidden, and starts again.
#include "game/core/TutorialHand.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "tests/game/draw/DrawFixture.h"

class TutorialHandTest : public DrawTest {};

struct HandPose {
    float seconds;
    Vector3 position;
    float alpha;
};

TEST_F(TutorialHandTest, OneLoopAlongABentPathAndTheNextStartsAgain) {
    // Six units: two seconds of tracing.
    TutorialHand* hand = TutorialHand::Spawn(root->transform(), {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}});
    ASSERT_NE(hand, nullptr);
    ASSERT_FLOAT_EQ(hand->TraceSeconds(), 2.0f);
    const auto* sprite = hand->GetComponentInChildren<SpriteRenderer>();
    const float traceStart = TutorialHand::kAppearSeconds + TutorialHand::kPressSeconds;
    const float traceEnd = traceStart + 2.0f;
    const HandPose poses[] = {
        {0.15f, {0, 0, 0}, 0.5f},
        {traceStart + 0.5f, {1.5f, 0, 0}, 1.0f},
        {traceStart + 1.5f, {3, 1.5f, 0}, 1.0f},
        {traceEnd + TutorialHand::kLiftSeconds / 2, {3, 3, 0}, 1.0f},
        {hand->CycleSeconds() - 0.1f, {3, 3, 0}, 0.0f},
        {hand->CycleSeconds() + 0.15f, {0, 0, 0}, 0.5f},
    };
    float played = 0.0f;
    for (const HandPose& pose : poses) {
        SCOPED_TRACE(pose.seconds);
        Play(pose.seconds - played);
        played = pose.seconds;
        EXPECT_LT(Vector3::Distance(hand->transform()->position(), pose.position), 0.06f);
        EXPECT_NEAR(sprite->color.a, pose.alpha, 0.06f);
    }
    EXPECT_TRUE(Debug::errors().empty());
}

TEST_F(TutorialHandTest, APathOfOnePointIsRefused) {
    EXPECT_EQ(TutorialHand::Spawn(root->transform(), {{0, 0, 0}}), nullptr);
    EXPECT_TRUE(LoggedError("at least two points"));
}
