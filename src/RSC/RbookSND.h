// Loads a book's narration track (folder + name + ".SND", one MP3) whole into the book information record.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "RSC/RbookLoad.h"

namespace moa {

class RbookSND : public RbookLoad {
 public:
  using Done = std::function<void()>;

  RbookSND(std::string folder, std::string name, std::shared_ptr<BookInfo> info);

  // Reads on a later loop turn and decodes away from the loop; once the whole track is decoded it is
  // stored in the record's `track` and `done` is called on the loop, or `failed`.
  void load(Done done = {}, BookFailed failed = {});

 private:
  std::shared_ptr<BookInfo> info_;
};

}  // namespace moa
