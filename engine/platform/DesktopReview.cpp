// The desktop review flow: recorded steps with a switch to make them fail.
#include "engine/platform/DesktopReview.h"

#include "engine/base/Debug.h"
#include "engine/base/Settings.h"
#include "engine/base/Time.h"
#include "engine/scene/MainThreadQueue.h"

// Models the review as two steps, a request that arms flowReady_ and a launch that uses it up.
// Both end in Answer, which records the step with its time and posts the result to the main-thread
// queue.
void DesktopReview::RequestReviewFlow(Callback onDone) {
    flowReady_ = !Settings::GetBool("review.fails");
    Answer("request", flowReady_, std::move(onDone));
}

void DesktopReview::LaunchReviewFlow(Callback onDone) {
    if (!flowReady_) Debug::LogError("Review: launch without a successful review request");
    const bool ok = flowReady_ && !Settings::GetBool("review.fails");
    // One request covers one launch, whatever its outcome; a second launch fails until a new
    // request succeeds.
    flowReady_ = false;
    Answer("launch", ok, std::move(onDone));
}

void DesktopReview::Answer(const std::string& step, bool ok, Callback onDone) {
    steps_.push_back({Time::time(), step, ok});
    Debug::Log("Review: " + step + (ok ? " succeeded" : " failed"));
    MainThreadQueue::Post([onDone = std::move(onDone), ok] {
        if (onDone) onDone(ok);
    });
}
