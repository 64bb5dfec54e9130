/*
 * Wraps one SQLite connection and turns its error codes into exceptions that carry the path or the
 * SQL. The constructor either yields a checked, open connection or throws. Moving hands the
 * connection over and leaves the source closed: running SQL on it then throws, while the plain
 * queries return fixed answers.
 */
#include "platform/db/Database.h"

#include <sqlite3.h>

#include <utility>

namespace platform {

Database::Database(const std::string& path, Mode mode) : path_(path) {
  int flags = SQLITE_OPEN_NOMUTEX;  // one thread uses the connection
  switch (mode) {
    case Mode::ReadWriteCreate:
      flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
      break;
    case Mode::ReadWrite:
      flags |= SQLITE_OPEN_READWRITE;
      break;
    case Mode::ReadOnly:
      flags |= SQLITE_OPEN_READONLY;
      break;
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually returns a handle even when opening fails. It holds the message, so both
    // message and code are read before it is closed; without a handle, only the result code is
    // left to describe the error.
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    int code = db ? sqlite3_extended_errcode(db) : rc;
    sqlite3_close_v2(db);
    throw DbError(code, msg, path);
  }
  sqlite3_extended_result_codes(db, 1);
  // A statement that meets another connection's lock retries for up to 2000 ms before it fails,
  // and blocks this thread meanwhile.
  sqlite3_busy_timeout(db, 2000);
  // Opening is lazy: reading the schema here makes a file that is no database fail now.
  rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = sqlite3_errmsg(db);
    int code = sqlite3_extended_errcode(db);
    sqlite3_close_v2(db);
    throw DbError(code, msg, path);
  }
  // Stored last: the destructor does not run when a constructor throws, so each failure path above
  // closes the handle itself.
  db_ = db;
}

Database::Database(Database&& o) noexcept : db_(std::exchange(o.db_, nullptr)), path_(std::move(o.path_)) {}

Database& Database::operator=(Database&& o) noexcept {
  if (this != &o) {
    // The connection held so far is closed first, or it would leak when the new one replaces it.
    if (db_) sqlite3_close_v2(db_);
    db_ = std::exchange(o.db_, nullptr);
    path_ = std::move(o.path_);
  }
  return *this;
}

Database::~Database() {
  // close_v2 waits for the last statement to be finalised before really closing.
  if (db_) sqlite3_close_v2(db_);
}

void Database::exec(std::string_view sql) {
  if (!db_) throw DbError(0, "database is closed", path_);
  // The copy adds the terminating null that sqlite3_exec needs and a string_view may lack.
  std::string text(sql);
  char* err = nullptr;
  int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    // The message is copied before its SQLite buffer is freed; freeing null does nothing.
    std::string msg = err ? err : sqlite3_errmsg(db_);
    sqlite3_free(err);
    throw DbError(sqlite3_extended_errcode(db_), msg, text);
  }
}

Statement Database::prepare(std::string_view sql) {
  if (!db_) throw DbError(0, "database is closed", path_);
  std::string text(sql);
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(db_, text.data(), static_cast<int>(text.size()), &stmt, &tail);
  if (rc != SQLITE_OK) {
    throw DbError(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_), text);
  }
  // Empty text or a lone comment compiles without an error but yields no statement.
  if (!stmt) throw DbError(0, "no statement in the SQL text", text);
  if (tail) {
    std::string_view rest(tail);
    // The tail points just past the first statement. "SELECT 1; " passes, as only blanks and
    // semicolons remain, while "SELECT 1; SELECT 2" is refused. The statement must be finalised
    // before the throw, since nothing owns it yet.
    if (rest.find_first_not_of(" \t\r\n;") != std::string_view::npos) {
      sqlite3_finalize(stmt);
      throw DbError(0, "more than one statement in the SQL text", text);
    }
  }
  return Statement(stmt, std::move(text));
}

bool Database::tableExists(std::string_view table) {
  Statement st = prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :name");
  st.bind(":name", table);
  return st.step();
}

bool Database::readOnly() const {
  // A closed database counts as read-only, so callers that test this before writing hold back.
  return !db_ || sqlite3_db_readonly(db_, "main") != 0;
}

int64_t Database::lastInsertRowId() const {
  return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}
int Database::changes() const {
  return db_ ? sqlite3_changes(db_) : 0;
}

}  // namespace platform
