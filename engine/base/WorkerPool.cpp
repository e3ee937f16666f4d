// WorkerPool: one mutex guards the job; tasks are coarse (a band of an image), so handing
// each out under the lock costs nothing next to the task itself.
#include "engine/base/WorkerPool.h"

#include <algorithm>
#include <system_error>

#if defined(__linux__)
#include <sched.h>
#endif

namespace {
// Builds without threads (a single-threaded web build) work inline.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreadsAvailable = false;
#else
constexpr bool kThreadsAvailable = true;
#endif
constexpr int kMaxHelpers = 7;  // a frame's work splits into at most eight bands
}  // namespace

WorkerPool::WorkerPool(int helpers) {
    if (!kThreadsAvailable) return;
    for (int i = 0; i < helpers; ++i) {
        try {
            helpers_.emplace_back([this] { HelperLoop(); });
        } catch (const std::system_error&) {
            break;  // no thread to spare: fewer helpers
        }
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& helper : helpers_)
        helper.join();
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(std::min(kMaxHelpers, CallerCpus() - 1));
    return pool;
}

int WorkerPool::CallerCpus() {
#if defined(__linux__)
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof(cpus), &cpus) == 0) return std::max(1, CPU_COUNT(&cpus));
#endif
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int WorkerPool::Width() const {
    if (helpers_.empty()) return 1;
    return std::min(static_cast<int>(helpers_.size()) + 1, CallerCpus());
}

void WorkerPool::Run(int count, const std::function<void(int)>& task) {
    if (count <= 0) return;
    if (count == 1 || Width() == 1) {
        for (int i = 0; i < count; ++i)
            task(i);
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    job_ = {&task, count, 0, 0};
    ++generation_;
    lock.unlock();
    wake_.notify_all();
    lock.lock();
    Drain(lock);
    // A helper still on its last task holds `task`; one that wakes later finds no job.
    left_.wait(lock, [this] { return job_.joined == 0; });
    job_ = {};
}

void WorkerPool::Drain(std::unique_lock<std::mutex>& lock) {
    while (job_.task && job_.next < job_.count) {
        const int index = job_.next++;
        const std::function<void(int)>& task = *job_.task;
        lock.unlock();
        task(index);
        lock.lock();
    }
}

void WorkerPool::HelperLoop() {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        if (!job_.task) continue;  // woke after the job was done
        ++job_.joined;
        Drain(lock);
        if (--job_.joined == 0) left_.notify_one();
    }
}
