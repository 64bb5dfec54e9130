// A connection to an SQLite database file, used synchronously on the loop thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

struct sqlite3;

namespace platform {

class Database {
 public:
  enum class Mode { ReadWriteCreate, ReadWrite, ReadOnly };

  // Opens (and in ReadWriteCreate mode creates) the file and checks that it is a database. Throws
  // DbError with sqlite's message and the path: a folder that does not exist, a file that is not a
  // database, no permission.
  explicit Database(const std::string& path, Mode mode = Mode::ReadWriteCreate);
  Database(Database&&) noexcept;
  Database& operator=(Database&&) noexcept;
  ~Database();

  const std::string& path() const { return path_; }

  // Runs one or more statements without parameters (DDL, PRAGMA); throws DbError with the SQL.
  void exec(std::string_view sql);
  // Prepares one statement; throws DbError with sqlite's message and the SQL. A statement may outlive
  // its database object (the connection then closes with the last statement).
  Statement prepare(std::string_view sql);

  bool tableExists(std::string_view table);
  // True when sqlite opened the file read-only (it does so without an error for a file it may not write).
  bool readOnly() const;
  int64_t lastInsertRowId() const;
  int changes() const;

 private:
  sqlite3* db_ = nullptr;
  std::string path_;
};

}  // namespace platform
