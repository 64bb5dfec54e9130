/*
 * Stores and reads learner profiles through cDB::query(), with eMaster converting between records
 * and parameters or rows. Each operation fetches cDB::instance() anew, so the first one may open
 * the database. insertValidated() checks the answer and passes it to insert(), which looks for an
 * existing row through get() before it writes.
 */
#include "DB/tMaster.h"

#include "DB/cDB.h"
#include "platform/core/Digits.h"
#include "platform/log/Log.h"

namespace moa {

namespace {

constexpr const char* kTag = "db";

}  // namespace

bool tMaster::create() {
  // age and area are TEXT so that a leading zero survives: "07" in an INTEGER column would come
  // back as 7.
  return cDB::instance()
      .query(
          "CREATE TABLE IF NOT EXISTS DVSP_MASTER (code INTEGER PRIMARY KEY, name TEXT, age TEXT, area TEXT, "
          "version INTEGER)")
      .ok;
}

bool tMaster::insert(const eMaster& record) {
  cDB& db = cDB::instance();
  if (db.disabled()) {
    platform::log::warn(kTag, "profile of code ", record.code, " not kept: the store is disabled");
    return false;
  }
  // Looking first turns a duplicate into a warning rather than a failed statement. If the lookup
  // itself fails, get() also returns none and the INSERT is tried; the primary key still keeps a
  // second row of that code out.
  if (get(record.code)) {
    platform::log::warn(kTag, "profile of code ", record.code, " already stored; not inserted again");
    return false;
  }
  const bool ok = db.query(
                        "INSERT INTO DVSP_MASTER (code, name, age, area, version) "
                        "VALUES (:code, :name, :age, :area, :version)",
                        eMaster::serialize(record))
                      .ok;
  if (ok) platform::log::info(kTag, "profile stored: age ", record.age, ", area ", record.area);
  return ok;
}

bool tMaster::validAnswer(std::string_view age, std::string_view area) {
  return platform::twoDigitsIn(age, 1, 13) && platform::twoDigitsIn(area, 1, 2);
}

bool tMaster::insertValidated(const eMaster& record) {
  if (!validAnswer(record.age, record.area)) {
    platform::log::warn(kTag, "intro answer not stored: age \"", record.age, "\", area \"", record.area,
                        "\" (age 01..13 and area 01 or 02 expected)");
    return false;
  }
  return insert(record);
}

std::optional<eMaster> tMaster::get(const std::string& code) {
  auto result = cDB::instance().query("SELECT * FROM DVSP_MASTER WHERE code = :code", {{":code", code}});
  if (result.rows.empty()) return std::nullopt;
  return eMaster::deserialize(result.rows.front());
}

bool tMaster::update(const eMaster& record) {
  // The result says that the statement ran, not that a row changed: a code without a row also
  // gives true. The same value fills SET and WHERE, so a record cannot be moved to another code.
  return cDB::instance()
      .query(
          "UPDATE DVSP_MASTER SET code = :code, name = :name, age = :age, area = :area, version = :version "
          "WHERE code = :code",
          eMaster::serialize(record))
      .ok;
}

bool tMaster::remove(const std::string& code) {
  return cDB::instance().query("DELETE FROM DVSP_MASTER WHERE code = :code", {{":code", code}}).ok;
}

std::vector<eMaster> tMaster::select() {
  std::vector<eMaster> all;
  // The loop binds to a member of the temporary Result, which keeps the whole Result alive until
  // the loop ends. A failed query has no rows and gives an empty list.
  for (const auto& row : cDB::instance().query("SELECT * FROM DVSP_MASTER").rows) {
    all.push_back(eMaster::deserialize(row));
  }
  return all;
}

}  // namespace moa
