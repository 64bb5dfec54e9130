// Operations on the learner-profile table DVSP_MASTER (one row of code 0, written once).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DB/eMaster.h"

namespace moa {

class tMaster {
 public:
  static constexpr const char* kTable = "DVSP_MASTER";

  // Creates the table (code INTEGER PRIMARY KEY, name, age, area TEXT, version INTEGER) if missing.
  static bool create();
  // Inserts one row. A row of that code that already exists is never inserted again: false, with a
  // log line. False too when the store is disabled or the statement fails.
  static bool insert(const eMaster& record);
  // The same after checking the intro's answer: age "01".."13" and area "01" or "02", else nothing is
  // stored (false, with a log line).
  static bool insertValidated(const eMaster& record);
  // Whether `age` and `area` are a storable intro answer ("01".."13", "01"/"02").
  static bool validAnswer(std::string_view age, std::string_view area);
  // The first row whose code equals `code` ("0" matches the stored integer 0), or none.
  static std::optional<eMaster> get(const std::string& code);
  static bool update(const eMaster& record);
  static bool remove(const std::string& code);
  // Every row in the order the database returns them.
  static std::vector<eMaster> select();
};

}  // namespace moa
