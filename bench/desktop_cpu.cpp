// CPU time and wake-ups of the desktop program under Xvfb against peers on the same display, interleaved:
//   video  1080p 25 fps HLS playing in the video module    against the mpv command's own X11 window
//   home   a still home                                     against a static SDL window
//   blink  the ring, its day-page highlight blinking        against the same window repainting, uploading
//                                                           and presenting a region of the size the blink
//                                                           repaints (540 x 290) every 500 ms
// The SDL peers take the renderer the program takes (--renderer, else the program's own rule). Each row
// gives both sides' CPU seconds a second and wake-ups a second (medians), and min / median / max of the
// CPU ratio over the repetitions where the peer's figure can be measured: a peer is measurable when it
// runs at least 1 ms of CPU in a measure. Below that its figure is a few stray wake-ups (an X event, a
// library's timer) and any ratio would divide by noise, so the row says so instead. The program runs with
// --log debug, whose lines say when the home, the ring and the video are up.
// usage: bench_desktop_cpu [--program MOA] [--reps N] [--seconds S] [--renderer software|accelerated]
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/Process.h"

extern char** environ;

namespace fs = std::filesystem;
using moa::test::ChildProcess;

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
// Where the infant home's video button and today's-learning button lie (design space, shown 1:1).
constexpr int kVideoX = 1650, kVideoY = 460, kRingX = 250, kRingY = 460;
// The region the program repaints for each blink of the day page's highlight (its 536 x 286 picture and the
// renderer's 2 pixels of reach around it), at 1:1.
constexpr int kBlinkX = 140, kBlinkY = 480, kBlinkW = 540, kBlinkH = 290;
// The least CPU time in one measure for a peer's figure to count (see above).
constexpr double kMeasurableCpuS = 0.001;
const char* kVideoPath = "/hlsmedia/_definst_/mp4:hlsmedia/VOVIDIRARI/MC/MC_2.MP4";

void sleepMs(double ms) { std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms)); }

double nowS() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// CPU seconds the process has run and the times its threads were put on a CPU (each wake-up is one), its
// live threads summed (the scheduler's counters).
struct Usage {
  double cpuS = 0, wakeUps = 0;
};
Usage usage(pid_t pid) {
  Usage total;
  std::string dir = "/proc/" + std::to_string(pid) + "/task";
  DIR* d = opendir(dir.c_str());
  if (!d) return total;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    std::ifstream in(dir + "/" + e->d_name + "/schedstat");
    double ns = 0, waitNs = 0, slices = 0;
    if (in >> ns >> waitNs >> slices) total.cpuS += ns / 1e9, total.wakeUps += slices;
  }
  closedir(d);
  return total;
}

// One measure over `seconds` of wall time: CPU seconds and wake-ups a second, and the CPU seconds in all.
struct Rate {
  double cpu = 0, wakeUps = 0, cpuS = 0;
};
Rate rate(pid_t pid, double seconds) {
  Usage u0 = usage(pid);
  double t0 = nowS();
  sleepMs(seconds * 1000);
  Usage u1 = usage(pid);
  double wall = nowS() - t0;
  return Rate{(u1.cpuS - u0.cpuS) / wall, (u1.wakeUps - u0.wakeUps) / wall, u1.cpuS - u0.cpuS};
}

// A child whose standard error goes to a file, killed and reaped when it goes.
class Logged {
 public:
  Logged(const std::vector<std::string>& args, std::string log) : log_(std::move(log)) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Logged() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  pid_t pid() const { return pid_; }
  // Waits (bounded) for a line of the log holding `text`.
  bool waitFor(const std::string& text, double timeoutMs = 30000) const {
    double end = nowS() + timeoutMs / 1000;
    while (nowS() < end) {
      std::ifstream in(log_);
      std::string line;
      while (std::getline(in, line)) {
        if (line.find(text) != std::string::npos) return true;
      }
      sleepMs(100);
    }
    std::fprintf(stderr, "no \"%s\" in %s\n", text.c_str(), log_.c_str());
    return false;
  }

 private:
  std::string log_;
  pid_t pid_ = -1;
};

void click(int x, int y) {
  moa::test::runProgram({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}, 5000);
  moa::test::runProgram({"xdotool", "click", "1"}, 5000);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The measures of one row, a pair a repetition; ratios only of the pairs whose peer can be measured.
struct Pair {
  std::vector<double> moa, peer, moaWakeUps, peerWakeUps, ratio;
  void add(const Rate& m, const Rate& p) {
    moa.push_back(m.cpu), peer.push_back(p.cpu);
    moaWakeUps.push_back(m.wakeUps), peerWakeUps.push_back(p.wakeUps);
    if (p.cpuS >= kMeasurableCpuS) ratio.push_back(m.cpu / p.cpu);
  }
};

void row(const std::string& name, const Pair& p) {
  if (p.moa.empty()) return;
  std::printf("%-6s moa %8.5f cpu s/s %7.1f wake-ups/s   peer %8.5f cpu s/s %7.1f wake-ups/s   ",
              name.c_str(), median(p.moa), median(p.moaWakeUps), median(p.peer), median(p.peerWakeUps));
  if (p.ratio.empty()) {
    std::printf("no ratio: the peer ran under %g ms of CPU a measure (%zu runs)\n", kMeasurableCpuS * 1000,
                p.moa.size());
    return;
  }
  auto [lo, hi] = std::minmax_element(p.ratio.begin(), p.ratio.end());
  std::printf("ratio %6.2f / %6.2f / %6.2f (%zu of %zu runs measurable)\n", *lo, median(p.ratio), *hi,
              p.ratio.size(), p.moa.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = MOA_BINARY_DIR "/hosts/moa";
  std::string peer = MOA_STATIC_PEER;
  std::string renderer;
  int reps = 7;
  double seconds = 8;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--program") program = argv[i + 1];
    else if (a == "--reps") reps = std::max(1, std::atoi(argv[i + 1]));
    else if (a == "--seconds") seconds = std::max(1.0, std::atof(argv[i + 1]));
    else if (a == "--renderer") renderer = argv[i + 1];
    else {
      std::fprintf(stderr, "unknown flag %s\n", a.c_str());
      return 2;
    }
  }
  fs::path assets = fs::path(program).parent_path().parent_path() / "assets";
  for (const char* tool : {"Xvfb", "xdotool", "mpv", "ffmpeg"}) {
    if (moa::test::findProgram(tool).empty()) {
      std::printf("skipped: %s is not installed\n", tool);
      return 0;
    }
  }
  moa::test::TempDir tmp;
  // The stream, laid where the program asks for it.
  fs::path streamDir = fs::path(tmp.path()) / ("www" + std::string(kVideoPath));
  fs::create_directories(streamDir);
  double streamSeconds = seconds * 2 + 10;
  int rc = moa::test::runProgram(
      {"ffmpeg", "-y", "-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
       "testsrc2=size=1920x1080:rate=25", "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100", "-t",
       std::to_string(streamSeconds), "-c:v", "libx264", "-preset", "veryfast", "-g", "50", "-pix_fmt", "yuv420p",
       "-c:a", "aac", "-b:a", "64k", "-f", "hls", "-hls_time", "2", "-hls_playlist_type", "vod",
       "-hls_segment_filename", (streamDir / "seg%d.ts").string(), (streamDir / "playlist.m3u8").string()},
      300000);
  if (rc != 0) {
    std::printf("failed: ffmpeg could not make the stream\n");
    return 1;
  }
  moa::test::LoopbackHttpServer server((fs::path(tmp.path()) / "www").string());
  if (!server.start()) return 1;
  std::string host = "http://127.0.0.1:" + std::to_string(server.port());

  // A learner profile (infant edition), so that every start opens the home after the logo.
  fs::path data = fs::path(tmp.path()) / "data";
  fs::path script = fs::path(tmp.path()) / "intro.txt";
  std::ofstream(script) << "wait 4500\ntap-on m_Age.mcPos4\ntap-on m_Choice.btn2\ntap-on b_start\nwait 1500\n"
                           "expect-view uiHomeA\n";
  if (moa::test::runProgram({program, "--headless", "--log", "error", "--assets", assets.string(), "--data-dir",
                             data.string(), "--script", script.string()},
                            60000) != 0) {
    std::printf("failed: the profile could not be made\n");
    return 1;
  }

  moa::test::Xvfb x;
  if (!x.start(kWidth, kHeight)) {
    std::printf("failed: Xvfb did not start\n");
    return 1;
  }
  setenv("DISPLAY", x.display().c_str(), 1);
  std::vector<std::string> moa = {program,     "--size",     "1920x1080",   "--dpi", "240", "--log", "debug",
                                  "--assets",  assets.string(), "--data-dir", data.string(),
                                  "--stream-host", host};
  if (!renderer.empty()) moa.insert(moa.end(), {"--renderer", renderer});
  std::string peerRenderer = renderer.empty() ? "auto" : renderer;
  std::vector<std::string> mpv = {"mpv",         "--no-config",    "--really-quiet",        "--vo=x11",
                                  "--ao=null",   "--geometry=1920x1080+0+0", "--load-scripts=no",
                                  "--osc=no",    "--ytdl=no",      host + kVideoPath + "/playlist.m3u8"};
  const double settle = 2.5;  // after a tap, before measuring
  std::string log = (fs::path(tmp.path()) / "moa.log").string();
  Pair video, home, blink;
  for (int rep = 0; rep < reps; ++rep) {
    Rate h, b, v;
    {
      Logged p(moa, log);
      p.waitFor("push uiHomeA");  // after the logo
      sleepMs(settle * 1000);
      h = rate(p.pid(), seconds);
      click(kRingX, kRingY);
      p.waitFor("push uiMasterB");
      sleepMs(settle * 1000);
      b = rate(p.pid(), seconds);
    }
    {
      const std::string w = std::to_string(kWidth), hh = std::to_string(kHeight);
      ChildProcess s;
      s.start({peer, w, hh, "0", peerRenderer});
      sleepMs(1500);
      home.add(h, rate(s.pid(), seconds));
      s.stop();
      s.start({peer, w, hh, "500", peerRenderer, std::to_string(kBlinkX), std::to_string(kBlinkY),
               std::to_string(kBlinkW), std::to_string(kBlinkH)});
      sleepMs(1500);
      blink.add(b, rate(s.pid(), seconds));
      s.stop();
    }
    {
      Logged p(moa, log);
      p.waitFor("push uiHomeA");
      sleepMs(settle * 1000);
      click(kVideoX, kVideoY);
      p.waitFor("video: state PLAYING");
      sleepMs(settle * 1000);
      v = rate(p.pid(), seconds);
    }
    {
      ChildProcess m;
      m.start(mpv);
      sleepMs(settle * 1000);
      video.add(v, rate(m.pid(), seconds));
      m.stop();
    }
    std::fprintf(stderr, "run %d: video %.3f/%.3f home %.5f/%.5f blink %.4f/%.4f (cpu s/s)\n", rep + 1,
                 video.moa.back(), video.peer.back(), home.moa.back(), home.peer.back(), blink.moa.back(),
                 blink.peer.back());
  }
  std::printf(
      "desktop CPU under Xvfb %dx%d, %g s a measure: medians of CPU s/s and wake-ups/s, CPU ratio min / "
      "median / max\n",
      kWidth, kHeight, seconds);
  row("video", video);
  row("home", home);
  row("blink", blink);
  return 0;
}
