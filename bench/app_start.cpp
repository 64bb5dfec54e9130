// Process start to the first rendered frame of the intro, headless: the real program, a one-line script.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the program once; false when it does not exit with 0.
bool runOnce(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartToFirstIntroFrame(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / "moa-bench-start";
  fs::create_directories(dir);
  fs::path script = dir / "first-frame.txt";
  // The module loads on a later turn: a little virtual time lets it arrive before the shot.
  std::ofstream(script) << "wait 100\nshot " << (dir / "first.png").string() << "\n";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::vector<std::string> args = {MOA_BINARY_DIR "/hosts/moa", "--headless", "--log", "error", "--assets",
                                   MOA_BINARY_DIR "/assets", "--data-dir", (dir / "data").string(), "--script",
                                   script.string()};
  for (auto _ : state) {
    if (!runOnce(args)) {
      state.SkipWithError("moa did not run");
      break;
    }
  }
}
BENCHMARK(BM_StartToFirstIntroFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
