// Start-up against a peer in the same run, interleaved: the real program headless to the intro's first
// frame (and its peak memory on the road to the home) against a trivial program linking the same core
// libraries (bench/peer/start_peer.cpp); the desktop start against the peer showing one window frame.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/Process.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

double nowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct Run {
  bool ok = false;
  double ms = 0;
  double peakMb = 0;  // the child's peak resident memory
};

// Runs a program once with its standard error dropped (or read by `stderrLine` until it returns true,
// then the program is ended and the time taken up to that line).
Run runOnce(const std::vector<std::string>& args,
            const std::function<bool(const std::string&)>& stderrLine = {}) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int fds[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stderrLine) {
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
  } else {
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  Run r;
  double t0 = nowMs();
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return {};
  bool seen = !stderrLine;
  if (stderrLine) {
    close(fds[1]);
    std::string buf;
    char chunk[4096];
    ssize_t n;
    while (!seen && (n = read(fds[0], chunk, sizeof chunk)) > 0) {
      buf.append(chunk, static_cast<std::size_t>(n));
      std::size_t nl;
      while (!seen && (nl = buf.find('\n')) != std::string::npos) {
        seen = stderrLine(buf.substr(0, nl));
        buf.erase(0, nl + 1);
      }
    }
    r.ms = nowMs() - t0;
    if (seen) kill(pid, SIGTERM);
    close(fds[0]);
  }
  int status = 0;
  rusage use{};
  wait4(pid, &status, 0, &use);
  if (!stderrLine) r.ms = nowMs() - t0;
  r.peakMb = use.ru_maxrss / 1024.0;
  r.ok = stderrLine ? seen : WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

const std::string kProgram = MOA_BINARY_DIR "/hosts/moa";
const std::string kPeer = MOA_START_PEER;

fs::path benchDir() {
  fs::path dir = fs::temp_directory_path() / "moa-bench-start";
  fs::create_directories(dir);
  return dir;
}

std::vector<std::string> headless(const fs::path& dir, const std::string& script) {
  fs::path file = dir / "script.txt";
  std::ofstream(file) << script;
  return {kProgram,     "--headless",
          "--log",      "error",
          "--assets",   MOA_BINARY_DIR "/assets",
          "--data-dir", (dir / "data").string(),
          "--script",   file.string()};
}

// The peer and the program run once each per iteration, one after the other; `measure` picks what is
// compared (the counters are medians), `beforeEach` resets what a run leaves behind.
void comparePair(benchmark::State& state, const std::vector<std::string>& moa,
                 const std::vector<std::string>& peer, double Run::*measure, const std::string& unit,
                 const std::function<bool(const std::string&)>& moaLine = {},
                 const std::function<void()>& beforeEach = {}) {
  std::vector<double> ours, theirs;
  for (auto _ : state) {
    if (beforeEach) beforeEach();
    Run p = runOnce(peer);
    Run m = runOnce(moa, moaLine);
    if (!p.ok || !m.ok) {
      state.SkipWithError("moa or the peer did not run to its end");
      return;
    }
    state.SetIterationTime(m.ms / 1000.0);
    ours.push_back(m.*measure);
    theirs.push_back(p.*measure);
  }
  double a = median(ours), b = median(theirs);
  state.counters["moa_" + unit] = a;
  state.counters["peer_" + unit] = b;
  state.counters["ratio"] = b > 0 ? a / b : 0;
  state.counters["moa_max_over_median"] = a > 0 ? *std::max_element(ours.begin(), ours.end()) / a : 0;
}

void BM_HeadlessStartToFirstIntroFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  fs::path dir = benchDir();
  // The module loads on a later turn: a little virtual time lets it arrive before the shot.
  auto moa = headless(dir, "wait 100\nshot " + (dir / "first.png").string() + "\n");
  comparePair(state, moa, {kPeer, (dir / "peer.png").string()}, &Run::ms, "ms");
}
BENCHMARK(BM_HeadlessStartToFirstIntroFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The road draws nothing (headless frames are drawn by shots only); the peer draws its one frame.
void BM_RoadToHomePeakMemory(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  fs::path dir = benchDir();
  auto moa = headless(dir,
                      "wait 4500\ntap-on m_Age.mcPos4\ntap-on m_Choice.btn2\ntap-on b_start\nwait 1500\n"
                      "expect-view uiHomeA\n");
  comparePair(state, moa, {kPeer, (dir / "peer.png").string()}, &Run::peakMb, "peak_mb", {},
              [&] { fs::remove_all(dir / "data"); });  // each road is a first start
}
BENCHMARK(BM_RoadToHomePeakMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Under an X server of its own: the program until it logs its first shown frame, against the peer
// showing one frame in a window.
void BM_DesktopStartToFirstFrame(benchmark::State& state) {
  moa::test::Xvfb x;
  if (!x.start(1920, 1080)) {
    state.SkipWithError("Xvfb is not available");
    return;
  }
  setenv("DISPLAY", x.display().c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  fs::path dir = benchDir();
  std::vector<std::string> moa = {
      kProgram, "--log", "info", "--assets", MOA_BINARY_DIR "/assets", "--data-dir", (dir / "data").string()};
  auto firstFrame = [](const std::string& line) {
    return line.find("first frame shown") != std::string::npos;
  };
  comparePair(state, moa, {kPeer, "--window"}, &Run::ms, "ms", firstFrame);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  x.stop();
}
BENCHMARK(BM_DesktopStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
