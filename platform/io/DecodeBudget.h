// The memory that the pictures of one book share while they decode, and the order they start in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

// Each picture costs what its decode holds (its pixels and the decoder's own buffers) while it decodes,
// and its pixels once decoded and kept. Pictures start in order, at most `atOnce` together, each when
// its cost fits under the limit beside what the others hold, or when no other is decoding: then nothing
// it could wait for would free memory, so it starts alone. A picture whose cost alone is over the limit
// is the caller's to refuse. Safe to call from several threads.
class DecodeBudget {
 public:
  struct Cost {
    uint64_t decoding = 0;
    uint64_t kept = 0;
  };
  struct Next {
    std::vector<size_t> start;  // the pictures that start now
    bool last = false;          // nothing is decoding any more and nothing will start
  };

  DecodeBudget(uint64_t limit, std::vector<Cost> costs, unsigned atOnce);

  // The pictures that may start now.
  std::vector<size_t> start();
  // Picture `i` has ended, its pixels kept or not; the pictures that start in its place.
  Next finish(size_t i, bool kept);
  // No picture starts from now on; those decoding still finish.
  void stop();

  uint64_t held() const;  // what the pictures hold now
  uint64_t peak() const;  // the most they held at once
  unsigned decoding() const;

 private:
  std::vector<size_t> admit();

  mutable std::mutex mutex_;
  const uint64_t limit_;
  const std::vector<Cost> costs_;
  const unsigned atOnce_;
  size_t next_ = 0;
  unsigned decoding_ = 0;
  uint64_t held_ = 0;
  uint64_t peak_ = 0;
  bool stopped_ = false;
};

}  // namespace platform
