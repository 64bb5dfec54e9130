// Service-host settings (flags and environment): normalised values are well formed and stay as they are,
// and what is logged of refused values comes out as clean log lines.
#include "platform/net/Hosts.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "tests/fuzz/support/Pieces.h"
#include "tests/support/CleanLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  moa::test::CleanLog log([] { __builtin_trap(); });
  std::string text(reinterpret_cast<const char*>(data), size);
  if (auto host = platform::normaliseHost(text)) {
    if (host->rfind("http://", 0) != 0 && host->rfind("https://", 0) != 0) __builtin_trap();
    if (platform::normaliseHost(*host) != host) __builtin_trap();
  }
  // The same bytes as a command line (split at NUL) and as every variable of the environment.
  std::vector<std::string> args = moa::test::piecesAtNul(text);
  const std::string env = args.empty() ? "" : args.back();
  platform::Hosts hosts = platform::parseHosts(args, [&](const char*) { return env.c_str(); });
  for (const std::string* h : {&hosts.stream, &hosts.web, &hosts.resource}) {
    if (platform::normaliseHost(*h) != *h) __builtin_trap();
  }
  return 0;
}
