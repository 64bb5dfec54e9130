// The desktop program under openbox on an X server of its own (real clock): the fixture that starts them,
// runs X clients on that server and finds the program's window.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/Process.h"

namespace moa::test {

std::string readAll(const std::filesystem::path& path);
std::size_t countOf(const std::string& text, const std::string& what);
// Polls `done` every 50 ms until it holds; false when `ms` pass first.
bool waitFor(const std::function<bool()>& done, int ms);
// The optimised program when the test run names it, else this tree's; its assets lie beside its folder.
std::filesystem::path desktopProgram();

class DesktopTest : public ::testing::Test {
 protected:
  // An X server of `width` x `height`, with openbox on it unless `windowManager` is false; skips when a
  // tool or the program is missing. What the test writes goes to tests/hosts/<folder> of the build tree.
  void startDesktop(int width, int height, const std::string& folder, bool windowManager = true);
  void TearDown() override;

  // Runs an X client on our server; its output (also kept in <name>.txt).
  std::string x11(std::vector<std::string> argv, const std::string& name = "x11");
  // Starts the program with these flags (the log at debug goes to moa.log) and finds its window by its
  // legacy name; false when it does not appear.
  bool startProgram(const std::string& flags);
  std::string log() const { return readAll(out / "moa.log"); }
  std::string assets() const { return (desktopProgram().parent_path().parent_path() / "assets").string(); }

  Xvfb x;
  ChildProcess wm, app;
  std::string display;  // DISPLAY=...
  std::string window;   // the program's window, as X clients name it
  std::filesystem::path out;
};

}  // namespace moa::test
