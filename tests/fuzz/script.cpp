// Headless script text: parsed into commands; every error message must come out printable.
#include "hosts/headless/Script.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    for (const auto& c : moa::host::parseScript(text)) {
      if (c.verb == moa::host::ScriptCommand::Verb::Wait && !(c.ms >= 0 && c.ms <= c.kMaxWaitMs))
        __builtin_trap();
    }
  } catch (const moa::host::ScriptError& e) {
    for (const char* p = e.what(); *p; ++p) {
      if (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7F) __builtin_trap();
    }
  }
  return 0;
}
