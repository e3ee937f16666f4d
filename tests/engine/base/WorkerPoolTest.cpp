// The worker pool: every task of a job runs exactly once whatever the pool's size, jobs
// follow each other cleanly, and a caller confined to one CPU does all the work itself.
#include "engine/base/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tests/support/OneCpu.h"

namespace {

class WorkerPoolSizes : public testing::TestWithParam<int> {};

TEST_P(WorkerPoolSizes, EveryTaskRunsOnceInEachOfManyJobs) {
    WorkerPool pool(GetParam());
    for (int job = 0; job < 200; ++job) {
        const int count = 1 + job % 9;
        std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
        pool.Run(count, [&](int task) { runs[static_cast<size_t>(task)]++; });
        for (int task = 0; task < count; ++task)
            ASSERT_EQ(runs[static_cast<size_t>(task)].load(), 1)
                << "job " << job << " task " << task;
    }
}

INSTANTIATE_TEST_SUITE_P(Helpers, WorkerPoolSizes, testing::Values(0, 1, 3, 7));

TEST(WorkerPoolTest, NoTasksReturnAtOnce) {
    WorkerPool pool(2);
    bool ran = false;
    pool.Run(0, [&](int) { ran = true; });
    EXPECT_FALSE(ran);
}

TEST(WorkerPoolTest, ACallerOnOneCpuRunsEveryTaskItself) {
    WorkerPool pool(3);
    std::vector<std::thread::id> ranOn(6);
    int width = 0;
    {
        OneCpu pin;
        if (!pin.pinned()) GTEST_SKIP() << "needs two CPUs and a way to pin the thread";
        width = pool.Width();
        pool.Run(6,
                 [&](int task) { ranOn[static_cast<size_t>(task)] = std::this_thread::get_id(); });
    }
    EXPECT_EQ(width, 1);
    for (const std::thread::id& id : ranOn)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_GT(pool.Width(), 1);
}

}  // namespace
