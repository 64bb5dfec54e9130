// Module paths and their query strings (from the shell and from modules): resolved inside the module
// folder; query values survive encoding and decoding.
#include "platform/loader/ModulePath.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using platform::ModulePath;
  std::string text(reinterpret_cast<const char*>(data), size);
  // The first line is the path, the rest (when any) the base folder it is resolved against.
  std::string path = text, base = ModulePath::kFolder;
  if (auto nl = text.find('\n'); nl != std::string::npos) {
    path = text.substr(0, nl);
    base = text.substr(nl + 1);
  }
  for (const std::string& b : {std::string(ModulePath::kFolder), base}) {
    if (auto m = ModulePath::resolve(path, b)) {
      if (m->package.rfind(std::string(ModulePath::kFolder) + "/", 0) != 0) __builtin_trap();
      if (m->package.find("/../") != std::string::npos) __builtin_trap();
      (void)platform::Query::parse(m->query);
    }
  }
  auto query = platform::Query::parse(text);
  for (const auto& [key, value] : query.values()) (void)key, (void)value;
  if (platform::decodeQueryValue(platform::encodeQueryValue(text)) != text) __builtin_trap();
  return 0;
}
