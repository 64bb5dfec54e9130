// Every screen and activity at its busiest, as the headless host draws it (1920 x 1080 software frame),
// against two floors, each a memcpy of one frame (8.3 MB):
//   in-run  timed right after each frame, in the same iterations (interleaved, so both see the same
//           machine); it starts with the caches full of the frame's own data, so it is slower than a
//           copy alone and the ratio reads low;
//   clean   the same copy between two warm buffers with nothing else in between, measured apart before
//           the screens in the same run: the fastest of many copies. This is the fair floor: what moving
//           one frame's pixels costs on this machine at best, with nothing of the frame's own work in it.
// Each screen is reached by a script of the headless host; then its frame is drawn again and again, the
// pointer moving a little each frame where the screen is being dragged. Every side is timed in the
// thread's CPU time. One row a screen with the min / median / max of both ratios, then the clean copy
// (`clean memcpy: MS ms`) and the worst median against it (`worst: RATIO SCREEN`).
//
// usage: bench_app_busy_frames [REPETITIONS (at least 7, default 21)] [SCREEN...]
// With MOA_BENCH_FRAMES set to a folder, each screen's last frame is written there as raw ARGB words
// (<screen>.argb), so that two builds' frames can be compared byte for byte.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/Script.h"
#include "platform/log/Log.h"
#include "platform/time/WorkerPool.h"

namespace {

using moa::host::HeadlessHost;

// The intro's questions answered (age item, choice button, start), then the home's wait.
std::string intro(int age, int choice) {
  return "wait 4500\ntap-on m_Age.mcPos" + std::to_string(age) + "\ntap-on m_Choice.btn" + std::to_string(choice) +
         "\ntap-on b_start\nwait 1500\n";
}
const std::string kInfant = intro(4, 2);
const std::string kPrimary = intro(9, 1);

// The English menu's strip pushed up until its last row (items 10 to 12) shows.
const std::string kStripUp =
    "press 960 1000\nwait 100\nmove 960 800\nwait 100\nmove 960 450\nwait 100\nmove 960 250\nwait 300\n"
    "release 960 250\nwait 1500\n";

// One question of the sentence test: the tiles in blank order, then the check.
std::string answer(std::initializer_list<int> tiles) {
  std::string s;
  for (int t : tiles) s += "tap-on mcQuiz.mcBox" + std::to_string(t) + "\nwait 500\n";
  return s + "tap-on mcQuiz.btnCheck\nwait 300\n";
}

struct Screen {
  std::string name;
  std::string script;
  // With a drag: the pointer is held at (x, y) and moves back and forth by a pixel each frame.
  bool drag = false;
  double x = 0, y = 0;
};

std::vector<Screen> screens() {
  std::vector<Screen> s;
  s.push_back({"home infant", kInfant + "expect-view uiHomeA\n"});
  s.push_back({"home primary", kPrimary + "expect-view uiHomeB\n"});
  // Today's learning half a page into a swipe: two day pages drawn.
  s.push_back({"ring infant mid-swipe",
               intro(4, 1) + "tap-on mnuA\nwait 1600\nexpect-view uiMasterB\npress 1500 1000\nmove 540 1000\n", true,
               540, 1000});
  s.push_back({"ring primary mid-swipe",
               kPrimary + "tap-on mnuA\nwait 1600\nexpect-view uiMasterA\npress 1500 1000\nmove 540 1000\n", true,
               540, 1000});
  s.push_back({"library", kPrimary + "tap-on mnuB\nwait 700\nexpect-view uiLibrary\n"});
  for (char c : std::string("ABCDEFGH")) {
    std::string view = std::string("uiLibrary") + c;
    s.push_back({std::string("shelf ") + c, kPrimary + "push " + view + "\nwait 1500\nexpect-view " + view + "\n"});
  }
  s.push_back({"key videos", kInfant + "tap-on mnuG\nwait 700\nexpect-view uiKeyA\n"});
  s.push_back({"options infant", kInfant + "tap-on mnuM\nwait 300\nexpect-view uiOptionA\n"});
  s.push_back({"options primary", kPrimary + "tap-on mnuM\nwait 300\nexpect-view uiOptionB\n"});
  s.push_back({"exit popup infant", kInfant + "back\nwait 500\nexpect-view uiExitPopA\n"});
  s.push_back({"exit popup primary", kPrimary + "back\nwait 500\nexpect-view uiExitPopB\n"});
  // A narrated book from day page 2, on its page of two pictures.
  s.push_back({"reader", intro(4, 1) +
                             "tap-on mnuA\nwait 1600\ntap-on pgA.mnuA\nwait 700\nexpect-view uiPageA\nwait 1000\n"
                             "press 1500 600\nmove 1100 600\nmove 700 600\nrelease 700 600\nwait 600\n"});
  // The video module of the English hub, its control bar shown by a tap.
  s.push_back({"video module", kInfant + "tap-on mnuE\nwait 3000\ntap-on mcSwipe.mcPos1\nwait 3000\ntap 960 540\n"
                                         "wait 300\n"});
  s.push_back({"menu english (tour)", kInfant + "tap-on mnuE\nwait 3000\nexpect-view uiPlayS\n"});
  s.push_back({"menu english", kInfant + "tap-on mnuE\nwait 3000\ntap-on mcSwipe.mcPos7\nwait 3800\nback\nwait 1500\n"
                                           "expect-view uiPlayS\n"});
  s.push_back({"menu korean", kInfant + "tap-on mnuC\nwait 3000\nexpect-view uiPlayS\n"});
  s.push_back({"menu arithmetic", kPrimary + "tap-on mnuD\nwait 3000\nexpect-view uiPlayS\n"});
  // The word practice's second game at its warning, a card revealed and its feedback playing.
  s.push_back({"word practice", kInfant +
                                    "tap-on mnuE\nwait 3000\ntap-on mcSwipe.mcPos7\nwait 4000\nwait 7000\n"
                                    "tap-on mcSubject.btnStart\nwait 3000\nwait 80000\ntap-on mcSubject.mcAns0\n"
                                    "wait 1300\n"});
  // The sentence test's end popup with its feedback over the result sheet and the quiz.
  s.push_back({"sentence test", kInfant + "tap-on mnuE\nwait 3000\n" + kStripUp +
                                    "tap-on mcSwipe.mcPos10\nwait 10000\n" + answer({2}) + answer({1, 2}) +
                                    answer({1, 2}) + answer({0, 2}) + answer({1, 2}) +
                                    "wait 200\ntap-on mcResult.btnComplete\nwait 800\n"});
  // The word study's run under way: its picture and words moving.
  s.push_back({"word study", kInfant + "tap-on mnuE\nwait 3000\ntap-on mcSwipe.mcPos11\nwait 3000\n"
                                       "tap-on btnStudy\nwait 5000\n"});
  // A digit dragged over the crossword's board.
  s.push_back({"crossword", kPrimary + "tap-on mnuD\nwait 3000\ntap-on mcSwipe.mcPos6\nwait 18000\n"
                                       "press 1550 350\nmove 1375 425\nmove 1200 500\n",
               true, 1200, 500});
  // A word tile of the Korean card game dragged towards the card.
  s.push_back({"word cards", kInfant + "tap-on mnuC\nwait 3000\ntap-on mcPos5\nwait 27000\n"
                                       "press 440 660\nmove 700 480\n",
               true, 700, 480});
  return s;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The thread's own CPU time: on a shared machine a turn of another process inside a frame or a copy does
// not count against either.
double threadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

constexpr std::size_t kFramePixels = std::size_t{1920} * 1080;

// Milliseconds of one copy of a frame from `from` to `to`.
double copyMs(const std::vector<uint32_t>& from, std::vector<uint32_t>& to) {
  const double t0 = threadMs();
  std::memcpy(to.data(), from.data(), from.size() * 4);
  asm volatile("" : : "r"(to.data()) : "memory");
  return threadMs() - t0;
}

// The clean floor: the fastest of many copies of a frame between two warm buffers.
double cleanCopyMs() {
  std::vector<uint32_t> from(kFramePixels, 0x12345678u), to(kFramePixels);
  for (int i = 0; i < 5; ++i) copyMs(from, to);
  double best = copyMs(from, to);
  for (int i = 0; i < 300; ++i) best = std::min(best, copyMs(from, to));
  return best;
}

struct Row {
  std::string name;
  double min = 0, median = 0, max = 0;  // frame / in-run copy
  double frameMin = 0, frameMs = 0, frameMax = 0, copyMs = 0;
  bool ok = false;
};

Row measure(const Screen& screen, int reps) {
  Row row{screen.name};
  moa::host::Options options;
  options.headless = true;
  options.assets = std::filesystem::path(MOA_BINARY_DIR) / "assets";
  auto data = std::filesystem::temp_directory_path() / ("moa_busy_frames_" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  options.dataDir = data;
  options.seed = 5;
  {
    HeadlessHost host(options);
    try {
      host.session().startApplication();
      host.session().loop().runTurn();
      moa::host::runScript(moa::host::parseScript(screen.script), host);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: the script failed: %s\n", screen.name.c_str(), e.what());
      std::filesystem::remove_all(data);
      return row;
    }
    platform::Stage& stage = host.session().stage();
    platform::StageRenderer& renderer = host.renderer();
    // Textures of the first frames are made once, and both sides warm.
    for (int i = 0; i < 3; ++i) renderer.render(stage);
    std::vector<uint32_t> from(kFramePixels, 0x12345678u), to(from.size());
    copyMs(from, to);
    std::vector<double> ratios, frames, copies;
    double x = screen.x;
    platform::DisplayObject& top = host.session().navigator();
    for (int i = 0; i < reps; ++i) {
      if (screen.drag) {
        x += (i & 1) ? 1 : -1;
        host.session().move(x, screen.y);
        platform::WorkerPool::waitAllIdle();
        host.session().loop().runTurn();
      } else {
        // A change the renderer must draw again, as a pressed button would make.
        top.setAlpha(top.alpha() == 1 ? 0.999 : 1);
      }
      const double t0 = threadMs();
      renderer.render(stage);
      const double frame = threadMs() - t0;
      const double copy = copyMs(from, to);
      frames.push_back(frame);
      copies.push_back(copy);
      ratios.push_back(frame / std::max(1e-6, copy));
    }
    if (const char* dir = std::getenv("MOA_BENCH_FRAMES")) {
      std::string file = std::string(dir) + "/" + screen.name + ".argb";
      std::replace(file.begin() + static_cast<std::ptrdiff_t>(std::strlen(dir)) + 1, file.end(), ' ', '_');
      std::vector<uint32_t> px = renderer.pixels();
      if (FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(px.data(), 4, px.size(), f);
        std::fclose(f);
      }
    }
    if (screen.drag) host.session().release(x, screen.y);
    row.min = *std::min_element(ratios.begin(), ratios.end());
    row.max = *std::max_element(ratios.begin(), ratios.end());
    row.median = median(ratios);
    row.frameMin = *std::min_element(frames.begin(), frames.end());
    row.frameMs = median(frames);
    row.frameMax = *std::max_element(frames.begin(), frames.end());
    row.copyMs = median(copies);
    row.ok = true;
  }
  std::filesystem::remove_all(data);
  return row;
}

// Each screen runs in a child process of its own: the application keeps state across a session (the
// profile, the pages' flags), and a new session in the same process would not start it afresh.
Row measureApart(const Screen& screen, int reps) {
  int fds[2];
  if (pipe(fds) != 0) return Row{screen.name};
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    Row r = measure(screen, reps);
    double v[8] = {r.ok ? 1.0 : 0.0, r.min, r.median, r.max, r.frameMin, r.frameMs, r.frameMax, r.copyMs};
    ssize_t n = write(fds[1], v, sizeof v);
    _exit(n == static_cast<ssize_t>(sizeof v) ? 0 : 1);
  }
  close(fds[1]);
  double v[8] = {};
  ssize_t n = pid > 0 ? read(fds[0], v, sizeof v) : 0;
  close(fds[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  Row r{screen.name};
  if (n == static_cast<ssize_t>(sizeof v) && v[0] == 1.0) {
    r.ok = true;
    r.min = v[1], r.median = v[2], r.max = v[3];
    r.frameMin = v[4], r.frameMs = v[5], r.frameMax = v[6], r.copyMs = v[7];
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  int reps = argc > 1 ? std::atoi(argv[1]) : 21;
  if (reps < 7) {
    std::fprintf(stderr, "usage: %s [REPETITIONS (at least 7)] [SCREEN...]\n", argv[0]);
    return 2;
  }
  std::vector<std::string> only(argv + std::min(argc, 2), argv + argc);
  platform::log::setLevel(platform::log::Level::Error);
  const double clean = cleanCopyMs();
  std::printf("%-24s %-23s %-19s %s\n", "", "frame / in-run memcpy", "medians, ms", "frame / clean memcpy");
  std::printf("%-24s %7s %7s %7s %9s %9s %7s %7s %7s\n", "screen", "min", "median", "max", "frame", "memcpy",
              "min", "median", "max");
  Row worst;
  int failed = 0;
  for (const Screen& s : screens()) {
    if (!only.empty() && std::find(only.begin(), only.end(), s.name) == only.end()) continue;
    Row r = measureApart(s, reps);
    if (!r.ok) {
      std::printf("%-24s failed\n", s.name.c_str());
      ++failed;
      continue;
    }
    std::printf("%-24s %7.2f %7.2f %7.2f %9.3f %9.3f %7.2f %7.2f %7.2f\n", r.name.c_str(), r.min, r.median,
                r.max, r.frameMs, r.copyMs, r.frameMin / clean, r.frameMs / clean, r.frameMax / clean);
    std::fflush(stdout);
    if (!worst.ok || r.frameMs > worst.frameMs) worst = r;
  }
  std::printf("clean memcpy: %.3f ms\n", clean);
  if (worst.ok) std::printf("worst: %.2f %s\n", worst.frameMs / clean, worst.name.c_str());
  return failed ? 1 : 0;
}
