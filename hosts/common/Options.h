// Command-line settings of the `moa` program, each with an environment override.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace moa::host {

struct Options {
  bool headless = false;
  std::string script;          // --script FILE (headless)
  int width = 1280;            // --size WxH (window; headless always 1920 x 1080)
  int height = 720;
  bool fullscreen = false;     // --fullscreen
  // --renderer: the window's SDL renderer. Auto takes SDL's software renderer where OpenGL is itself a
  // software rasteriser (no GPU), else the accelerated one.
  enum class Renderer { Auto, Software, Accelerated };
  Renderer renderer = Renderer::Auto;
  std::string logLevel = "info";  // --log LEVEL
  std::optional<double> dpi;   // --dpi N (overrides what the display reports)
  std::string assets;          // --assets DIR (default: the packaged tree next to the program)
  std::string dataDir;         // --data-dir DIR (default: the XDG data directory)
  std::optional<unsigned long long> seed;  // --seed N (repeatable random draws)
  std::vector<std::string> extra;  // --stream-host, --web-host, --resource-host pairs (platform::parseHosts)
  bool help = false;
};

// Reads the environment first (MOA_LOG, MOA_DPI, MOA_ASSETS, MOA_DATA_DIR, MOA_SIZE, MOA_SEED, MOA_RENDERER),
// then the flags, which win. Throws std::invalid_argument with a message naming the bad flag or value
// (a log level among them, unless --help is asked).
Options parseOptions(int argc, const char* const* argv);

// The usage text.
std::string usage();

// One of the program's own messages (a bad flag or value, a script or display it cannot use), which
// quote what it was given: an error line of the log, escaped and bounded as every line is, written
// whatever the log's level (which may not be set yet).
void reportError(const std::string& message);

// The default data directory: $XDG_DATA_HOME/moa, else $HOME/.local/share/moa.
std::string defaultDataDir();

// The packaged asset tree laid next to the program (<dir of exe>/assets), else the build's tree.
std::string defaultAssetDir(const char* argv0);

}  // namespace moa::host
