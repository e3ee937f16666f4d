// Worker jobs and the posted continuations.
#include "engine/scene/MainThreadQueue.h"

#include <algorithm>
#include <thread>

#include "engine/base/Debug.h"
#include "engine/base/Time.h"

// Runs jobs on detached worker threads and hands the continuations they return back to the thread
// that calls Drain. Everything lives in one shared State guarded by a mutex: a job is listed as
// running, then its continuation is posted, and Drain collects and calls it. In deterministic mode
// Drain first waits for jobs of earlier frames, so results arrive by frame number rather than by
// thread speed. Reset starts a new generation, which makes unfinished jobs discard their results.
const std::shared_ptr<MainThreadQueue::State>& MainThreadQueue::state() {
    static const std::shared_ptr<State> shared = std::make_shared<State>();
    return shared;
}

// A std::exception becomes a continuation that logs it, so failures are reported from Drain like
// any other result. The text is copied because the exception dies with the catch block.
std::function<void()> MainThreadQueue::RunJob(const std::function<std::function<void()>()>& job) {
    try {
        return job();
    } catch (const std::exception& e) {
        std::string what = e.what();
        return [what] { Debug::LogError("worker job failed: " + what); };
    }
}

// The browser page has one thread: there the job runs inline (web/MainThreadQueueInline.cpp).
#ifndef __EMSCRIPTEN__
void MainThreadQueue::RunOnWorker(std::function<std::function<void()>()> job,
                                  Clock::duration maxWait) {
    // The worker captures its own shared_ptr, which keeps the State alive even if the thread
    // outlasts the static one.
    std::shared_ptr<State> shared = state();
    const int frame = Time::frameCount();
    long long id = 0;
    int generation = 0;
    {
        std::lock_guard lock(shared->mutex);
        id = shared->nextId++;
        generation = shared->generation;
        ++shared->live;
        shared->running.push_back({id, frame, Clock::now() + maxWait});
    }
    std::thread([shared, job = std::move(job), frame, id, generation] {
        std::function<void()> continuation = RunJob(job);
        std::lock_guard lock(shared->mutex);
        // A differing generation means Reset ran meanwhile and has already cleared the running
        // list.
        if (generation == shared->generation) {
            if (continuation) shared->posted.push_back({frame, std::move(continuation)});
            std::erase_if(shared->running, [id](const Running& r) { return r.id == id; });
        } else {
            // Released before `live` drops, so Reset does not stop waiting while this continuation
            // still holds its captures.
            continuation = nullptr;  // abandoned: what it would have posted goes here
        }
        --shared->live;
        shared->done.notify_all();
    }).detach();
}
#endif

// The returned check remembers today's generation and turns true once Reset has moved past it.
std::function<bool()> MainThreadQueue::StopCheck() {
    std::shared_ptr<State> shared = state();
    const int generation = shared->generation;
    return [shared, generation] { return shared->generation != generation; };
}

// The frame stamp matters in deterministic mode: a continuation posted in frame 10 is held until a
// Drain in frame 11 or later.
void MainThreadQueue::Post(std::function<void()> continuation) {
    const std::shared_ptr<State>& shared = state();
    std::lock_guard lock(shared->mutex);
    shared->posted.push_back({Time::frameCount(), std::move(continuation)});
}

// Latest deadline among jobs begun before `frame`, or empty when there are none. Drain calls it
// with the mutex held. For frame 12, a job from frame 10 counts and one from frame 12 does not.
std::optional<MainThreadQueue::Clock::time_point> MainThreadQueue::State::WaitFor(int frame) const {
    std::optional<Clock::time_point> latest;
    for (const Running& r : running)
        if (r.frame < frame && (!latest || r.waitUntil > *latest)) latest = r.waitUntil;
    return latest;
}

void MainThreadQueue::Drain() {
    const std::shared_ptr<State>& shared = state();
    const int frame = Time::frameCount();
    std::vector<Posted> ready;
    {
        std::unique_lock lock(shared->mutex);
        if (shared->deterministic) {
            // A job past its bound stops holding the frame; its answer comes in a later one.
            while (auto until = shared->WaitFor(frame)) {
                // Waiting releases the mutex so workers can finish; each wake-up recomputes the
                // deadline from the jobs left. As it is the latest one, a timeout means all the
                // older jobs are past their bounds.
                if (shared->done.wait_until(lock, *until) == std::cv_status::timeout) break;
            }
            auto& posted = shared->posted;
            for (auto it = posted.begin(); it != posted.end();) {
                if (it->frame < frame) {
                    ready.push_back(std::move(*it));
                    it = posted.erase(it);
                } else {
                    ++it;
                }
            }
        } else {
            ready.swap(shared->posted);
        }
    }
    // The mutex is free here, so a continuation may call Post or RunOnWorker without deadlocking;
    // what it posts waits for a later Drain.
    for (auto& p : ready) {
        try {
            p.continuation();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("main-thread continuation failed: ") + e.what());
        }
    }
}

void MainThreadQueue::SetDeterministic(bool deterministic) {
    const std::shared_ptr<State>& shared = state();
    std::lock_guard lock(shared->mutex);
    shared->deterministic = deterministic;
}

void MainThreadQueue::Reset() {
    const std::shared_ptr<State>& shared = state();
    // Declared outside the locked block so that the dropped continuations are destroyed after the
    // mutex is released.
    std::vector<Posted> dropped;
    {
        std::unique_lock lock(shared->mutex);
        ++shared->generation;
        shared->running.clear();
        dropped.swap(shared->posted);
        // Waits at most kResetGrace for workers to finish. `live` is left to the workers to count
        // down, so stragglers stay counted afterwards.
        shared->done.wait_for(lock, kResetGrace, [&] { return shared->live == 0; });
    }
}
