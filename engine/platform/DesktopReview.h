// DesktopReview: the in-app review on the desktop, where there is no store sheet to show:
// both steps succeed, unless the setting `review.fails` makes every step fail (to exercise
// the game's fallback to the store page). Answers arrive through the main-thread queue.
#pragma once

#include "engine/platform/ReviewService.h"

class DesktopReview : public ReviewService {
public:
    void RequestReviewFlow(Callback onDone) override;
    void LaunchReviewFlow(Callback onDone) override;

    const std::vector<ReviewStep>& steps() const override { return steps_; }

private:
    void Answer(const std::string& step, bool ok, Callback onDone);

    bool flowReady_ = false;
    std::vector<ReviewStep> steps_;
};
