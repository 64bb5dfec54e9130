// Child processes for integration tests (ffmpeg, Xvfb, mpv) and temporary folders that clean up.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace moa::test {

// The full path of `name` found on PATH, or "" when it is not installed.
std::string findProgram(const std::string& name);

// Runs argv[0] (looked up on PATH) with no shell; its output goes to `logFile` when given, else is
// dropped. Returns the exit status, or -1 when it could not start or ran past `timeoutMs` (killed).
int runProgram(const std::vector<std::string>& argv, double timeoutMs = 60000,
               const std::string& logFile = "");

// A started child, killed (SIGTERM, then SIGKILL) and reaped when stopped or destroyed.
class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() { stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  bool start(const std::vector<std::string>& argv);
  void stop();
  bool running();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// An X server of our own on a free display number.
class Xvfb {
 public:
  ~Xvfb() { stop(); }
  // Starts Xvfb and waits (bounded) until it takes connections; false when it is missing or fails.
  bool start(int width = 1280, int height = 800);
  void stop();
  const std::string& display() const { return display_; }

 private:
  ChildProcess proc_;
  std::string display_;
};

// One X server for the whole program (GTK opens its display once), started on first use with DISPLAY
// set to it; null with `why` filled when Xvfb is missing or did not start. Later calls give the same.
Xvfb* sharedXvfb(std::string& why);
// Stops that server, if one was started (a test program calls it once its tests are done).
void stopSharedXvfb();

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace moa::test
