// Start-up against peers in the same run, interleaved, each doing the least of the same work:
//   headless start to the intro's first frame  against bench/peer/start_peer.cpp, which links the core
//       libraries and writes the same picture as PNG the way the program writes its shots;
//   peak memory of the road to the home, the home drawn once  against bench/peer/home_peer.cpp, which
//       links every library the program links (checked with ldd before measuring), opens both fonts and
//       holds the home's decoded frame while it writes it as PNG: what the program cannot do without;
//   desktop start to the first frame shown  against start_peer showing one frame in a window through
//       the renderer kind the program picks on that display (asked of the peer once, untimed, by the
//       host's own rule), so that both pay for the same renderer.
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
#include <iterator>
#include <set>
#include <sstream>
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
const std::string kHomePeer = MOA_HOME_PEER;

// What a program writes (its standard output and error), "" when it fails.
std::string outputOf(const std::vector<std::string>& args, const fs::path& file) {
  if (moa::test::runProgram(args, 60000, file.string()) != 0) return "";
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The shared libraries a program loads at start (as ldd lists them, by name).
std::set<std::string> librariesOf(const std::string& program, const fs::path& dir) {
  std::istringstream lines(outputOf({"ldd", program}, dir / "ldd.txt"));
  std::set<std::string> names;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string name;
    if (words >> name && name.find("linux-vdso") == std::string::npos) names.insert(name);
  }
  return names;
}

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
  std::string missing;
  const std::set<std::string> peerLibraries = librariesOf(kHomePeer, dir);
  for (const std::string& name : librariesOf(kProgram, dir)) {
    if (!peerLibraries.count(name)) missing += " " + name;
  }
  if (!missing.empty()) {
    std::printf("the memory peer does not load what the program loads:%s\n", missing.c_str());
    state.SkipWithError("the memory peer lacks libraries of the program");
    return;
  }
  auto firstStart = [&] { fs::remove_all(dir / "data"); };  // each road is a first start
  firstStart();
  if (!runOnce(moa).ok) {
    state.SkipWithError("the program did not reach the home");
    return;
  }
  comparePair(state, "peak memory to the home, drawn once", moa,
              {kHomePeer, (dir / "home.png").string(), (dir / "peer.png").string()}, &Run::peakMb, "peak_mb",
              {}, firstStart);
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
  std::string kind;
  std::istringstream said(outputOf({kPeer, "--renderer-kind"}, dir / "kind.txt"));
  for (std::string line; kind.empty() && std::getline(said, line);) {
    if (line == "software" || line == "accelerated") kind = line;
  }
  if (kind.empty()) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    state.SkipWithError("the peer could not tell the renderer kind");
    return;
  }
  comparePair(state, "desktop start to the first frame shown (" + kind + " renderer)", moa,
              {kPeer, "--window", kind}, &Run::ms, "ms", firstFrame);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  x.stop();
}
BENCHMARK(BM_DesktopStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
