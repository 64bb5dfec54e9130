// The error of the embedded database: sqlite's message and code, and the file or SQL it concerns.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class DbError : public std::runtime_error {
 public:
  DbError(int code, std::string message, std::string context)
      : std::runtime_error(context.empty() ? message : message + " (" + context + ")"),
        code_(code),
        message_(std::move(message)),
        context_(std::move(context)) {}

  // sqlite's extended result code (0 for errors found by this layer, such as an unknown parameter).
  int code() const { return code_; }
  // sqlite's own message (sqlite3_errmsg), or this layer's.
  const std::string& message() const { return message_; }
  // The database path or the SQL text being run.
  const std::string& context() const { return context_; }

 private:
  int code_;
  std::string message_;
  std::string context_;
};

}  // namespace platform
