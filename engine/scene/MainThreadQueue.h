// MainThreadQueue: where service worker threads post their continuations; the frame
// loop runs them on the main thread (frame step 7). In deterministic runs (the driver)
// the loop first waits for every job begun in an earlier frame and holds back the
// continuations of this frame's jobs, so work handed to a worker in frame n always
// delivers in frame n + 1.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

class MainThreadQueue {
public:
    // Runs `job` on a worker thread, then posts the continuation the job returns.
    static void RunOnWorker(std::function<std::function<void()>()> job);
    // Posts a continuation from any thread.
    static void Post(std::function<void()> continuation);
    // Main thread: runs what was posted (see above for deterministic runs).
    static void Drain();
    static void SetDeterministic(bool deterministic);
    // Waits for every worker and drops what they posted (teardown, tests).
    static void Reset();

private:
    struct Posted {
        int frame;
        std::function<void()> continuation;
    };
    static bool EarlierJobsRunning(int frame);
    // The job's continuation, or one that reports what the job threw.
    static std::function<void()> RunJob(const std::function<std::function<void()>()>& job);

    static inline std::mutex mutex_;
    static inline std::condition_variable done_;
    static inline std::vector<Posted> posted_;
    static inline std::map<int, int> runningByFrame_;
    static inline bool deterministic_ = false;
};
