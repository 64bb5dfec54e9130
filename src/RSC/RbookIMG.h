// Reads a book's image archive (folder + name + ".IMG", a ZIP of "1.JPG", "2.JPG", ...) and decodes
// every picture into the page records, on worker threads within one memory budget; the result lands on
// the loop in archive order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RSC/RbookLoad.h"

namespace moa {

class RbookIMG : public RbookLoad {
 public:
  using Done = std::function<void()>;

  // The pages' picture counts are taken here: the guide must have been read into `pages` first.
  RbookIMG(std::string folder, std::string name, std::shared_ptr<BookPages> pages);
  ~RbookIMG() override;

  // Reads on a later loop turn and decodes away from the loop; then, on the loop, fills every page's
  // `img`, `w`, `h` and `s` and calls `done`, or calls `failed` and leaves the pages untouched.
  void load(Done done = {}, BookFailed failed = {});
  void close() override;

  // How many pictures decode at once (default: the machine's cores, at most 8; 1 decodes in turn).
  void setParallelism(unsigned n) { parallelism_ = n == 0 ? 1 : n; }
  // The most the pictures may hold, decoded and while they decode (default BookLimits::kMaxDecodedBytes).
  void setDecodedLimit(uint64_t bytes) { decodedLimit_ = bytes; }

  // The fit scale of a page of pictures `w` wide and `h` high in the 1920 x 1080 design space.
  static double fitScale(double w, double h);

 private:
  struct Job;
  void finish(Job& job, const Done& done);
  std::shared_ptr<BookPages> pages_;
  std::vector<unsigned> counts_;  // picture count of each page, taken at construction
  unsigned parallelism_;
  uint64_t decodedLimit_ = BookLimits::kMaxDecodedBytes;
  std::shared_ptr<Job> job_;
};

}  // namespace moa
