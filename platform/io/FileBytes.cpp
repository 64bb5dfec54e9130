/*
 * Checks what the path names, then its size, and only then allocates and reads the whole file in
 * one go.
 */
#include "platform/io/FileBytes.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace platform {

namespace fs = std::filesystem;

std::vector<uint8_t> readFileBytes(const fs::path& file, uint64_t maxBytes, const std::string& subject) {
  std::error_code ec;
  fs::file_status status = fs::status(file, ec);
  // The type is settled before opening because opening a pipe, for one, could block. A status
  // query that fails counts as no such file.
  if (fs::is_directory(status)) throw IoError(IoError::Kind::NotFound, subject, "is a folder, not a file");
  if (!fs::exists(status)) throw IoError(IoError::Kind::NotFound, subject, "no such file");
  if (!fs::is_regular_file(status))
    throw IoError(IoError::Kind::Unreadable, subject, "is not a regular file");
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw IoError(IoError::Kind::Unreadable, subject, std::string("cannot open: ") + std::strerror(errno));
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) throw IoError(IoError::Kind::Unreadable, subject, "cannot tell its size");
  // The negative case is already gone, so the cast cannot turn -1 into a huge size.
  if (static_cast<uint64_t>(size) > maxBytes) {
    throw IoError(
        IoError::Kind::TooLarge, subject,
        "file of " + std::to_string(size) + " bytes is over the limit of " + std::to_string(maxBytes));
  }
  in.seekg(0, std::ios::beg);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // An empty file skips the read and gives an empty vector; a file that shrank since it was
  // measured fails here.
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    throw IoError(IoError::Kind::Unreadable, subject, "read failed");
  }
  return bytes;
}

}  // namespace platform
