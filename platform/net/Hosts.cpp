/*
 * Works out the service hosts at start and holds the set in use. parseHosts() begins with the
 * built-in defaults, lays the environment and then the flags over them, and passes each value
 * through normaliseHost(), which takes it whole or not at all. The result is only returned:
 * current() changes when the caller hands it to setCurrent().
 */
#include "platform/net/Hosts.h"

#include <cctype>
#include <cstdlib>

#include "platform/log/Log.h"

namespace platform {
namespace {

Hosts& currentHosts() {
  static Hosts hosts;
  return hosts;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool validHostName(std::string_view h) {
  if (h.empty() || h.size() > 253 || h.front() == '.' || h.front() == '-' || h.back() == '.' ||
      h.back() == '-') {
    return false;
  }
  for (char c : h) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.')) return false;
  }
  return h.find("..") == std::string_view::npos;
}

bool validPort(std::string_view p) {
  if (p.empty() || p.size() > 5) return false;
  long n = 0;
  for (char c : p) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    n = n * 10 + (c - '0');
  }
  // At most five digits get this far, so n cannot overflow; "65536" passes the digit loop and is
  // refused here.
  return n >= 1 && n <= 65535;
}

}  // namespace

const Hosts& Hosts::current() {
  return currentHosts();
}
void Hosts::setCurrent(const Hosts& hosts) {
  // Assigns into the same object, so a reference taken from current() stays valid and shows the
  // new hosts.
  currentHosts() = hosts;
}

std::optional<std::string> normaliseHost(std::string_view value) {
  std::string scheme = "https";
  std::string_view rest = value;
  if (auto p = value.find("://"); p != std::string_view::npos) {
    scheme = lower(value.substr(0, p));
    rest = value.substr(p + 3);
  }
  if (scheme != "http" && scheme != "https") return std::nullopt;
  // Must come before the port is split off: "Abc:8080/" would otherwise give the port "8080/" and
  // be refused. As it stands it becomes host "abc", port "8080" and scheme "https".
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  std::string_view host = rest, port;
  if (auto c = rest.rfind(':'); c != std::string_view::npos) {
    host = rest.substr(0, c);
    port = rest.substr(c + 1);
    if (!validPort(port)) return std::nullopt;
  }
  if (!validHostName(host)) return std::nullopt;
  std::string out = scheme + "://" + lower(host);
  if (!port.empty()) out += ":" + std::string(port);
  return out;
}

Hosts parseHosts(std::vector<std::string>& args, const GetEnv& getenv) {
  struct Entry {
    const char* flag;
    const char* env;
    std::string Hosts::*field;
  };
  static const Entry entries[] = {{"--stream-host", "MOA_STREAM_HOST", &Hosts::stream},
                                  {"--web-host", "MOA_WEB_HOST", &Hosts::web},
                                  {"--resource-host", "MOA_RESOURCE_HOST", &Hosts::resource}};
  Hosts hosts;
  auto apply = [&](const Entry& e, std::string_view value, std::string_view from) {
    if (auto v = normaliseHost(value)) {
      hosts.*e.field = *v;
    } else {
      log::warn("settings", "ignoring ", from, " value \"", value, "\": not scheme://host[:port]; keeping ",
                hosts.*e.field);
    }
  };
  for (const Entry& e : entries) {
    // An empty `getenv` skips the environment. A variable set to an empty string is a rejected
    // value, so the default stays.
    if (const char* v = getenv ? getenv(e.env) : nullptr) apply(e, v, e.env);
  }
  for (std::size_t i = 0; i < args.size();) {
    const Entry* hit = nullptr;
    std::string value;
    std::size_t used = 0;
    for (const Entry& e : entries) {
      // The test for '=' right after the flag keeps a longer argument such as "--web-hosts" from
      // matching "--web-host".
      std::string_view a = args[i];
      std::string_view f = e.flag;
      if (a == f) {
        hit = &e;
        if (i + 1 < args.size()) {
          value = args[i + 1];
          used = 2;
        } else {
          used = 1;
          log::warn("settings", e.flag, " needs a value");
        }
      } else if (a.size() > f.size() && a.substr(0, f.size()) == f && a[f.size()] == '=') {
        hit = &e;
        value = std::string(a.substr(f.size() + 1));
        used = 1;
      }
      if (hit) break;
    }
    if (!hit) {
      ++i;
      continue;
    }
    if (used == 2) apply(*hit, value, hit->flag);
    // A bare flag at the end of the list also has used == 1, but no value to apply; it is just
    // removed.
    if (used == 1 && args[i] != hit->flag) apply(*hit, value, hit->flag);
    // i stays put, as the next argument slides into its place: {"a", "--web-host", "b", "c"}
    // becomes {"a", "c"} with i = 1 at "c".
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i + used));
  }
  return hosts;
}

Hosts parseHosts(std::vector<std::string>& args) {
  return parseHosts(args, [](const char* name) -> const char* { return std::getenv(name); });
}

// Puts one slash at the joint: "a/" with "b" and "a" with "/b" both give "a/b". An empty path
// gives "a/".
std::string joinUrl(std::string_view host, std::string_view path) {
  std::string out(host);
  if (!out.empty() && out.back() == '/') out.pop_back();
  if (path.empty() || path.front() != '/') out += '/';
  out += path;
  return out;
}

}  // namespace platform
