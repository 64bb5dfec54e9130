// The page-flag table: one record per page code, kept at position code - 1 of a sparse list.
#pragma once

#include <optional>
#include <vector>

#include "DB/rPage.h"

namespace moa {

class tPage {
 public:
  // Puts a new record made from `record` at position code - 1, replacing any record there.
  void set(const rPage& record);
  // A copy of the record of `code`; an empty record (code 0, stat false) for a code without one.
  rPage get(unsigned code) const;
  // The record's flag; false for a code without a record.
  bool usable(unsigned code) const;
  // Sets the record's flag; a code without a record is left alone (with a log line).
  void used(unsigned code, bool flag);

  // Whether a record is held for `code`.
  bool has(unsigned code) const;
  // How many records are held.
  std::size_t count() const;
  // Drops every record.
  void reset() { records_.clear(); }

 private:
  std::vector<std::optional<rPage>> records_;
};

}  // namespace moa
