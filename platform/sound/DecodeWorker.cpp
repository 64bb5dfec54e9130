#include "platform/sound/DecodeWorker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/log/Log.h"

namespace platform::sound_detail {
namespace {

class DecodeWorker {
 public:
  ~DecodeWorker() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void submit(std::function<void()> job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) return;
      jobs_.push_back(std::move(job));
      if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
  }

 private:
  void run() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      try {
        job();
      } catch (const std::exception& e) {
        log::error("sound", "decode job failed: ", e.what());
      } catch (...) {
        log::error("sound", "decode job failed");
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::thread thread_;
  bool stopping_ = false;
};

DecodeWorker& worker() {
  static DecodeWorker w;
  return w;
}

}  // namespace

void runOnDecodeThread(std::function<void()> job) { worker().submit(std::move(job)); }

}  // namespace platform::sound_detail
