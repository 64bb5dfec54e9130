// The `moa` program: the desktop host, or the headless host with --headless.
#include <exception>
#include <iostream>

#include "hosts/common/Options.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/sdl/SdlHost.h"
#include "platform/log/Log.h"
#include "platform/net/Hosts.h"

// Returns 0 after help or a normal run, 2 for a bad command line or a failed script, and 1 when a
// host throws or finds no display.
int main(int argc, char** argv) {
  using namespace moa::host;
  Options options;
  try {
    options = parseOptions(argc, argv);
  } catch (const std::exception& e) {
    reportError(e.what());
    std::cerr << usage();
    return 2;
  }
  if (options.help) {
    std::cout << usage();
    return 0;
  }
  platform::log::Level level = platform::log::Level::Info;
  platform::log::parseLevel(options.logLevel, level);  // checked by parseOptions
  platform::log::setLevel(level);
  // Must come before the test below: what is still in extra after this call counts as an unknown
  // flag.
  platform::Hosts::setCurrent(platform::parseHosts(options.extra));
  if (!options.extra.empty()) {
    reportError("unknown flag \"" + options.extra.front() + "\"");
    std::cerr << usage();
    return 2;
  }
  if (options.assets.empty()) options.assets = defaultAssetDir(argv[0]);
  if (options.dataDir.empty()) options.dataDir = defaultDataDir();

  try {
    if (options.headless) {
      // Built inside the try, so an exception from the constructor is reported as well.
      HeadlessHost host(options);
      return host.run();
    }
    return runSdlHost(options);
  } catch (const std::exception& e) {
    reportError(e.what());
    return 1;
  }
}
