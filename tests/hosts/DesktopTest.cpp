/*
 * Starts an X server, openbox on request, then the program, each as a child process, and reads
 * results back from the text files their output goes to. startDesktop must run first: it sets
 * `display` and `out`, which x11 and startProgram build their commands and paths from.
 * startProgram then fills `window`, the id that later X commands name.
 */
#include "tests/hosts/DesktopTest.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace moa::test {

std::string readAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::size_t countOf(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // The search resumes one character on, so overlapping matches count too: "aa" is found twice in
  // "aaa".
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

bool waitFor(const std::function<bool()>& done, int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // One last try at the deadline, so a condition met during the final sleep still counts, and
  // `done` runs at least once even when `ms` is 0.
  return done();
}

fs::path desktopProgram() {
  const char* release = std::getenv("MOA_TEST_RELEASE_BIN");
  if (release && fs::exists(release)) return release;
  return fs::path(MOA_BINARY_DIR) / "hosts" / "moa";
}

void DesktopTest::startDesktop(int width, int height, const std::string& folder, bool windowManager) {
  for (const char* tool : {"Xvfb", "xdotool", "openbox", "xprop"}) {
    // GTEST_SKIP returns from this function only, so a caller's SetUp has to check IsSkipped()
    // before going on.
    if (findProgram(tool).empty()) GTEST_SKIP() << tool << " is not installed";
  }
  if (!fs::exists(desktopProgram())) GTEST_SKIP() << "the program is not built: " << desktopProgram();
  out = fs::path(MOA_BINARY_DIR) / "tests" / "hosts" / folder;
  // Wipes what an earlier run left, so two tests given the same folder name would erase each
  // other's files.
  fs::remove_all(out);
  fs::create_directories(out);
  ASSERT_TRUE(x.start(width, height));
  display = "DISPLAY=" + x.display();
  if (!windowManager) return;
  ASSERT_TRUE(wm.start({"env", display, "openbox", "--sm-disable"}));
  ASSERT_TRUE(waitFor(
      [&] {
        return x11({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") != std::string::npos;
      },
      10000))
      << "the window manager did not start";
}

void DesktopTest::TearDown() {
  // Clients stop before the server they are connected to.
  app.stop();
  wm.stop();
  x.stop();
}

std::string DesktopTest::x11(std::vector<std::string> argv, const std::string& name) {
  argv.insert(argv.begin(), {"env", display});
  fs::path log = out.empty() ? fs::temp_directory_path() / ("moa-x11-" + std::to_string(::getpid()))
                             : out / (name + ".txt");
  runProgram(argv, 20000, log.string());
  return readAll(log);
}

bool DesktopTest::startProgram(const std::string& flags) {
  // `exec` puts the program in the shell's place, so `app` holds no shell in between. The shell
  // parses `flags`, so callers quote paths in them.
  if (!app.start({"sh", "-c",
                  "exec env -u SDL_VIDEODRIVER " + display + " ASAN_OPTIONS=detect_leaks=0 '" +
                      desktopProgram().string() + "' --log debug --assets '" + assets() + "' " + flags +
                      " 2> '" + (out / "moa.log").string() + "'"})) {
    return false;
  }
  // Found by its legacy name, which holds the title in Latin letters.
  std::string found = x11({"xdotool", "search", "--sync", "--name", "^Moa Chaeksup$"}, "search");
  std::istringstream(found) >> window;
  return !window.empty();
}

}  // namespace moa::test
