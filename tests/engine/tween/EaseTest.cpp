// The easing curves at their ends and middle, and the Back overshoot.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"

namespace {
// Evaluates each listed easing curve at 0, 0.5 and 1 against a table, then samples the Back curves
// where they leave the 0 to 1 range. The name in a table row only labels a failure.
struct EaseCase {
    Ease ease;
    const char* name;
    float atHalf;
};

// In and Out variants mirror each other, so their middle values add up to 1: InSine gives 1 -
// cos(45°) = 0.2929 and OutSine gives sin(45°) = 0.7071.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", 0.5f},         {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},      {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InSine, "InSine", 0.2928932f},   {Ease::OutSine, "OutSine", 0.7071068f},
    {Ease::InOutSine, "InOutSine", 0.5f},   {Ease::InBack, "InBack", -0.0876975f},
    {Ease::OutBack, "OutBack", 1.0876975f}, {Ease::InOutBack, "InOutBack", 0.5f},
};
}  // namespace

TEST(EaseTest, StartsAtZeroEndsAtOneAndPassesTheMiddleValue) {
    for (const EaseCase& c : kCases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f) << c.name;
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f) << c.name;
        EXPECT_NEAR(Easing::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f) << c.name;
    }
}

TEST(EaseTest, BackCurvesOvershootOnTheirSide) {
    // OutBack(t) = 1 + c3 (t-1)^3 + c1 (t-1)^2 peaks about 10% past the end.
    float peak = 0.0f;
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, Easing::Evaluate(Ease::OutBack, i / 100.0f));
    EXPECT_NEAR(peak, 1.0999f, 1e-3f);
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f), 0.0f);
    // InOutBack overshoots on both sides, below 0 early and above 1 late.
    EXPECT_LT(Easing::Evaluate(Ease::InOutBack, 0.1f), 0.0f);
    EXPECT_GT(Easing::Evaluate(Ease::InOutBack, 0.9f), 1.0f);
}
