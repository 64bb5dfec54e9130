/*
 * Runs submitted jobs on threads that are created on demand up to a fixed number. submit() queues
 * under mutex_ and wakes a worker; run() takes the front job, runs it unlocked and then updates
 * busy_ under the lock, so idleness is judged from jobs_ and busy_ together. Living pools are also
 * listed in gPools, under a mutex of its own, for waitAllIdle() to go through.
 */
#include "platform/time/WorkerPool.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace platform {
namespace {
std::mutex gPoolsMutex;
std::vector<WorkerPool*> gPools;
}  // namespace

WorkerPool::WorkerPool(unsigned threads) : threads_(std::max(1u, threads)) {
  std::lock_guard<std::mutex> lock(gPoolsMutex);
  gPools.push_back(this);
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(gPoolsMutex);
    gPools.erase(std::remove(gPools.begin(), gPools.end(), this), gPools.end());
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  // The lock is released before joining, because a worker needs mutex_ to see stopping_ and leave
  // run().
  wake_.notify_all();
  idleChanged_.notify_all();
  for (std::thread& t : workers_) t.join();
}

unsigned WorkerPool::defaultThreads() {
  return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

WorkerPool& WorkerPool::shared() {
  static WorkerPool pool(defaultThreads());
  return pool;
}

void WorkerPool::submit(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
    // Adds a thread only when the present ones cannot cover the queued and running jobs: with 2
    // threads, 1 running job and 1 queued, 2 < 1 + 1 is false and the free thread takes it.
    if (workers_.size() < threads_ && workers_.size() < jobs_.size() + busy()) {
      workers_.emplace_back([this] { run(); });
    }
  }
  wake_.notify_one();
}

bool WorkerPool::idle() {
  std::lock_guard<std::mutex> lock(mutex_);
  return jobs_.empty() && busy_ == 0;
}

void WorkerPool::waitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  idleChanged_.wait(lock, [this] { return stopping_ || (jobs_.empty() && busy_ == 0); });
}

void WorkerPool::waitAllIdle() {
  // A pool's job may hand work to another pool: go round until a whole round found nothing to wait for.
  // The list is copied so that no lock is held while waiting (a job may make a pool of its own).
  for (bool waited = true; waited;) {
    waited = false;
    std::vector<WorkerPool*> pools;
    {
      std::lock_guard<std::mutex> lock(gPoolsMutex);
      pools = gPools;
    }
    for (WorkerPool* pool : pools) {
      if (!pool->idle()) {
        pool->waitIdle();
        waited = true;
      }
    }
  }
}

void WorkerPool::run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      ++busy_;
    }
    // An exception that left the thread's function would end the whole program.
    try {
      job();
    } catch (const std::exception& e) {
      log::error("workers", "a background job failed: ", e.what());
    } catch (...) {
      log::error("workers", "a background job failed");
    }
    // The lock is declared after job, so it is released first and the job's captures are destroyed
    // without mutex_ held.
    std::lock_guard<std::mutex> lock(mutex_);
    --busy_;
    if (busy_ == 0 && jobs_.empty()) idleChanged_.notify_all();
  }
}

}  // namespace platform
