/*
 * Children are started through posix_spawn without a shell, and waited for by polling, so every
 * wait for a normal exit has a deadline. runProgram() and ChildProcess share the same spawn and
 * wait helpers, and Xvfb builds on ChildProcess. A child past its deadline gets SIGKILL and is
 * then reaped.
 */
#include "tests/support/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

extern char** environ;

namespace moa::test {
namespace {

// The child leads its own process group, so a Ctrl-C at the terminal does not reach it directly.
// An empty argv throws from at(0); a program that is not found gives -1.
pid_t spawn(const std::vector<std::string>& argv, const std::string& logFile) {
  std::string exe = findProgram(argv.at(0));
  if (exe.empty()) return -1;
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  const char* out = logFile.empty() ? "/dev/null" : logFile.c_str();
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // File actions run in order: stdout must be open before stderr is made a copy of it.
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, exe.c_str(), &fa, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&attr);
  return rc == 0 ? pid : -1;
}

// Checks the child before the clock, so even a timeout of 0 notices one that has exited. An error
// from waitpid also ends the wait, as there is no child left to wait for.
bool waitExit(pid_t pid, double timeoutMs, int& status) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(timeoutMs);
  for (;;) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return true;
    if (r < 0) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

// A name with a slash is tested as given, without a search of PATH.
std::string findProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : "";
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= p.size()) {
    std::size_t end = p.find(':', start);
    if (end == std::string::npos) end = p.size();
    std::string candidate = p.substr(start, end - start) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

int runProgram(const std::vector<std::string>& argv, double timeoutMs, const std::string& logFile) {
  pid_t pid = spawn(argv, logFile);
  if (pid < 0) return -1;
  int status = 0;
  if (!waitExit(pid, timeoutMs, status)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }
  // A child ended by a signal has no exit status and gives -1 too.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ChildProcess::start(const std::vector<std::string>& argv) {
  // Ends an earlier child first, as overwriting pid_ would leave it running with nothing to reap
  // it.
  stop();
  pid_ = spawn(argv, "");
  return pid_ > 0;
}

bool ChildProcess::running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    // This waitpid has reaped the child, so the pid may be reused; forgetting it keeps stop() from
    // signalling a stranger.
    pid_ = -1;
    return false;
  }
  return true;
}

void ChildProcess::stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  if (!waitExit(pid_, 3000, status)) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }
  pid_ = -1;
}

bool Xvfb::start(int width, int height) {
  if (findProgram("Xvfb").empty()) return false;
  for (int n = 90; n < 190; ++n) {
    const std::string num = std::to_string(n);
    std::string lock = "/tmp/.X";
    lock.append(num).append("-lock");
    std::string sock = "/tmp/.X11-unix/X";
    sock.append(num);
    struct stat st;
    // A lock file or a socket means the number is taken, perhaps by a server that is gone; either
    // way the next is tried, from 90 to 189.
    if (stat(lock.c_str(), &st) == 0 || stat(sock.c_str(), &st) == 0) continue;
    display_ = std::string(1, ':') + num;
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // Without -noreset the server would reset when its last client leaves, which the connection
    // test below would trigger.
    if (!proc_.start({"Xvfb", display_, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"}))
      return false;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      if (!proc_.running()) break;  // lost a race for the number: try the next
      int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", sock.c_str());
      // Xvfb counts as ready once it accepts a connection; the socket file alone does not show
      // that.
      bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
      close(fd);
      if (ok) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    proc_.stop();
  }
  display_.clear();
  return false;
}

void Xvfb::stop() {
  proc_.stop();
  display_.clear();
}

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "moa-test-XXXXXX").string();
  // mkdtemp fills in the X's in place. On failure path_ stays empty and the destructor removes
  // nothing.
  if (char* p = mkdtemp(tmpl.data())) path_ = p;
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

namespace {
Xvfb* gSharedXvfb = nullptr;
}  // namespace

Xvfb* sharedXvfb(std::string& why) {
  Xvfb*& x = gSharedXvfb;
  static std::string failure;
  // A failure is remembered, so later calls return null with the same reason and do not try again.
  if (x || !failure.empty()) {
    why = failure;
    return x;
  }
  if (findProgram("Xvfb").empty()) {
    failure = why = "Xvfb is not installed";
    return nullptr;
  }
  auto* server = new Xvfb;
  if (!server->start()) {
    delete server;
    failure = why = "Xvfb did not start";
    return nullptr;
  }
  // Children started later inherit this through environ.
  setenv("DISPLAY", server->display().c_str(), 1);
  x = server;
  return x;
}

// The object is kept, so pointers to it stay valid, but a later sharedXvfb() returns it stopped.
void stopSharedXvfb() {
  if (gSharedXvfb) gSharedXvfb->stop();
}

}  // namespace moa::test
