// The command line and the environment through the options parser: it either gives options or an
// invalid_argument, whose message the program writes as one clean, bounded log line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/common/Options.h"
#include "platform/log/Log.h"
#include "tests/fuzz/support/Pieces.h"
#include "tests/support/CleanLog.h"

namespace {
const char* const kVariables[] = {"MOA_LOG",  "MOA_DPI",  "MOA_ASSETS",  "MOA_DATA_DIR",
                                  "MOA_SIZE", "MOA_SEED", "MOA_RENDERER"};
}  // namespace

// The first byte picks the variables set, the next piece up to a NUL is their value, and every piece
// after it is one argument.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  moa::test::CleanLog log([] { __builtin_trap(); });
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string> pieces = moa::test::piecesAtNul(text);
  for (size_t k = 0; k < std::size(kVariables); ++k) {
    if (data[0] & (1u << k)) setenv(kVariables[k], pieces[0].c_str(), 1);
  }
  std::vector<const char*> argv{"moa"};
  for (size_t k = 1; k < pieces.size(); ++k) argv.push_back(pieces[k].c_str());
  try {
    const moa::host::Options o = moa::host::parseOptions(static_cast<int>(argv.size()), argv.data());
    if (o.width < 64 || o.height < 64 || o.width > 16384 || o.height > 16384) __builtin_trap();
    platform::log::Level level;
    if (!o.help && !platform::log::parseLevel(o.logLevel, level)) __builtin_trap();
    if (o.dpi && !(*o.dpi > 0)) __builtin_trap();
  } catch (const std::invalid_argument& e) {
    moa::host::reportError(e.what());
  }
  for (const char* name : kVariables) unsetenv(name);
  if (!log.text().empty() && log.text().rfind("[error] moa: ", 0) != 0) __builtin_trap();
  return 0;
}
