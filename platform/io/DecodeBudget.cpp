/*
 * Admits pictures in list order while their summed cost fits the limit. The caller begins with
 * start, then calls finish once for each picture admitted, which frees its cost and returns the
 * next ones. Public methods take the mutex; admit expects it to be held already.
 */
#include "platform/io/DecodeBudget.h"

#include <algorithm>
#include <utility>

namespace platform {

DecodeBudget::DecodeBudget(uint64_t limit, std::vector<Cost> costs, unsigned atOnce)
    : limit_(limit), costs_(std::move(costs)), atOnce_(std::max(atOnce, 1u)) {}

std::vector<size_t> DecodeBudget::admit() {
  std::vector<size_t> out;
  while (!stopped_ && next_ < costs_.size() && decoding_ < atOnce_) {
    const uint64_t cost = costs_[next_].decoding;
    // Testing cost > limit_ first keeps the unsigned subtraction from wrapping. With limit 100 and
    // 60 held, a cost of 50 waits, as 60 > 50.
    if (decoding_ > 0 && (cost > limit_ || held_ > limit_ - cost)) break;
    held_ += cost;
    peak_ = std::max(peak_, held_);
    ++decoding_;
    out.push_back(next_++);
  }
  return out;
}

std::vector<size_t> DecodeBudget::start() {
  std::lock_guard<std::mutex> lock(mutex_);
  return admit();
}

DecodeBudget::Next DecodeBudget::finish(size_t i, bool kept) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Cost& c = costs_.at(i);
  held_ -= c.decoding;
  // Capped at the decoding cost, so finishing never raises held_.
  if (kept) held_ += std::min(c.kept, c.decoding);
  --decoding_;
  Next next;
  next.start = admit();
  next.last = decoding_ == 0;
  return next;
}

void DecodeBudget::stop() {
  std::lock_guard<std::mutex> lock(mutex_);
  stopped_ = true;
}

uint64_t DecodeBudget::held() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return held_;
}

uint64_t DecodeBudget::peak() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return peak_;
}

unsigned DecodeBudget::decoding() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return decoding_;
}

}  // namespace platform
