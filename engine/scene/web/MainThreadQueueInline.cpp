// MainThreadQueue in the browser, which has one thread: a worker job runs at once, and its
// continuation is posted like any other, so it still arrives in the next frame.
#include "engine/scene/MainThreadQueue.h"

void MainThreadQueue::RunOnWorker(std::function<std::function<void()>()> job, Clock::duration) {
    if (std::function<void()> continuation = RunJob(job)) Post(std::move(continuation));
}
