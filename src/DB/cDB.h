// The one connection to the learner-profile database "DSM.db" and the runner of its statements.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace platform {
class Database;
}

namespace moa {

// Synchronous, on the loop thread. When the file cannot be opened or created, is damaged or cannot be
// written, the store runs disabled: one log line, every query finds nothing and keeps nothing, and the
// learner goes on without a stored profile.
class cDB {
 public:
  using Params = std::map<std::string, platform::Value>;
  using Row = std::map<std::string, platform::Value>;
  using Rows = std::vector<Row>;
  using Handler = std::function<void(const Rows&)>;

  struct Result {
    bool ok = false;  // the statement ran
    Rows rows;
    std::string error;  // why it did not run
  };

  static constexpr const char* kFileName = "DSM.db";

  // The folder that holds "DSM.db" (the application sets it at start); another folder than before
  // closes the open connection, and the next use opens the new folder's file.
  // Without one the store is an in-memory database that keeps nothing after the run.
  static void setDataDir(std::string dir);
  static const std::string& dataDir();
  // The database file's path ("" for the in-memory store).
  static std::string path();

  // The one store; the first call opens the database.
  static cDB& instance();
  // Closes the connection and forgets the instance (tests: a second start). Not used by the system.
  static void shutdown();

  // Opens the connection unless it is open (or disabled).
  void open();
  bool isOpen() const { return db_ != nullptr; }
  bool disabled() const { return disabled_; }
  // Why the store is disabled ("" when it is not).
  const std::string& disabledReason() const { return reason_; }

  // Runs `sql` with the named parameters of `params` (":name" -> value), reading at most `prefetch`
  // rows (-1: all), hands the rows to `handler` before returning. A failing statement is logged and
  // gives ok = false; a disabled store gives ok = false and no rows without running anything.
  Result query(const std::string& sql, const Params& params = {}, int prefetch = -1,
               const Handler& handler = {});
  // Whether the table exists.
  bool exists(const std::string& table);

  ~cDB();

 private:
  cDB();
  void disable(std::string reason);

  std::unique_ptr<platform::Database> db_;
  bool disabled_ = false;
  std::string reason_;
};

}  // namespace moa
