// WorkerPool: a few threads started once and kept waiting, so per-frame work (render bands)
// can be shared out without starting threads every frame. A job's tasks go to whichever
// thread asks first, the caller included, and a job never uses more threads than the
// calling thread may run on CPUs: with one CPU (or no threads at all, as in a single-
// threaded web build) every task runs inline on the caller.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
public:
    // Sized from the CPUs the process may use when it starts; `helpers` 0 means inline only.
    explicit WorkerPool(int helpers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The pool shared by the engine, started on first use.
    static WorkerPool& Shared();
    // CPUs the calling thread may run on (its affinity mask), at least 1.
    static int CallerCpus();

    // Threads a job started now may use: the caller plus helpers, no more than CallerCpus().
    int Width() const;
    // Runs task(0) .. task(count - 1) and returns when all are done.
    void Run(int count, const std::function<void(int)>& task);

private:
    struct Job {
        const std::function<void(int)>* task = nullptr;
        int count = 0;
        int next = 0;    // the next task to hand out
        int joined = 0;  // helpers working on the job
    };
    void HelperLoop();
    // Takes tasks of the current job until none are left; `lock` is held between tasks.
    void Drain(std::unique_lock<std::mutex>& lock);

    std::vector<std::thread> helpers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable left_;
    Job job_;
    uint64_t generation_ = 0;
    bool stopping_ = false;
};
