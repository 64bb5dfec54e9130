// One prepared SQL statement: bind named parameters, step through rows, read columns.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "platform/db/DbError.h"

struct sqlite3_stmt;

namespace platform {

class Statement {
 public:
  enum class Type { Integer, Real, Text, Blob, Null };

  Statement(Statement&&) noexcept;
  Statement& operator=(Statement&&) noexcept;
  ~Statement();

  const std::string& sql() const { return sql_; }

  // Parameters by name: ":code" or "code" (the ":" is added when the name has no prefix). An unknown
  // name throws DbError. Binding after stepping resets the statement first.
  Statement& bind(std::string_view name, std::string_view text);
  Statement& bind(std::string_view name, const char* text) { return bind(name, std::string_view(text)); }
  Statement& bind(std::string_view name, const std::string& text) {
    return bind(name, std::string_view(text));
  }
  Statement& bind(std::string_view name, double number);
  Statement& bind(std::string_view name, int64_t number);
  Statement& bind(std::string_view name, int number) { return bind(name, static_cast<int64_t>(number)); }
  Statement& bindNull(std::string_view name);
  // Null -> NULL, whole numbers -> INTEGER, other numbers -> REAL, booleans -> 0/1, text -> TEXT;
  // an object throws DbError.
  Statement& bind(std::string_view name, const Value& value);
  Statement& bindAll(const std::map<std::string, Value>& params);
  void clearBindings();
  int parameterCount() const;

  // Runs to the next row: true when a row is ready, false when done. Errors throw DbError with
  // sqlite's message and the SQL.
  bool step();
  // Steps to the end; the number of rows changed.
  int run();
  // Back to before the first row, keeping the bindings.
  void reset();

  int columnCount() const;
  std::string columnName(int index) const;
  // The index of a result column by name; throws DbError when there is none.
  int columnIndex(std::string_view name) const;

  // Column reads of the current row, by index from 0 or by name. Text of a number is its SQL text
  // ("0"); number of a text is sqlite's conversion; null reads as "" and 0.
  Type type(int index) const;
  Type type(std::string_view name) const { return type(columnIndex(name)); }
  bool isNull(int index) const { return type(index) == Type::Null; }
  bool isNull(std::string_view name) const { return isNull(columnIndex(name)); }
  std::string text(int index) const;
  std::string text(std::string_view name) const { return text(columnIndex(name)); }
  std::optional<std::string> textOrNull(int index) const;
  std::optional<std::string> textOrNull(std::string_view name) const { return textOrNull(columnIndex(name)); }
  double number(int index) const;
  double number(std::string_view name) const { return number(columnIndex(name)); }
  int64_t integer(int index) const;
  int64_t integer(std::string_view name) const { return integer(columnIndex(name)); }
  // Integer and real as number, text and blob as text, null as null.
  Value value(int index) const;
  Value value(std::string_view name) const { return value(columnIndex(name)); }

 private:
  friend class Database;
  Statement(sqlite3_stmt* stmt, std::string sql);
  int parameterIndex(std::string_view name) const;
  void prepareBind();
  void check(int rc, const char* what) const;
  void checkRow(int index) const;

  sqlite3_stmt* stmt_ = nullptr;
  std::string sql_;
  bool stepped_ = false;
  bool hasRow_ = false;
};

}  // namespace platform
