/*
 * Wraps one prepared SQLite statement: values are bound by name, step() moves from row to row, and
 * the column readers copy data out of the current row. Two flags tie these together: stepped_
 * tells the bind methods that a reset is due first, and hasRow_ lets the readers refuse when no
 * row is ready. The handle stmt_ is owned here and is null after a move; binding and stepping then
 * throw, and the counts are 0.
 */
#include "platform/db/Statement.h"

#include <sqlite3.h>

#include <cmath>
#include <utility>

namespace platform {

Statement::Statement(sqlite3_stmt* stmt, std::string sql) : stmt_(stmt), sql_(std::move(sql)) {}

// Taking the handle leaves null behind, so just one of the two destructors finalizes it.
Statement::Statement(Statement&& o) noexcept
    : stmt_(std::exchange(o.stmt_, nullptr)),
      sql_(std::move(o.sql_)),
      stepped_(o.stepped_),
      hasRow_(o.hasRow_) {}

Statement& Statement::operator=(Statement&& o) noexcept {
  if (this != &o) {
    // The handle held so far must be finalized before it is overwritten, or it would leak.
    if (stmt_) sqlite3_finalize(stmt_);
    stmt_ = std::exchange(o.stmt_, nullptr);
    sql_ = std::move(o.sql_);
    stepped_ = o.stepped_;
    hasRow_ = o.hasRow_;
  }
  return *this;
}

Statement::~Statement() {
  if (stmt_) sqlite3_finalize(stmt_);
}

void Statement::check(int rc, const char* what) const {
  if (rc == SQLITE_OK) return;
  sqlite3* db = sqlite3_db_handle(stmt_);
  throw DbError(sqlite3_extended_errcode(db), std::string(what) + ": " + sqlite3_errmsg(db), sql_);
}

int Statement::parameterIndex(std::string_view name) const {
  if (!stmt_) throw DbError(0, "statement was moved from", sql_);
  std::string key(name);
  // "code" becomes ":code" while "@code" stays as it is, because SQLite matches names with their
  // prefix.
  if (key.empty() || (key[0] != ':' && key[0] != '@' && key[0] != '$' && key[0] != '?')) key = ":" + key;
  int index = sqlite3_bind_parameter_index(stmt_, key.c_str());
  // SQLite numbers parameters from 1, so 0 means not found.
  if (index == 0) throw DbError(0, "no parameter named " + key, sql_);
  return index;
}

void Statement::prepareBind() {
  // SQLite refuses to bind on a statement that was stepped and not reset. The reset keeps the
  // other bindings but ends the current row, so reads throw until the next step().
  if (stepped_) {
    sqlite3_reset(stmt_);
    stepped_ = false;
    hasRow_ = false;
  }
}

Statement& Statement::bind(std::string_view name, std::string_view text) {
  int i = parameterIndex(name);
  prepareBind();
  // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the caller's buffer need not
  // outlive it.
  check(sqlite3_bind_text64(stmt_, i, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8), "bind");
  return *this;
}

Statement& Statement::bind(std::string_view name, double number) {
  int i = parameterIndex(name);
  prepareBind();
  check(sqlite3_bind_double(stmt_, i, number), "bind");
  return *this;
}

Statement& Statement::bind(std::string_view name, int64_t number) {
  int i = parameterIndex(name);
  prepareBind();
  check(sqlite3_bind_int64(stmt_, i, number), "bind");
  return *this;
}

Statement& Statement::bindNull(std::string_view name) {
  int i = parameterIndex(name);
  prepareBind();
  check(sqlite3_bind_null(stmt_, i), "bind");
  return *this;
}

Statement& Statement::bind(std::string_view name, const Value& value) {
  if (value.isNull()) return bindNull(name);
  if (value.isBool()) return bind(name, static_cast<int64_t>(value.boolean() ? 1 : 0));
  if (value.isText()) return bind(name, std::string_view(value.text()));
  if (value.isNumber()) {
    double n = value.number();
    // Whole numbers go in as integers so that a TEXT column keeps "0", not "0.0".
    if (std::isfinite(n) && n == std::trunc(n) && std::fabs(n) < 9.0e15) {
      // The limit lies just under 2^53 (about 9.007e15), up to which a double holds each whole
      // number exactly, so the cast loses nothing: 3.0 is bound as 3.
      return bind(name, static_cast<int64_t>(n));
    }
    // Fractions, infinities and larger numbers stay REAL; SQLite turns NaN into NULL.
    return bind(name, n);
  }
  throw DbError(0, "cannot bind an object to " + std::string(name), sql_);
}

Statement& Statement::bindAll(const std::map<std::string, Value>& params) {
  // An unknown key throws with the earlier keys already bound; parameters missing from the map
  // keep their values.
  for (const auto& [k, v] : params) bind(k, v);
  return *this;
}

void Statement::clearBindings() {
  if (!stmt_) return;
  prepareBind();
  sqlite3_clear_bindings(stmt_);
}

int Statement::parameterCount() const {
  return stmt_ ? sqlite3_bind_parameter_count(stmt_) : 0;
}

bool Statement::step() {
  if (!stmt_) throw DbError(0, "statement was moved from", sql_);
  stepped_ = true;
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) {
    hasRow_ = true;
    return true;
  }
  hasRow_ = false;
  // stepped_ stays true at the end of the rows, so a later bind still resets first.
  if (rc == SQLITE_DONE) return false;
  // The step's error; reset gives the same code and message and readies the statement again.
  sqlite3* db = sqlite3_db_handle(stmt_);
  std::string msg = sqlite3_errmsg(db);
  int code = sqlite3_extended_errcode(db);
  sqlite3_reset(stmt_);
  stepped_ = false;
  throw DbError(code, msg, sql_);
}

int Statement::run() {
  while (step()) {
  }
  return sqlite3_changes(sqlite3_db_handle(stmt_));
}

void Statement::reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  stepped_ = false;
  hasRow_ = false;
}

int Statement::columnCount() const {
  return stmt_ ? sqlite3_column_count(stmt_) : 0;
}

std::string Statement::columnName(int index) const {
  if (index < 0 || index >= columnCount()) {
    throw DbError(0, "no column " + std::to_string(index), sql_);
  }
  const char* s = sqlite3_column_name(stmt_, index);
  return s ? s : "";
}

int Statement::columnIndex(std::string_view name) const {
  int n = columnCount();
  for (int i = 0; i < n; ++i) {
    const char* s = sqlite3_column_name(stmt_, i);
    // The match is case-sensitive, and of two columns with the same name the first wins.
    if (s && name == s) return i;
  }
  throw DbError(0, "no column named " + std::string(name), sql_);
}

void Statement::checkRow(int index) const {
  if (!hasRow_) throw DbError(0, "no current row", sql_);
  if (index < 0 || index >= columnCount()) throw DbError(0, "no column " + std::to_string(index), sql_);
}

Statement::Type Statement::type(int index) const {
  checkRow(index);
  // SQLite leaves this answer undefined once a read has converted the column, so the type has to
  // be asked before the text.
  switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_INTEGER:
      return Type::Integer;
    case SQLITE_FLOAT:
      return Type::Real;
    case SQLITE_TEXT:
      return Type::Text;
    case SQLITE_BLOB:
      return Type::Blob;
    default:
      return Type::Null;
  }
}

std::string Statement::text(int index) const {
  checkRow(index);
  const unsigned char* s = sqlite3_column_text(stmt_, index);
  // The length is asked after the text call, which may convert the value: the integer 42 becomes
  // two bytes. Using it keeps embedded zero bytes.
  int n = sqlite3_column_bytes(stmt_, index);
  return s ? std::string(reinterpret_cast<const char*>(s), static_cast<size_t>(n)) : std::string();
}

std::optional<std::string> Statement::textOrNull(int index) const {
  if (isNull(index)) return std::nullopt;
  return text(index);
}

double Statement::number(int index) const {
  checkRow(index);
  return sqlite3_column_double(stmt_, index);
}

int64_t Statement::integer(int index) const {
  checkRow(index);
  return sqlite3_column_int64(stmt_, index);
}

Value Statement::value(int index) const {
  switch (type(index)) {
    case Type::Integer:
      // Integers beyond 2^53 may be rounded here; integer() reads them in full.
      return Value(static_cast<double>(integer(index)));
    case Type::Real:
      return Value(number(index));
    case Type::Text:
    case Type::Blob:
      return Value(text(index));
    case Type::Null:
      break;
  }
  return Value();
}

}  // namespace platform
