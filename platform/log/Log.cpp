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
}  // namespace

void setLevel(Level level) { gLevel = level; }
Level level() { return gLevel; }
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

void captureInto(std::string* sink, bool toStderr) {
  std::lock_guard<std::mutex> lock(gMutex);
  gSink = sink;
  gStderr = sink ? toStderr : true;
}

std::string printable(std::string_view text, size_t maxChars) {
  std::string out;
  out.reserve(std::min(text.size(), maxChars) + 32);
  size_t chars = 0;
  size_t i = 0;
  auto escape = [&](unsigned char b) {
    static const char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  };
  for (; i < text.size(); ++chars) {
    if (chars == maxChars) break;
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t len = utf8SequenceLength(text, i);
    if (len == 0 || c < 0x20 || c == 0x7F) {
      escape(c);
      ++i;
    } else if (len == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      // U+0080..U+009F: terminal controls too (U+009B opens an escape sequence).
      escape(c);
      escape(static_cast<unsigned char>(text[i + 1]));
      i += 2;
    } else {
      out.append(text.substr(i, len));
      i += len;
    }
  }
  if (i < text.size()) {
    out += " [cut: " + std::to_string(text.size()) + " bytes in all]";
  }
  return out;
}

void write(Level l, std::string_view tag, std::string_view message) {
  const std::string line =
      std::string("[") + name(l) + "] " + printable(tag, 64) + ": " + printable(message) + "\n";
  std::lock_guard<std::mutex> lock(gMutex);
  if (gStderr) std::fputs(line.c_str(), stderr);
  if (gSink) gSink->append(line);
}

}  // namespace platform::log
