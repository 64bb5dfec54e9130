// What a log line must be: one line of valid UTF-8 without control characters, of a bounded length. Header
// only, for tests and fuzz harnesses alike.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Utf8.h"
#include "platform/log/Log.h"

namespace moa::test {

// Room for "[error] ", a cut tag, ": " and a cut message.
constexpr size_t kMaxLogLineBytes = 8 + platform::log::kMaxTagBytes + 2 + platform::log::kMaxMessageBytes +
                                    2 * platform::log::kMaxCutMarkBytes;

// What a terminal would act on instead of showing: C0 and C1 controls, bidirectional controls, line
// and paragraph separators.
constexpr bool actsOnTerminal(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x2028 || c == 0x2029;
}

// Whether `text` (log lines, each ending in '\n') holds only clean lines; `bad` gets the first that is not.
inline bool cleanLogLines(std::string_view text, std::string* bad = nullptr) {
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    bool ok = end < text.size() && line.size() <= kMaxLogLineBytes;
    for (size_t i = 0; ok && i < line.size();) {
      char32_t c = 0;
      const size_t n = platform::utf8SequenceLength(line, i, &c);
      ok = n != 0 && !actsOnTerminal(c);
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
