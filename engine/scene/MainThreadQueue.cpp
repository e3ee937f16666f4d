// Worker jobs and the posted continuations.
#include "engine/scene/MainThreadQueue.h"

#include <thread>

#include "engine/base/Debug.h"
#include "engine/base/Time.h"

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
void MainThreadQueue::RunOnWorker(std::function<std::function<void()>()> job) {
    const int frame = Time::frameCount();
    {
        std::lock_guard lock(mutex_);
        ++runningByFrame_[frame];
    }
    std::thread([job = std::move(job), frame] {
        std::function<void()> continuation = RunJob(job);
        std::lock_guard lock(mutex_);
        if (continuation) posted_.push_back({frame, std::move(continuation)});
        if (--runningByFrame_[frame] == 0) runningByFrame_.erase(frame);
        done_.notify_all();
    }).detach();
}
#endif

void MainThreadQueue::Post(std::function<void()> continuation) {
    std::lock_guard lock(mutex_);
    posted_.push_back({Time::frameCount(), std::move(continuation)});
}

bool MainThreadQueue::EarlierJobsRunning(int frame) {
    return !runningByFrame_.empty() && runningByFrame_.begin()->first < frame;
}

void MainThreadQueue::Drain() {
    const int frame = Time::frameCount();
    std::vector<Posted> ready;
    {
        std::unique_lock lock(mutex_);
        if (deterministic_) {
            done_.wait(lock, [frame] { return !EarlierJobsRunning(frame); });
            for (auto it = posted_.begin(); it != posted_.end();) {
                if (it->frame < frame) {
                    ready.push_back(std::move(*it));
                    it = posted_.erase(it);
                } else {
                    ++it;
                }
            }
        } else {
            ready.swap(posted_);
        }
    }
    for (auto& p : ready) {
        try {
            p.continuation();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("main-thread continuation failed: ") + e.what());
        }
    }
}

void MainThreadQueue::SetDeterministic(bool deterministic) {
    std::lock_guard lock(mutex_);
    deterministic_ = deterministic;
}

void MainThreadQueue::Reset() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [] { return runningByFrame_.empty(); });
    posted_.clear();
}
