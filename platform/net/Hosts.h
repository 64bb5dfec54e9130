// The service hosts the program talks to (streaming, mobile web, web resources), each with its scheme.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Hosts {
  // Each is "scheme://host[:port]" with no path and no trailing slash.
  std::string stream = "https://stream.moabook.example";      // --stream-host, MOA_STREAM_HOST
  std::string web = "https://m.moabook.example";              // --web-host, MOA_WEB_HOST
  std::string resource = "https://resource.moabook.example";  // --resource-host, MOA_RESOURCE_HOST

  // The hosts of the running program (set once by the host program at start).
  static const Hosts& current();
  static void setCurrent(const Hosts& hosts);
};

// Normalises one host value: a value without "scheme://" gets "https://"; the scheme must be http or
// https, the host letters, digits, '-' and '.', the port 1..65535; one trailing '/' is dropped.
// Anything else (a path, a query, user info, spaces) gives nullopt.
std::optional<std::string> normaliseHost(std::string_view value);

// Applies MOA_STREAM_HOST, MOA_WEB_HOST and MOA_RESOURCE_HOST (read through `getenv`), then the flags
// "--stream-host", "--web-host", "--resource-host" (as "--flag VALUE" or "--flag=VALUE"), which win.
// A rejected value is logged and leaves the previous one. The flags used are removed from `args`;
// other arguments are left in place.
using GetEnv = std::function<const char*(const char*)>;
Hosts parseHosts(std::vector<std::string>& args, const GetEnv& getenv);
// The same, with the process environment.
Hosts parseHosts(std::vector<std::string>& args);

// `host` followed by `path` (which begins with '/').
std::string joinUrl(std::string_view host, std::string_view path);

}  // namespace platform
