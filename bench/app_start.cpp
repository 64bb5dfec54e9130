// Start-up against a peer in the same run, interleaved: the real program headless to the intro's first
// frame (and its peak memory on the road to the home, the home drawn once) against a trivial program
// linking the same core libraries (bench/peer/start_peer.cpp) that writes the same picture as PNG the way
// the program writes its shots; the desktop start against the peer showing one window frame.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <png.h>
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

#include "PeerRatio.h"
#include "tests/support/Process.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using moa::bench::nowMs;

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

// The pixels of a PNG the program wrote, as the raw BGRA file the peer reads.
bool writeRawFrame(const fs::path& png, const fs::path& raw) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, png.c_str())) return false;
  image.format = PNG_FORMAT_BGRA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return false;
  if (image.width != 1920 || image.height != 1080) return false;
  std::ofstream out(raw, std::ios::binary);
  out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  return static_cast<bool>(out);
}

// The peer and the program run once each per iteration, the order alternating; `measure` picks what is
// compared (the counters are medians and the ratios' min / median / max), `beforeEach` resets what a run
// leaves behind.
void comparePair(benchmark::State& state, const std::string& what, const std::vector<std::string>& program,
                 const std::vector<std::string>& peer, double Run::*measure, const std::string& unit,
                 const std::function<bool(const std::string&)>& moaLine = {},
                 const std::function<void()>& beforeEach = {}) {
  moa::bench::PeerRuns runs;
  bool peerFirst = false;
  for (auto _ : state) {
    Run p, m;
    if (beforeEach) beforeEach();
    if (peerFirst) p = runOnce(peer);
    m = runOnce(program, moaLine);
    if (!peerFirst) p = runOnce(peer);
    peerFirst = !peerFirst;
    if (!p.ok || !m.ok) {
      state.SkipWithError("moa or the peer did not run to its end");
      return;
    }
    state.SetIterationTime(m.ms / 1000.0);
    runs.add(m.*measure, p.*measure);
  }
  state.counters["moa_" + unit] = moa::bench::medianOf(runs.ours);
  state.counters["peer_" + unit] = moa::bench::medianOf(runs.peer);
  state.counters["ratio_min"] = runs.minRatio();
  state.counters["ratio"] = runs.medianRatio();
  state.counters["ratio_max"] = runs.maxRatio();
  runs.print(what, "peer", unit);
}

void BM_HeadlessStartToFirstIntroFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  fs::path dir = benchDir();
  // The module loads on a later turn: a little virtual time lets it arrive before the shot.
  auto moa = headless(dir, "wait 100\nshot " + (dir / "first.png").string() + "\n");
  // The peer writes the program's own first frame.
  if (!runOnce(moa).ok || !writeRawFrame(dir / "first.png", dir / "first.bgra")) {
    state.SkipWithError("the program wrote no first frame");
    return;
  }
  comparePair(state, "headless start to the intro's first frame", moa, {kPeer, (dir / "first.bgra").string(), (dir / "peer.png").string()}, &Run::ms, "ms");
}
BENCHMARK(BM_HeadlessStartToFirstIntroFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The road ends with the home drawn once; the peer draws and writes the same home.
void BM_RoadToHomePeakMemory(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  fs::path dir = benchDir();
  auto moa = headless(dir,
                      "wait 4500\ntap-on m_Age.mcPos4\ntap-on m_Choice.btn2\ntap-on b_start\nwait 1500\n"
                      "expect-view uiHomeA\nshot " +
                          (dir / "home.png").string() + "\n");
  auto firstStart = [&] { fs::remove_all(dir / "data"); };  // each road is a first start
  firstStart();
  if (!runOnce(moa).ok || !writeRawFrame(dir / "home.png", dir / "home.bgra")) {
    state.SkipWithError("the program did not reach the home");
    return;
  }
  comparePair(state, "peak memory to the home, drawn once", moa, {kPeer, (dir / "home.bgra").string(), (dir / "peer.png").string()}, &Run::peakMb,
              "peak_mb", {}, firstStart);
}
BENCHMARK(BM_RoadToHomePeakMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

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
  comparePair(state, "desktop start to the first frame shown", moa, {kPeer, "--window"}, &Run::ms, "ms", firstFrame);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  x.stop();
}
BENCHMARK(BM_DesktopStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
