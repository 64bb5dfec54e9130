// A ZIP archive read from bytes in memory: its entry names and each entry's contents by exact name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/IoError.h"

namespace platform {

class ZipArchive {
 public:
  // Entries that would unpack to more than this are refused (protects memory from a hostile archive).
  static constexpr uint64_t kDefaultMaxEntryBytes = 64ull << 20;

  // Takes the bytes; `name` (a path, for messages) is the subject of every error.
  // Throws IoError(Damaged) when the bytes are no readable ZIP archive.
  static ZipArchive fromBytes(std::vector<uint8_t> bytes, std::string name = "");

  ZipArchive(ZipArchive&&) noexcept;
  ZipArchive& operator=(ZipArchive&&) noexcept;
  ~ZipArchive();

  const std::string& name() const;
  // Entry names in archive order (directories included, as the archive lists them).
  std::vector<std::string> entryNames() const;
  size_t entryCount() const;
  // Exact, case-sensitive match on the whole name.
  bool has(std::string_view entry) const;
  // The entry's uncompressed contents; throws IoError: NotFound for no such entry, Damaged for a
  // corrupt or encrypted one, TooLarge above the entry limit.
  std::vector<uint8_t> read(std::string_view entry) const;

  void setMaxEntryBytes(uint64_t n);

 private:
  struct Impl;
  explicit ZipArchive(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
