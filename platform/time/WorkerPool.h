// A few background threads for work that must not hold up the loop (picture and sound decoding).
// Jobs run in submission order as threads come free; results go back to the loop by posting.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class WorkerPool {
 public:
  // `threads` at least 1; threads start with the first job.
  explicit WorkerPool(unsigned threads);
  // Waits for the jobs under way; jobs not yet started are dropped.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The pool of the program: as many threads as cores, at most 8.
  static WorkerPool& shared();
  static unsigned defaultThreads();

  unsigned threads() const { return threads_; }
  void submit(std::function<void()> job);
  // Whether no job is waiting or running.
  bool idle();
  // Blocks until no job is waiting or running.
  void waitIdle();
  // The same for every pool alive: the headless host calls it before each turn, so that work handed to
  // the workers is done at once in virtual time and scripted runs come out the same every time.
  static void waitAllIdle();

 private:
  void run();
  size_t busy() const { return busy_; }

  unsigned threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idleChanged_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> workers_;
  size_t busy_ = 0;  // jobs running now
  bool stopping_ = false;
};

}  // namespace platform
