// The error of every file and format facility: what failed (a path, an archive entry), why, and its kind.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class IoError : public std::runtime_error {
 public:
  enum class Kind {
    NotFound,     // no such file or archive entry
    Rejected,     // a path that is malformed or leaves the asset root
    Unreadable,   // the system refused to read it
    Damaged,      // the bytes are not a valid archive, document or image
    NotAnImage,   // the bytes are of no image format we decode
    TooLarge,     // over a size limit
    InvalidText,  // text that is not UTF-8
  };

  IoError(Kind kind, std::string subject, std::string reason)
      : std::runtime_error(printable(subject.empty() ? reason : subject + ": " + reason)),
        kind_(kind),
        subject_(std::move(subject)),
        reason_(std::move(reason)) {}

  Kind kind() const { return kind_; }
  // The path, archive or entry the error is about (may be empty for unnamed bytes).
  const std::string& subject() const { return subject_; }
  const std::string& reason() const { return reason_; }

 private:
  // Control characters (a NUL in a hostile path) would cut or garble the message.
  static std::string printable(std::string s) {
    for (char& c : s) {
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t') c = '?';
    }
    return s;
  }

  Kind kind_;
  std::string subject_;
  std::string reason_;
};

}  // namespace platform
