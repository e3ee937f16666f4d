// OneCpu: confines the calling thread to the first CPU it may use, for as long as it lives,
// then gives the thread back its CPUs. Tests and benchmarks use it to see the one-core
// paths (one render band, work inline) on a many-core machine. Linux only; elsewhere
// pinned() is false.
#pragma once

#if defined(__linux__)
#include <sched.h>
#endif

class OneCpu {
public:
    OneCpu() {
#if defined(__linux__)
        if (sched_getaffinity(0, sizeof all_, &all_) != 0 || CPU_COUNT(&all_) < 2) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &all_)) {
                CPU_SET(cpu, &one);
                break;
            }
        pinned_ = sched_setaffinity(0, sizeof one, &one) == 0;
#endif
    }
    ~OneCpu() {
#if defined(__linux__)
        if (pinned_) sched_setaffinity(0, sizeof all_, &all_);
#endif
    }
    OneCpu(const OneCpu&) = delete;
    OneCpu& operator=(const OneCpu&) = delete;

    // False when the thread had one CPU already, or pinning is not possible here.
    bool pinned() const {
        return pinned_;
    }

private:
#if defined(__linux__)
    cpu_set_t all_{};
#endif
    bool pinned_ = false;
};
