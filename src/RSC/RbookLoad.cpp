/*
 * Carries a load from start to its single outcome: begin() accepts one start, readFile() fetches
 * the bytes, and deliver() or fail() ends it. Those two share done_, so the first to run wins and
 * the other does nothing, and after close() neither takes effect. Refusals found before the read
 * are reported later, so the callback does not run inside the call to load().
 */
#include "RSC/RbookLoad.h"

#include <filesystem>
#include <system_error>

#include "platform/io/AssetFiles.h"

namespace moa {

RbookLoad::RbookLoad(std::string folder, std::string name)
    : folder_(std::move(folder)), name_(std::move(name)) {}

RbookLoad::~RbookLoad() = default;

void RbookLoad::close() {
  scope_.close();
}

bool RbookLoad::begin(const std::string& extension, BookFailed failed) {
  if (loading_ || closed()) return false;
  // Not reset after a failure, so a second attempt needs a new loader.
  loading_ = true;
  failed_ = std::move(failed);
  path_ = bookFilePath(folder_, name_, extension);
  if (!isBookName(name_)) {
    fail(BookError(BookError::Kind::Name, "book name refused: \"" + name_ + "\" (only A-Z, a-z, 0-9 and _)"),
         true);
    return false;
  }
  try {
    // Called for its exception alone; path_ keeps its text.
    platform::AssetFiles::normalise(path_);
  } catch (const platform::IoError& e) {
    fail(BookError(BookError::Kind::Name, std::string("book folder refused: ") + e.what()), true);
    return false;
  }
  return true;
}

void RbookLoad::fail(const BookError& error, bool later) {
  if (done_ || closed()) return;
  done_ = true;
  // Copies the error, because the reference would be gone by the time a delayed report runs.
  auto report = [failed = failed_, error] {
    if (failed) failed(error);
  };
  if (later) {
    scope_.callLater(std::move(report));
  } else {
    report();
  }
}

bool RbookLoad::deliver() {
  if (done_ || closed()) return false;
  done_ = true;
  return true;
}

void RbookLoad::readFile(uint64_t maxBytes, BookError::Kind kind,
                         std::function<void(std::vector<uint8_t>&)> got) {
  platform::AssetFiles* files = platform::AssetFiles::currentOrNull();
  if (!files) {
    fail(BookError(kind, path_ + ": no asset root is set"), true);
    return;
  }
  // The size is checked before anything is read, so a huge file never reaches memory.
  try {
    // A failed size query is passed over here, which leaves it to the read below to report the
    // file.
    std::error_code ec;
    const auto size = std::filesystem::file_size(files->resolve(path_), ec);
    if (!ec && size > maxBytes) {
      fail(BookError(kind, path_ + ": " + std::to_string(size) + " bytes, above the limit of " +
                               std::to_string(maxBytes)),
           true);
      return;
    }
  } catch (const platform::IoError& e) {
    fail(BookError(kind, e.what()), true);
    return;
  }
  auto pending = files->readAsync(path_, [this, kind, got = std::move(got)](platform::AssetRead& read) {
    // The load may have ended between the request and this turn.
    if (closed() || done_) return;
    if (!read.ok) {
      fail(BookError(kind, read.error));
      return;
    }
    got(read.bytes);
  });
  scope_.adopt(pending);
}

}  // namespace moa
