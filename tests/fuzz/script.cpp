// Headless script text through the script parser: it either gives commands or a ScriptError naming a
// line, whose message comes out printable.
#include "hosts/headless/Script.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::log::setLevel(platform::log::Level::Off);
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    for (const moa::host::ScriptCommand& c : moa::host::parseScript(text)) {
      if (c.line < 1) __builtin_trap();
      if (c.verb == moa::host::ScriptCommand::Verb::Wait && !(c.ms >= 0 && c.ms <= c.kMaxWaitMs))
        __builtin_trap();
      for (const auto& [key, value] : c.fields) {
        if (key.empty() || key.find('=') != std::string::npos) __builtin_trap();
      }
    }
  } catch (const moa::host::ScriptError& e) {
    if (e.line() < 1) __builtin_trap();
    for (const char* p = e.what(); *p; ++p) {
      if (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7F) __builtin_trap();
    }
  }
  return 0;
}
