/*
 * Turns packaged paths into real files under one root directory and reads them, at once or on a
 * later loop turn. Each read goes through resolve, which cleans the path text with normalise,
 * follows symbolic links and then checks that the result is still under root_. Failures of path or
 * file surface as IoError carrying the path as the caller wrote it; readAsync turns them into
 * fields of its AssetRead. The shared instance must be set with setCurrent before current is
 * called.
 */
#include "platform/io/AssetFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/core/Utf8.h"
#include "platform/io/FileBytes.h"
#include "platform/log/Log.h"
#include "platform/time/Loop.h"

namespace platform {
namespace fs = std::filesystem;

namespace {
std::shared_ptr<AssetFiles> gCurrent;

// Whether `p` is `root` or lies under it, comparing whole components.
bool isWithin(const fs::path& root, const fs::path& p) {
  auto r = root.begin();
  auto q = p.begin();
  // Running out of p first means p is shorter than root, so it cannot lie inside. Whole components
  // matter: with root /data/app, a plain string prefix test would also accept /data/application.
  for (; r != root.end(); ++r, ++q) {
    if (q == p.end() || *r != *q) return false;
  }
  return true;
}
}  // namespace

// Walks sequence by sequence; a length of 0 marks a malformed one. Empty text is valid, and
// badOffset is written only on failure.
bool isValidUtf8(std::string_view s, size_t* badOffset) {
  for (size_t i = 0; i < s.size();) {
    const size_t len = utf8SequenceLength(s, i);
    if (len == 0) {
      if (badOffset) *badOffset = i;
      return false;
    }
    i += len;
  }
  return true;
}

AssetFiles::AssetFiles(const fs::path& root) {
  std::error_code ec;
  // resolve compares canonical file paths with root_, so the root needs its own links resolved
  // too, or files inside it would seem to lie outside.
  fs::path canon = fs::canonical(root, ec);
  if (ec) throw IoError(IoError::Kind::NotFound, root.string(), "asset root not found: " + ec.message());
  if (!fs::is_directory(canon, ec)) {
    throw IoError(IoError::Kind::NotFound, root.string(), "asset root is not a directory");
  }
  root_ = canon;
}

void AssetFiles::setCurrent(std::shared_ptr<AssetFiles> files) {
  gCurrent = std::move(files);
}

AssetFiles& AssetFiles::current() {
  if (!gCurrent) throw std::logic_error("no asset root is set");
  return *gCurrent;
}

AssetFiles* AssetFiles::currentOrNull() {
  return gCurrent.get();
}

std::string AssetFiles::normalise(std::string_view path) {
  const std::string subject(path);
  if (path.find('\0') != std::string_view::npos) {
    throw IoError(IoError::Kind::Rejected, subject, "path holds a NUL character");
  }
  if (path.find('\\') != std::string_view::npos) {
    throw IoError(IoError::Kind::Rejected, subject, "path holds a backslash");
  }
  std::vector<std::string_view> segments;
  size_t pos = 0;
  // The bound is inclusive so that an empty path or a trailing slash yields one last empty
  // segment, which is skipped; pos then passes the size and the loop ends.
  while (pos <= path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string_view::npos) end = path.size();
    std::string_view seg = path.substr(pos, end - pos);
    if (seg == "..") throw IoError(IoError::Kind::Rejected, subject, "path climbs out with \"..\"");
    if (!seg.empty() && seg != ".") segments.push_back(seg);
    pos = end + 1;
  }
  // Only one leading segment goes: "/assets/assets/a.xml" becomes "assets/a.xml", and "/assets/"
  // becomes empty.
  if (!segments.empty() && segments.front() == "assets") segments.erase(segments.begin());
  std::string out;
  for (auto seg : segments) {
    if (!out.empty()) out += '/';
    out += seg;
  }
  return out;
}

fs::path AssetFiles::resolve(std::string_view packagedPath) const {
  const std::string subject(packagedPath);
  std::string rel = normalise(packagedPath);
  if (rel.empty()) throw IoError(IoError::Kind::Rejected, subject, "path names no file");
  std::error_code ec;
  // rel never starts with a slash; an absolute right-hand side would replace root_ in this join.
  // The containment check has to follow canonical, since a link's target is known only then.
  fs::path real = fs::canonical(root_ / rel, ec);
  if (ec) {
    // A dangling link inside the root is as missing as a missing file.
    throw IoError(IoError::Kind::NotFound, subject, "no such file");
  }
  if (!isWithin(root_, real)) {
    throw IoError(IoError::Kind::Rejected, subject, "path leads outside the asset root");
  }
  return real;
}

bool AssetFiles::exists(std::string_view packagedPath) const {
  try {
    std::error_code ec;
    return fs::is_regular_file(resolve(packagedPath), ec);
  } catch (const IoError&) {
    return false;
  }
}

std::vector<uint8_t> AssetFiles::readBytes(std::string_view packagedPath) const {
  return readFileBytes(resolve(packagedPath), maxFileBytes_, std::string(packagedPath));
}

std::string AssetFiles::readText(std::string_view packagedPath) const {
  std::vector<uint8_t> bytes = readBytes(packagedPath);
  size_t start = 0;
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) start = 3;
  std::string text(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
  size_t bad = 0;
  // The check runs on the text without its mark, so start is added back to report an offset in the
  // file: a bad byte at 5 after a mark is reported as 8.
  if (!isValidUtf8(text, &bad)) {
    throw IoError(IoError::Kind::InvalidText, std::string(packagedPath),
                  "not UTF-8 text (bad byte at offset " + std::to_string(bad + start) + ")");
  }
  return text;
}

std::shared_ptr<PendingRead> AssetFiles::readAsync(std::string_view packagedPath,
                                                   std::function<void(AssetRead&)> done) const {
  Loop& loop = Loop::current();
  auto pending = std::make_shared<PendingRead>();
  // The read runs from the loop's completion step of a later turn: the deferred step of this turn
  // posts it, so whatever the caller shows (a busy panel) is rendered before the read.
  auto job = [files = *this, path = std::string(packagedPath), pending, done = std::move(done)]() {
    // Cancelling counts up to this point; a cancelled read touches no file and leaves done_ false.
    if (pending->cancelled_) return;
    AssetRead result;
    result.path = path;
    try {
      result.bytes = files.readBytes(path);
      result.ok = true;
    } catch (const IoError& e) {
      result.errorKind = e.kind();
      result.error = e.what();
      log::warn("io", "read failed: ", e.what());
    }
    // Set before the callback, so done() is already true inside it, after a failed read as well.
    pending->done_ = true;
    if (done) done(result);
  };
  Loop* lp = &loop;
  loop.callLater([lp, job = std::move(job)]() mutable { lp->post(std::move(job)); });
  return pending;
}

}  // namespace platform
