// The in-app review: both steps succeed, or fail with the setting, and every step is kept.
#include "engine/platform/DesktopReview.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/engine/platform/PlatformFixture.h"

class DesktopReviewTest : public PlatformTest {
protected:
    std::optional<bool> Step(void (DesktopReview::*step)(ReviewService::Callback)) {
        std::optional<bool> ok;
        (review.*step)([&](bool result) { ok = result; });
        EXPECT_FALSE(ok);  // answers come in a frame, as from the store service
        Frames(1);
        return ok;
    }

    DesktopReview review;
};

TEST_F(DesktopReviewTest, RequestThenLaunchSucceed) {
    EXPECT_EQ(Step(&DesktopReview::RequestReviewFlow), true);
    EXPECT_EQ(Step(&DesktopReview::LaunchReviewFlow), true);
    ASSERT_EQ(review.steps().size(), 2u);
    EXPECT_EQ(review.steps()[0].step, "request");
    EXPECT_FLOAT_EQ(review.steps()[1].time, 1.0f / 60.0f);
    EXPECT_EQ(review.steps()[1].step, "launch");
    EXPECT_TRUE(review.steps()[1].ok);
}

TEST_F(DesktopReviewTest, FailingSettingFailsTheRequest) {
    Settings::Override("review.fails", "true");
    EXPECT_EQ(Step(&DesktopReview::RequestReviewFlow), false);
    ASSERT_EQ(review.steps().size(), 1u);
    EXPECT_FALSE(review.steps()[0].ok);
}

TEST_F(DesktopReviewTest, LaunchWithoutASuccessfulRequestFails) {
    EXPECT_EQ(Step(&DesktopReview::LaunchReviewFlow), false);
    EXPECT_EQ(Debug::errors().size(), 1u);
}
