// One log for the whole program: leveled lines on stderr, with a tag naming the origin. Every line is
// one line of valid UTF-8 whatever a message quotes: control bytes and bytes that are not UTF-8 are
// written as \xNN, and a message longer than kMaxMessageChars characters is cut, with a mark saying so.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace platform::log {

enum class Level { Trace = 0, Debug, Info, Warn, Error, Off };

void setLevel(Level level);
Level level();
// Parses "trace", "debug", "info", "warn", "error", "off"; false when the text names no level.
bool parseLevel(std::string_view text, Level& out);
bool enabled(Level level);
void write(Level level, std::string_view tag, std::string_view message);

constexpr size_t kMaxMessageChars = 400;
// `text` as a log line shows it: escaped and cut as above.
std::string printable(std::string_view text, size_t maxChars = kMaxMessageChars);

// Every line written from now on is also appended to `sink` (tests read back what was logged), and
// goes to stderr unless `toStderr` is false. A null sink ends the capture.
void captureInto(std::string* sink, bool toStderr = true);

template <class... Args>
void line(Level lvl, std::string_view tag, const Args&... args) {
  if (!enabled(lvl)) return;
  std::ostringstream out;
  (out << ... << args);
  write(lvl, tag, out.str());
}

template <class... Args> void trace(std::string_view tag, const Args&... a) { line(Level::Trace, tag, a...); }
template <class... Args> void debug(std::string_view tag, const Args&... a) { line(Level::Debug, tag, a...); }
template <class... Args> void info(std::string_view tag, const Args&... a) { line(Level::Info, tag, a...); }
template <class... Args> void warn(std::string_view tag, const Args&... a) { line(Level::Warn, tag, a...); }
template <class... Args> void error(std::string_view tag, const Args&... a) { line(Level::Error, tag, a...); }

}  // namespace platform::log
