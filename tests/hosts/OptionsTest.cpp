// The command line: every flag is accepted and shown in --help; an unknown flag is named as unknown, and
// what the program says of a bad command line is a clean log line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/common/Options.h"
#include "tests/support/CleanLog.h"
#include "tests/support/Process.h"

using namespace moa::host;
namespace fs = std::filesystem;

namespace {

Options parse(std::vector<const char*> args) {
  args.insert(args.begin(), "moa");
  return parseOptions(static_cast<int>(args.size()), args.data());
}

std::string errorOf(std::vector<const char*> args) {
  try {
    parse(std::move(args));
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "(accepted)";
}

}  // namespace

TEST(Options, EveryFlagIsAcceptedAndInTheHelp) {
  struct Flag {
    const char* name;
    const char* value;  // null: the flag takes none
  };
  const Flag flags[] = {{"--size", "800x600"},
                        {"--fullscreen", nullptr},
                        {"--dpi", "160"},
                        {"--log", "debug"},
                        {"--assets", "a"},
                        {"--data-dir", "d"},
                        {"--seed", "42"},
                        {"--renderer", "software"},
                        {"--headless", nullptr},
                        {"--stream-host", "http://127.0.0.1:8080"},
                        {"--web-host", "web.example.org"},
                        {"--resource-host", "https://res.example.org"},
                        {"--help", nullptr}};
  const std::string help = usage();
  for (const Flag& f : flags) {
    SCOPED_TRACE(f.name);
    EXPECT_NE(help.find(f.name), std::string::npos) << help;
    std::vector<const char*> args{f.name};
    if (f.value) args.push_back(f.value);
    EXPECT_NO_THROW(parse(args));
  }
  EXPECT_NE(help.find("--script"), std::string::npos);
  EXPECT_NO_THROW(parse({"--headless", "--script", "s.txt"}));
  Options hosts = parse({"--web-host", "w.example.org", "--resource-host=r.example.org"});
  EXPECT_EQ(hosts.extra,
            (std::vector<std::string>{"--web-host", "w.example.org", "--resource-host", "r.example.org"}));
}

TEST(Options, AnUnknownFlagIsNamedAsUnknown) {
  struct Case {
    std::vector<const char*> args;
    const char* flag;
  };
  const Case cases[] = {{{"--bogus"}, "--bogus"},
                        {{"--bogus", "value"}, "--bogus"},
                        {{"--size", "800x600", "--fulscreen"}, "--fulscreen"},
                        {{"--bogus=1"}, "--bogus"},
                        {{"-x"}, "-x"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    std::string error = errorOf(c.args);
    EXPECT_EQ(error, std::string("unknown flag \"") + c.flag + "\"");
  }
  EXPECT_EQ(parse({"--seed", "42"}).seed, 42ull);
  EXPECT_EQ(errorOf({"--seed", "-1"}), "--seed wants a whole number, got \"-1\"");
  EXPECT_EQ(errorOf({"--seed=x"}), "--seed wants a whole number, got \"x\"");
  EXPECT_EQ(parse({}).renderer, Options::Renderer::Auto);
  EXPECT_EQ(parse({"--renderer", "software"}).renderer, Options::Renderer::Software);
  EXPECT_EQ(parse({"--renderer=accelerated"}).renderer, Options::Renderer::Accelerated);
  EXPECT_EQ(errorOf({"--renderer", "gpu"}), "--renderer wants auto, software or accelerated, got \"gpu\"");
  EXPECT_EQ(errorOf({"--log", "loud"}), "unknown log level \"loud\"");
  EXPECT_TRUE(parse({"--log=loud", "--help"}).help);  // the usage is shown, whatever the rest
  // A known flag without its value still says so.
  EXPECT_EQ(errorOf({"--stream-host"}), "--stream-host needs a value");
}

// What the program says of a bad command line is one clean, bounded error line, then the usage text,
// whatever it was given and whatever log level was asked for.
TEST(Options, TheProgramQuotesABadCommandLineInOneCleanLine) {
  const fs::path moa = fs::path(MOA_BINARY_DIR) / "hosts" / "moa";
  if (!fs::exists(moa)) GTEST_SKIP() << "the moa program is not built in " << moa;
  moa::test::TempDir dir;
  const std::string missing = dir.path() + "/missing\x1b[2J";
  struct Case {
    std::string line;  // the first line, or its start when the message is cut
    std::vector<std::string> args = {};
    std::string env = {}, value = {};  // a variable set for the run
    size_t cutOf = 0;                  // the bytes of a cut message
    int exitCode = 2;
    bool usage = true;  // the usage text follows
  } cases[] = {
      {.line = "[error] moa: unknown flag \"--bogus\\x1b[31m\"", .args = {"--bogus\x1b[31m"}},
      {.line = "[error] moa: unknown flag \"--x\\x0a[error] forged\"", .args = {"--x\n[error] forged"}},
      {.line = "[error] moa: unknown log level \"loud\\x1b]0;title\\x07\"",
       .args = {"--log", "loud\x1b]0;title\x07"}},
      {.line = "[error] moa: unknown log level \"\\xe2\\x80\\xaeno\"",
       .env = "MOA_LOG",
       .value = "\xe2\x80\xaeno"},
      {.line = "[error] moa: --size wants WxH, got \"999",
       .args = {"--size", std::string(100000, '9')},
       .cutOf = 100024},
      {.line = "[error] moa: --size wants WxH between 64 and 16384, got \"8x\\x9b\\x9b",
       .env = "MOA_SIZE",
       .value = "8x" + std::string(50000, '\x9b'),
       .cutOf = 50047},
      // The window system's own message quotes the environment.
      {.line = "[error] moa: no display could be opened (x11\\x1b[31m not available); run it headless: moa "
               "--headless --script FILE",
       .env = "SDL_VIDEODRIVER",
       .value = "x11\x1b[31m",
       .exitCode = 1,
       .usage = false},
      // The log switched off still shows why the program ends.
      {.line = "[error] moa: cannot read the script " + dir.path() +
               "/missing\\x1b[2J: No such file or directory",
       .args = {"--log", "off", "--headless", "--script", missing},
       .usage = false},
  };
  const std::string out = dir.path() + "/out.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const char* was = c.env.empty() ? nullptr : std::getenv(c.env.c_str());
    const std::string before = was ? was : "";
    if (!c.env.empty()) setenv(c.env.c_str(), c.value.c_str(), 1);
    std::vector<std::string> argv{moa.string()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const int rc = moa::test::runProgram(argv, 60000, out);
    if (was) {
      setenv(c.env.c_str(), before.c_str(), 1);
    } else if (!c.env.empty()) {
      unsetenv(c.env.c_str());
    }
    EXPECT_EQ(rc, c.exitCode);
    std::ifstream in(out, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string bad;
    EXPECT_TRUE(moa::test::cleanLogLines(text, &bad)) << bad;
    const std::string first = text.substr(0, text.find('\n'));
    EXPECT_EQ(first.rfind(c.line, 0), 0u) << first.substr(0, 200);
    if (c.cutOf) {
      const std::string mark = " [cut: " + std::to_string(c.cutOf) + " bytes in all]";
      ASSERT_GE(first.size(), mark.size());
      EXPECT_EQ(first.substr(first.size() - mark.size()), mark);
      EXPECT_LE(first.size() - std::string("[error] moa: ").size(), 450u);
    } else {
      EXPECT_EQ(first, c.line);
    }
    if (c.usage) {
      EXPECT_EQ(text.substr(first.size() + 1), usage());
    }
  }
}
