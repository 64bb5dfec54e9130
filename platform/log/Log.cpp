/*
 * Formats log lines and sends them to stderr, to a capture string, or to both. The level is
 * checked by the callers of write(), which passes tag and message through printable() for escaping
 * and cutting before it adds the newline. One mutex guards the output settings and keeps lines
 * from different threads whole.
 */
#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "platform/core/Utf8.h"

namespace platform::log {
namespace {
Level gLevel = Level::Info;
std::string* gSink = nullptr;
bool gStderr = true;
std::mutex gMutex;
const char* name(Level l) {
  switch (l) {
    case Level::Trace: return "trace";
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warn: return "warn";
    case Level::Error: return "error";
    case Level::Off: return "off";
  }
  return "?";
}

// Characters a terminal acts on rather than shows: C0 and C1 controls (U+009B opens an escape
// sequence too), the bidirectional marks, embeddings, overrides and isolates, and the line and
// paragraph separators.
bool shownAsEscape(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x061C || cp == 0x200E || cp == 0x200F ||
         (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

void escape(std::string& out, unsigned char b) {
  static const char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[b >> 4];
  out += kHex[b & 0xF];
}
}  // namespace

void setLevel(Level level) { gLevel = level; }
Level level() { return gLevel; }
// Off is excluded by itself, since at level Off it would pass the comparison and be written.
bool enabled(Level l) { return l >= gLevel && l != Level::Off; }

bool parseLevel(std::string_view text, Level& out) {
  for (Level l : {Level::Trace, Level::Debug, Level::Info, Level::Warn, Level::Error, Level::Off}) {
    if (text == name(l)) {
      out = l;
      return true;
    }
  }
  return false;
}

// The sink is kept as a bare pointer, so the string must live until a later call replaces it or
// ends the capture.
void captureInto(std::string* sink, bool toStderr) {
  std::lock_guard<std::mutex> lock(gMutex);
  gSink = sink;
  gStderr = sink ? toStderr : true;
}

std::string printable(std::string_view text, size_t maxBytes) {
  std::string out;
  out.reserve(std::min(text.size(), maxBytes) + kMaxCutMarkBytes);
  size_t i = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    size_t len = utf8SequenceLength(text, i, &cp);
    const bool escaped = len == 0 || shownAsEscape(cp);
    // Length 0 marks a byte that starts no valid sequence; it is escaped alone and the scan
    // resumes at the next byte.
    if (len == 0) len = 1;
    // An escape costs 4 bytes for each source byte, so U+009B, two bytes in UTF-8, needs 8.
    // Checking before appending means no character or escape is split.
    if (out.size() + (escaped ? 4 * len : len) > maxBytes) break;
    if (escaped) {
      for (size_t k = 0; k < len; ++k) escape(out, static_cast<unsigned char>(text[i + k]));
    } else {
      out.append(text.substr(i, len));
    }
    i += len;
  }
  if (i < text.size()) {
    out += " [cut: " + std::to_string(text.size()) + " bytes in all]";
  }
  return out;
}

void write(Level l, std::string_view tag, std::string_view message) {
  const std::string line =
      std::string("[") + name(l) + "] " + printable(tag, kMaxTagBytes) + ": " + printable(message) + "\n";
  std::lock_guard<std::mutex> lock(gMutex);
  if (gStderr) std::fputs(line.c_str(), stderr);
  if (gSink) gSink->append(line);
}

}  // namespace platform::log
