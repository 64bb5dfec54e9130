/*
 * Keeps one SQLite connection and runs the profile statements on it. The first instance() call
 * builds the store, whose constructor runs open(); that ends with a live db_ or with disable().
 * query() and exists() test db_ first, so a disabled store gives a failed result or false instead
 * of throwing. A new folder or shutdown() destroys the instance, and the next instance() call
 * starts over.
 */
#include "DB/cDB.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/db/Database.h"
#include "platform/log/Log.h"

namespace moa {

namespace {

std::string& dataDirSetting() {
  static std::string dir;
  return dir;
}

std::unique_ptr<cDB>& theInstance() {
  static std::unique_ptr<cDB> one;
  return one;
}

constexpr const char* kTag = "db";

}  // namespace

void cDB::setDataDir(std::string dir) {
  // The same folder leaves the instance alone, which also keeps the rows of an in-memory store.
  // Another folder destroys it, so a reference taken from instance() earlier must not be used
  // afterwards.
  if (dir == dataDirSetting()) return;
  theInstance().reset();  // the next use opens the new folder's file
  dataDirSetting() = std::move(dir);
}

const std::string& cDB::dataDir() {
  return dataDirSetting();
}

std::string cDB::path() {
  if (dataDir().empty()) return std::string();
  return (std::filesystem::path(dataDir()) / kFileName).string();
}

cDB& cDB::instance() {
  auto& one = theInstance();
  if (!one) one.reset(new cDB());
  return *one;
}

void cDB::shutdown() {
  theInstance().reset();
}

cDB::cDB() {
  open();
}

// Defined here because the header only forward-declares platform::Database, and unique_ptr needs
// the full type to delete it.
cDB::~cDB() = default;

void cDB::disable(std::string reason) {
  db_.reset();
  disabled_ = true;
  reason_ = std::move(reason);
  platform::log::error(kTag, reason_, "; the learner profile is neither read nor kept in this run");
}

void cDB::open() {
  // disabled_ stays set for the life of the instance, so a failed open is not retried until the
  // instance is replaced.
  if (db_ || disabled_) return;
  const std::string file = path();
  if (file.empty()) {
    platform::log::info(kTag, "no data folder is set: the learner profile is kept in memory for this run");
    try {
      db_ = std::make_unique<platform::Database>(":memory:");
    } catch (const std::exception& e) {
      disable(std::string("cannot open an in-memory profile store: ") + e.what());
    }
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(dataDir(), ec);
  if (ec) {
    disable("cannot create the data folder " + dataDir() + ": " + ec.message());
    return;
  }
  try {
    // The connection stays in a local until the checks have passed, so isOpen() is never true for
    // a file that failed one.
    auto db = std::make_unique<platform::Database>(file);
    // A file whose pages are broken opens fine; check it before trusting it.
    auto check = db->prepare("PRAGMA quick_check");
    std::string verdict = check.step() ? check.text(0) : std::string("no answer");
    if (verdict != "ok") {
      disable("the profile database " + file + " is damaged (" + verdict + ")");
      return;
    }
    // sqlite opens a file it may not write read-only without saying so, and its journal needs the
    // folder: both are asked without writing (a write here would cost the start three disk syncs).
    if (db->readOnly() || access(dataDir().c_str(), W_OK) != 0) {
      disable("the profile database " + file + " cannot be written");
      return;
    }
    db_ = std::move(db);
    platform::log::debug(kTag, "opened ", file);
  } catch (const std::exception& e) {
    disable("cannot open the profile database " + file + ": " + e.what());
  }
}

cDB::Result cDB::query(const std::string& sql, const Params& params, int prefetch, const Handler& handler) {
  Result result;
  if (!db_) {
    result.error = disabled_ ? "the profile store is disabled" : "the profile database is not open";
    platform::log::debug(kTag, "not run (", result.error, "): ", sql);
    return result;
  }
  try {
    platform::Statement statement = db_->prepare(sql);
    statement.bindAll(params);
    const int columns = statement.columnCount();
    // With prefetch 2 the loop steps at sizes 0 and 1 and stops at 2 without a third step. The
    // size is tested first so that no row is read and then dropped.
    while ((prefetch < 0 || static_cast<int>(result.rows.size()) < prefetch) && statement.step()) {
      Row row;
      for (int i = 0; i < columns; ++i) row[statement.columnName(i)] = statement.value(i);
      result.rows.push_back(std::move(row));
    }
    result.ok = true;
  } catch (const std::exception& e) {
    result.error = e.what();
    platform::log::error(kTag, "statement failed: ", result.error);
    return result;
  }
  // Outside the try, so an exception from the handler reaches the caller and is not logged as a
  // failed statement. An empty result is handed over too.
  if (handler) handler(result.rows);
  return result;
}

bool cDB::exists(const std::string& table) {
  if (!db_) return false;
  try {
    // A false answer can mean a missing table, a store that is not open or a schema that could not
    // be read; only the last is logged here.
    return db_->tableExists(table);
  } catch (const std::exception& e) {
    platform::log::warn(kTag, "cannot read the schema of ", table, ": ", e.what());
    return false;
  }
}

}  // namespace moa
