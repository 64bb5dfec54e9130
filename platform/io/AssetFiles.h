// The packaged files of the application, read by packaged path from one asset root directory.
//
// Packaged paths: the root directory stands for the packaged folder "/assets/". A path is a list of
// segments joined by "/"; leading "/" and a first segment "assets" both name the root, so
// "/assets/books/LA_1.XML", "assets/books/LA_1.XML", "/books/LA_1.XML" and "books/LA_1.XML" are the
// same file <root>/books/LA_1.XML. Empty and "." segments are skipped. A ".." segment, a backslash or
// a NUL character rejects the path, and so does a file whose real location (symbolic links followed)
// lies outside the root. Names are case-sensitive.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/IoError.h"
#include "platform/time/Closable.h"

namespace platform {

// What an asynchronous read hands back: the bytes, or the error that stopped it.
struct AssetRead {
  std::string path;  // the packaged path as asked for
  std::vector<uint8_t> bytes;
  bool ok = false;
  IoError::Kind errorKind = IoError::Kind::NotFound;
  std::string error;  // the full message when !ok

  std::string text() const { return std::string(bytes.begin(), bytes.end()); }
};

// A read under way; closing it (or its Scope closing) means its callback is never called.
class PendingRead : public Closable {
 public:
  void close() override { cancelled_ = true; }
  bool cancelled() const { return cancelled_; }
  bool done() const { return done_; }

 private:
  friend class AssetFiles;
  bool cancelled_ = false;
  bool done_ = false;
};

class AssetFiles {
 public:
  // Files above this size are refused (protects memory from a wrong path to a huge file).
  static constexpr uint64_t kDefaultMaxFileBytes = 256ull << 20;

  // Throws IoError when `root` is not an existing directory.
  explicit AssetFiles(const std::filesystem::path& root);

  // The asset root the program set at start (none until setCurrent is called).
  static void setCurrent(std::shared_ptr<AssetFiles> files);
  static AssetFiles& current();  // throws std::logic_error when none is set
  static AssetFiles* currentOrNull();

  const std::filesystem::path& root() const { return root_; }
  void setMaxFileBytes(uint64_t n) { maxFileBytes_ = n; }

  // The path relative to the root after the rules above ("books/LA_1.XML"); throws IoError(Rejected).
  static std::string normalise(std::string_view packagedPath);
  // The real file inside the root; throws IoError (Rejected, NotFound) when there is none.
  std::filesystem::path resolve(std::string_view packagedPath) const;
  // Whether the path names a regular file inside the root; never throws.
  bool exists(std::string_view packagedPath) const;

  // Synchronous reads; throw IoError carrying the path and the reason.
  std::vector<uint8_t> readBytes(std::string_view packagedPath) const;
  // The file as UTF-8 text (a leading byte-order mark is dropped); invalid UTF-8 is an error.
  std::string readText(std::string_view packagedPath) const;

  // Reads on a later turn of the current loop and calls `done` there, never inside this call.
  // The callback's errors are caught by the loop. Keep the result in a Scope to cancel it with it.
  std::shared_ptr<PendingRead> readAsync(std::string_view packagedPath,
                                         std::function<void(AssetRead&)> done) const;

 private:
  std::filesystem::path root_;  // canonical
  uint64_t maxFileBytes_ = kDefaultMaxFileBytes;
};

// Checks that `text` is well-formed UTF-8; on failure `badOffset` is the offset of the first bad byte.
bool isValidUtf8(std::string_view text, size_t* badOffset = nullptr);

}  // namespace platform
