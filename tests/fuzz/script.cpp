// Headless script text through the script parser: it either gives commands or a ScriptError naming a
// line, whose message comes out as one clean, bounded line (as the host writes it).
#include "hosts/headless/Script.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "hosts/common/Options.h"
#include "platform/log/Log.h"
#include "tests/support/CleanLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  moa::test::CleanLog log([] { __builtin_trap(); });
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
    if (!moa::test::cleanLogLines(std::string("[error] moa: script: ") + e.what() + "\n")) __builtin_trap();
    moa::host::reportError("script: " + e.message());
  }
  return 0;
}
