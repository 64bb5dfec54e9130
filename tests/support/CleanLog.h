// What a log line must be: one line of valid UTF-8 without control bytes, of a bounded length. Header
// only, for tests and fuzz harnesses alike.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Utf8.h"
#include "platform/log/Log.h"

namespace moa::test {

// Room for the level, a cut tag and a message of kMaxMessageChars characters written as escapes.
constexpr size_t kMaxLogLineBytes = 16 + 64 * 4 + platform::log::kMaxMessageChars * 8 + 64;

// Whether `text` (log lines, each ending in '\n') holds only clean lines; `bad` gets the first that is not.
inline bool cleanLogLines(std::string_view text, std::string* bad = nullptr) {
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    bool ok = end < text.size() && line.size() <= kMaxLogLineBytes;
    for (size_t i = 0; ok && i < line.size();) {
      const size_t n = platform::utf8SequenceLength(line, i);
      const auto c = static_cast<unsigned char>(line[i]);
      ok = n != 0 && !(n == 1 && (c < 0x20 || c == 0x7F));
      i += n == 0 ? 1 : n;
    }
    if (!ok) {
      if (bad) *bad = std::string(line.substr(0, 200));
      return false;
    }
    at = end + 1;
  }
  return true;
}

// Captures every line logged while it lives (not on stderr) and calls `onDirty` when one is not clean.
template <class OnDirty>
class CleanLog {
 public:
  explicit CleanLog(OnDirty onDirty) : onDirty_(onDirty) {
    platform::log::setLevel(platform::log::Level::Trace);
    platform::log::captureInto(&sink_, false);
  }
  ~CleanLog() {
    platform::log::captureInto(nullptr);
    if (!cleanLogLines(sink_)) onDirty_();
  }
  CleanLog(const CleanLog&) = delete;
  CleanLog& operator=(const CleanLog&) = delete;
  const std::string& text() const { return sink_; }

 private:
  OnDirty onDirty_;
  std::string sink_;
};

}  // namespace moa::test
