// What the three book loaders share: a load that calls back once on the loop, or reports a failure,
// and that a reader can cancel (close, or the closing of a Scope that owns it) so nothing comes at all.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RSC/RbookRecord.h"
#include "platform/time/Scope.h"

namespace moa {

class RbookLoad : public platform::Closable {
 public:
  // After close() neither callback is ever called and the load's work is dropped.
  void close() override;
  bool finished() const override { return done_ || closed(); }
  bool closed() const { return scope_.closed(); }
  // Whether the load has delivered its result or its failure.
  bool done() const { return done_; }

 protected:
  RbookLoad(std::string folder, std::string name);
  ~RbookLoad() override;

  // Starts the load once: checks the base name and the folder and sets `path_` to folder + name +
  // `extension`; false when already started or refused (the failure then reported at the end of the turn).
  bool begin(const std::string& extension, BookFailed failed);
  // Reports the failure, once, unless closed; at the end of the turn when `later`.
  void fail(const BookError& error, bool later = false);
  // Reads `path_` whole on a later loop turn, refusing a file above `maxBytes` before reading it, then
  // calls `got` with the bytes; a missing or unreadable file fails with `kind`.
  void readFile(uint64_t maxBytes, BookError::Kind kind, std::function<void(std::vector<uint8_t>&)> got);
  // Marks the load delivered; false when it was closed or already delivered.
  bool deliver();

  std::string folder_;
  std::string name_;
  std::string path_;  // the file this loader reads
  BookFailed failed_;
  platform::Scope scope_;  // the pending read and delayed calls of this load
  bool done_ = false;
  bool loading_ = false;
};

}  // namespace moa
