// ReviewService: the in-app review service as the game sees it — request the review flow,
// then launch it with what the request obtained. Each step answers later, on the main
// thread, with whether it worked; every step is kept for the driver and tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ReviewStep {
    float time;        // Time::time() when the game asked
    std::string step;  // "request" or "launch"
    bool ok;
};

class ReviewService {
public:
    using Callback = std::function<void(bool ok)>;

    virtual ~ReviewService() = default;

    virtual void RequestReviewFlow(Callback onDone) = 0;
    // Fails unless the last request succeeded; a flow is launched once.
    virtual void LaunchReviewFlow(Callback onDone) = 0;

    virtual const std::vector<ReviewStep>& steps() const = 0;
};
