// One log for the whole program: leveled lines on stderr, with a tag naming the origin. Every line is
// one line of valid UTF-8 whatever a message quotes: control bytes, bytes that are not UTF-8 and the
// characters that reorder or break a line on a terminal are written as \xNN escapes, one for each byte,
// and a message that would take more than kMaxMessageBytes bytes so written is cut, with a mark saying so.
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
// Writes one line whatever the level (the leveled calls below check it first).
void write(Level level, std::string_view tag, std::string_view message);

// The bounds of a message and a tag as written, before the cut mark " [cut: N bytes in all]" (N the
// text's bytes), which takes at most kMaxCutMarkBytes more.
constexpr size_t kMaxMessageBytes = 400;
constexpr size_t kMaxTagBytes = 64;
constexpr size_t kMaxCutMarkBytes = 41;
// `text` as a log line shows it: escaped and cut as above, between characters and escapes.
std::string printable(std::string_view text, size_t maxBytes = kMaxMessageBytes);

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
