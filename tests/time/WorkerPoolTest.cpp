// The worker pool: every job runs, one thread keeps submission order, jobs run side by side on several,
// a pool that ends waits for the job under way, and waiting for every pool covers work handed on.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/time/WorkerPool.h"

namespace {

using platform::WorkerPool;

// A gate that jobs wait at until the test opens it.
struct Gate {
  std::mutex m;
  std::condition_variable cv;
  bool open = false;
  int waiting = 0;
  void pass() {
    std::unique_lock<std::mutex> lock(m);
    ++waiting;
    cv.notify_all();
    cv.wait(lock, [this] { return open; });
  }
  void waitFor(int n) {
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return waiting >= n; });
  }
  void release() {
    std::lock_guard<std::mutex> lock(m);
    open = true;
    cv.notify_all();
  }
};

void waitIdle(WorkerPool& pool) {
  while (!pool.idle()) std::this_thread::yield();
}

TEST(WorkerPool, OneThreadRunsJobsInSubmissionOrder) {
  WorkerPool pool(1);
  std::vector<int> order;
  std::mutex m;
  for (int i = 0; i < 50; ++i) {
    pool.submit([&, i] {
      std::lock_guard<std::mutex> lock(m);
      order.push_back(i);
    });
  }
  waitIdle(pool);
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
}

TEST(WorkerPool, SeveralThreadsRunJobsSideBySide) {
  WorkerPool pool(4);
  Gate gate;
  for (int i = 0; i < 4; ++i) pool.submit([&] { gate.pass(); });
  gate.waitFor(4);  // four jobs held at once: four threads run them
  EXPECT_FALSE(pool.idle());
  gate.release();
  waitIdle(pool);
}

TEST(WorkerPool, AFailingJobDoesNotStopThePool) {
  WorkerPool pool(1);
  std::atomic<int> ran{0};
  pool.submit([] { throw std::runtime_error("broken job"); });
  pool.submit([&] { ++ran; });
  waitIdle(pool);
  EXPECT_EQ(ran, 1);
}

TEST(WorkerPool, EndingWaitsForTheRunningJob) {
  std::atomic<int> finished{0};
  Gate gate;
  std::thread opener;
  {
    WorkerPool pool(1);
    pool.submit([&] {
      gate.pass();
      ++finished;
    });
    gate.waitFor(1);
    opener = std::thread([&] { gate.release(); });
  }  // the pool ends while its job may still be held at the gate
  EXPECT_EQ(finished, 1);
  opener.join();
}

TEST(WorkerPool, WaitingForAllPoolsCoversWorkHandedOn) {
  WorkerPool first(2), second(1);
  std::atomic<int> done{0};
  for (int i = 0; i < 3; ++i) {
    first.submit([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      second.submit([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ++done;
      });
    });
  }
  WorkerPool::waitAllIdle();
  EXPECT_EQ(done, 3);
  EXPECT_TRUE(first.idle());
  EXPECT_TRUE(second.idle());
}

}  // namespace
