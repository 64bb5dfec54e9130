#include "platform/log/Log.h"

#include <cstdio>
#include <mutex>

namespace platform::log {
namespace {
Level gLevel = Level::Info;
std::string* gSink = nullptr;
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

void captureInto(std::string* sink) {
  std::lock_guard<std::mutex> lock(gMutex);
  gSink = sink;
}

void write(Level l, std::string_view tag, std::string_view message) {
  std::lock_guard<std::mutex> lock(gMutex);
  std::fprintf(stderr, "[%s] %.*s: %.*s\n", name(l), static_cast<int>(tag.size()), tag.data(),
               static_cast<int>(message.size()), message.data());
  if (gSink) {
    gSink->append("[").append(name(l)).append("] ").append(tag).append(": ").append(message).append("\n");
  }
}

}  // namespace platform::log
