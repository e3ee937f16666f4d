// MainThreadQueue: where service worker threads post their continuations; the frame
// loop runs them on the main thread (frame step 7). In deterministic runs (the driver)
// the loop first waits for every job begun in an earlier frame and holds back the
// continuations of this frame's jobs, so work handed to a worker in frame n delivers in
// frame n + 1 — but it waits for a job only as long as the job said it may take, so a
// stuck worker delays its own answer, never the game. Reset abandons running jobs: it asks
// them to stop (a job that can, such as a fetch, polls StopCheck), waits a moment for them to
// end so none outlives the process's statics, and drops whatever they post afterwards.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class MainThreadQueue {
public:
    using Clock = std::chrono::steady_clock;
    // How long the main thread waits for a job that names no bound of its own.
    static constexpr Clock::duration kDefaultWait = std::chrono::seconds(10);
    // How long Reset gives abandoned jobs to end.
    static constexpr Clock::duration kResetGrace = std::chrono::seconds(1);

    // Runs `job` on a worker thread, then posts the continuation the job returns. A
    // deterministic run waits for it at most `maxWait` from now.
    static void RunOnWorker(std::function<std::function<void()>()> job,
                            Clock::duration maxWait = kDefaultWait);
    // Main thread, when starting a job: a check, safe on any thread, that says the job was
    // abandoned by a Reset and should stop.
    static std::function<bool()> StopCheck();
    // Posts a continuation from any thread.
    static void Post(std::function<void()> continuation);
    // Main thread: runs what was posted (see above for deterministic runs).
    static void Drain();
    static void SetDeterministic(bool deterministic);
    // Drops what was posted and abandons running jobs (teardown, tests).
    static void Reset();

private:
    struct Posted {
        int frame;
        std::function<void()> continuation;
    };
    struct Running {
        long long id;
        int frame;
        Clock::time_point waitUntil;
    };
    // Shared with the workers, so one that outlives the queue's statics still has it.
    struct State {
        std::mutex mutex;
        std::condition_variable done;
        std::vector<Posted> posted;
        std::vector<Running> running;
        long long nextId = 0;
        int live = 0;  // worker threads not yet ended, abandoned ones included
        std::atomic<int> generation = 0;
        bool deterministic = false;
        // The latest time a job begun before `frame` may still hold the main thread.
        std::optional<Clock::time_point> WaitFor(int frame) const;
    };
    static const std::shared_ptr<State>& state();
    // The job's continuation, or one that reports what the job threw.
    static std::function<void()> RunJob(const std::function<std::function<void()>()>& job);
};
