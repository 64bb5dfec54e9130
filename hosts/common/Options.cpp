/*
 * Builds the program's settings from the environment and the command line, and supplies the usage
 * text, the default folders and the error line. parseOptions applies the environment first and the
 * flags after it, through the same small parsers, so a later value overwrites an earlier one. Each
 * parser reports bad text by throwing std::invalid_argument with a message that quotes it. The
 * asset and data folders stay empty when nobody names them: the two default functions are separate
 * calls, which parseOptions does not make.
 */
#include "hosts/common/Options.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/log/Log.h"

namespace moa::host {
namespace {

// Read by platform::parseHosts.
const std::string kHostFlags[] = {"--stream-host", "--web-host", "--resource-host"};

// A variable set to the empty string counts as unset, so "MOA_SIZE=" keeps the default instead of
// failing to parse.
const char* env(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? v : nullptr;
}

// Comparing `used` with the length refuses trailing text, which stoi alone would accept: "800x600"
// uses 3 and 3 characters and passes, "800x600px" uses 3 of 5 and fails. The options are written
// only once both numbers have passed, so a failure leaves the old size whole.
void parseSize(const std::string& text, Options& o) {
  auto x = text.find('x');
  if (x == std::string::npos) throw std::invalid_argument("--size wants WxH, got \"" + text + "\"");
  try {
    std::size_t used = 0;
    int w = std::stoi(text.substr(0, x), &used);
    // The empty message is never seen: the handler below replaces it, and stoi's own exceptions,
    // with one that quotes the text.
    if (used != x) throw std::invalid_argument("");
    int h = std::stoi(text.substr(x + 1), &used);
    if (used != text.size() - x - 1) throw std::invalid_argument("");
    if (w < 64 || h < 64 || w > 16384 || h > 16384) throw std::invalid_argument("");
    o.width = w;
    o.height = h;
  } catch (const std::exception&) {
    throw std::invalid_argument("--size wants WxH between 64 and 16384, got \"" + text + "\"");
  }
}

double parseDpi(const std::string& text) {
  try {
    std::size_t used = 0;
    double d = std::stod(text, &used);
    // NaN fails these comparisons and infinity fails the upper one, though stod reads both words.
    // Text that stod throws on ends at the same error below.
    if (used == text.size() && d > 0 && d < 10000) return d;
  } catch (const std::exception&) {
  }
  throw std::invalid_argument("--dpi wants a positive number, got \"" + text + "\"");
}

unsigned long long parseSeed(const std::string& text) {
  // Checking for digits first matters because stoull accepts a minus sign and wraps the value
  // round. Nineteen digits are at most 9,999,999,999,999,999,999, below the 64-bit limit of
  // 18,446,744,073,709,551,615, so the conversion cannot overflow. Leading zeros count towards the
  // nineteen.
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos && text.size() <= 19)
    return std::stoull(text);
  throw std::invalid_argument("--seed wants a whole number, got \"" + text + "\"");
}

Options::Renderer parseRenderer(const std::string& text) {
  if (text == "auto") return Options::Renderer::Auto;
  if (text == "software") return Options::Renderer::Software;
  if (text == "accelerated") return Options::Renderer::Accelerated;
  throw std::invalid_argument("--renderer wants auto, software or accelerated, got \"" + text + "\"");
}

}  // namespace

Options parseOptions(int argc, const char* const* argv) {
  Options o;
  // The log level is only stored here and checked after the flags, so --log can replace a bad
  // MOA_LOG. The size, density, seed and renderer are parsed at once: a bad one throws even when a
  // flag would have replaced it.
  if (auto v = env("MOA_LOG")) o.logLevel = v;
  if (auto v = env("MOA_DPI")) o.dpi = parseDpi(v);
  if (auto v = env("MOA_ASSETS")) o.assets = v;
  if (auto v = env("MOA_DATA_DIR")) o.dataDir = v;
  if (auto v = env("MOA_SIZE")) parseSize(v, o);
  if (auto v = env("MOA_SEED")) o.seed = parseSeed(v);
  if (auto v = env("MOA_RENDERER")) o.renderer = parseRenderer(v);

  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    std::string value;
    bool hasInline = false;
    if (a.rfind("--", 0) == 0) {
      auto eq = a.find('=');
      // Only the first equals sign splits, so a value may contain others. "--size=800x600" becomes
      // the flag "--size" and the value "800x600".
      if (eq != std::string::npos) {
        value = a.substr(eq + 1);
        a = a.substr(0, eq);
        hasInline = true;
      }
    }
    // Testing hasInline and not the value's emptiness lets "--script=" mean an empty value instead
    // of swallowing the next argument. Without an inline value this moves `i` on, so a branch must
    // call it once at most.
    auto next = [&]() -> std::string {
      if (hasInline) return value;
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--script") {
      o.script = next();
    } else if (a == "--size") {
      parseSize(next(), o);
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--renderer") {
      o.renderer = parseRenderer(next());
    } else if (a == "--log") {
      o.logLevel = next();
    } else if (a == "--dpi") {
      o.dpi = parseDpi(next());
    } else if (a == "--assets") {
      o.assets = next();
    } else if (a == "--data-dir") {
      o.dataDir = next();
    } else if (a == "--seed") {
      o.seed = parseSeed(next());
    } else if (std::find(std::begin(kHostFlags), std::end(kHostFlags), a) != std::end(kHostFlags)) {
      // The service hosts: kept as "--name" "value" pairs for the network settings to read.
      o.extra.push_back(a);
      // A host flag given twice leaves two pairs, in command-line order.
      o.extra.push_back(next());
    } else if (a.rfind("-", 0) == 0) {
      throw std::invalid_argument("unknown flag \"" + a + "\"");
    } else {
      throw std::invalid_argument("unexpected argument \"" + a + "\"");
    }
  }
  // Checked after the loop, so that --script may come before --headless.
  if (!o.script.empty() && !o.headless) throw std::invalid_argument("--script needs --headless");
  platform::log::Level level;
  // The parsed level is thrown away: this only proves that the name is known, and the options keep
  // the text.
  if (!o.help && !platform::log::parseLevel(o.logLevel, level))
    throw std::invalid_argument("unknown log level \"" + o.logLevel + "\"");
  return o;
}

std::string usage() {
  return "usage: moa [FLAGS]                  the window\n"
         "       moa --headless [FLAGS]       no window: a virtual clock and a script\n"
         "  --size WxH            window size in pixels (default 1280x720; MOA_SIZE)\n"
         "  --fullscreen          fill the screen\n"
         "  --renderer KIND       auto, software or accelerated (default auto: software where OpenGL\n"
         "                        has no GPU, as llvmpipe; MOA_RENDERER)\n"
         "  --dpi N               the density the application sees (default: what the display reports;\n"
         "                        MOA_DPI); at 240 the design space is shown 1:1\n"
         "  --log LEVEL           trace, debug, info, warn, error or off (default info; MOA_LOG)\n"
         "  --assets DIR          the packaged asset tree (default: next to the program; MOA_ASSETS)\n"
         "  --data-dir DIR        where the learner profile is kept (default $XDG_DATA_HOME/moa;\n"
         "                        MOA_DATA_DIR)\n"
         "  --seed N              repeatable random draws (default: seeded from the system; MOA_SEED)\n"
         "  --headless            no window and no sound device\n"
         "  --script FILE         with --headless: the commands to run (default: standard input)\n"
         "  --stream-host URL     scheme://host[:port] of the video streams (MOA_STREAM_HOST)\n"
         "  --web-host URL        scheme://host[:port] of the sign-up page (MOA_WEB_HOST)\n"
         "  --resource-host URL   scheme://host[:port] of the event banner (MOA_RESOURCE_HOST)\n"
         "  --help, -h            this text\n"
         "A flag's value may also follow an equals sign: --size=800x600.\n";
}

void reportError(const std::string& message) {
  platform::log::write(platform::log::Level::Error, "moa", message);
}

std::string defaultDataDir() {
  if (auto v = env("XDG_DATA_HOME")) return std::string(v) + "/moa";
  if (auto v = env("HOME")) return std::string(v) + "/.local/share/moa";
  return "./moa-data";
}

std::string defaultAssetDir(const char* argv0) {
  namespace fs = std::filesystem;
  // With an error code these filesystem calls report failure through `ec` instead of throwing.
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Without the /proc link the program's path comes from argv0, taken against the working
  // directory.
  if (ec) exe = fs::absolute(argv0 ? argv0 : ".", ec);
  fs::path next = exe.parent_path() / "assets";
  // For /build/hosts/moa this tries /build/hosts/assets, then falls back to /build/assets. The
  // fallback is returned unchecked; Session's constructor refuses a folder that does not exist.
  if (fs::is_directory(next, ec)) return next.string();
  // The build lays the tree at the top of the build folder; the program sits in hosts/.
  fs::path up = exe.parent_path().parent_path() / "assets";
  return up.string();
}

}  // namespace moa::host
