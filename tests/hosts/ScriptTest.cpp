/*
 * Plays small scripts in two stages. parseScript turns a text into commands that remember their
 * line, or throws an error carrying that line; runScript then plays the commands against a
 * Recorder, which notes calls as strings instead of acting on a window. The run tests compare
 * those strings in order, or change the recorder's answers beforehand to steer the run. One more
 * test hands argument arrays to parseOptions with a variable set in the environment.
 */
#include <gtest/gtest.h>

#include "hosts/common/Options.h"
#include "hosts/headless/Script.h"

using namespace moa::host;

TEST(ScriptParse, CommandsCommentsAndBlankLines) {
  auto cmds = parseScript(
      "# first start\n"
      "tap 100 200\n"
      "\n"
      "press 1.5 2   # held\n"
      "move 10 20\nrelease 10 20\nback\nwait 500\nshot out.png\n"
      "deactivate\nactivate\ntap-on view.btnStart\ndump tree.txt\nexpect-view uiHomeA\n");
  ASSERT_EQ(cmds.size(), 12u);
  EXPECT_EQ(cmds[0].verb, ScriptCommand::Verb::Tap);
  EXPECT_EQ(cmds[0].line, 2);
  EXPECT_DOUBLE_EQ(cmds[0].x, 100);
  EXPECT_DOUBLE_EQ(cmds[1].x, 1.5);
  EXPECT_EQ(cmds[1].line, 4);
  EXPECT_DOUBLE_EQ(cmds[5].ms, 500);
  EXPECT_EQ(cmds[6].arg, "out.png");
  EXPECT_EQ(cmds[9].arg, "view.btnStart");
  EXPECT_EQ(cmds[11].verb, ScriptCommand::Verb::ExpectView);
}

TEST(ScriptParse, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    int line;
    const char* says;
  } cases[] = {
      {"tap 1\n", 1, "usage: tap X Y"},
      {"\n\nfly 1 2\n", 3, "unknown command \"fly\""},
      {"wait -5\n", 1, "must not be negative"},
      {"wait soon\n", 1, "MS must be a number"},
      {"tap 1 2\nmove x 2\n", 2, "X must be a number"},
      {"back now\n", 1, "usage: back"},
      {"push\n", 1, "usage: push VIEW"},
      {"push uiPageA from\n", 1, "is no KEY=VALUE"},
      {"push uiPageA =LF\n", 1, "is no KEY=VALUE"},
      {"shot\n", 1, "usage: shot FILE.png"},
      {"tap-text\n", 1, "usage: tap-text TEXT"},
      {"wait 1e300\n", 1, "wait MS must be at most 600000"},
      {"wait 600000.5\n", 1, "wait MS must be at most 600000"},
      {"wait inf\n", 1, "MS must be a number"},
      // Bytes of no text are quoted escaped; UTF-8 text stays as it is.
      {"tap 1 2\n\x01\xff\x1b[2J 3\n", 2, "unknown command \"\\x01\\xff\\x1b[2J\""},
      {"tap \xed\xa0\x80 2\n", 1, "got \"\\xed\\xa0\\x80\""},
      {"tap 가나 2\n", 1, "got \"가나\""},
  };
  for (const auto& c : cases) {
    try {
      parseScript(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line(), c.line) << c.text;
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << e.what();
    }
  }
}

namespace {
// A target that acts on nothing. view and alive are the test's to set; activeView and running
// answer with them and leave no entry, while the other methods append to calls. Coordinates and
// times are cut to whole numbers, so 1.5 would be noted as 1, and move drops its position.
struct Recorder : ScriptTarget {
  std::vector<std::string> calls;
  std::string view = "uiPlayI";
  bool alive = true;
  void press(double x, double y) override { calls.push_back("press " + std::to_string(int(x)) + " " + std::to_string(int(y))); }
  void move(double, double) override { calls.push_back("move"); }
  void release(double x, double y) override { calls.push_back("release " + std::to_string(int(x)) + " " + std::to_string(int(y))); }
  void back() override { calls.push_back("back"); }
  void wait(double ms) override { calls.push_back("wait " + std::to_string(int(ms))); }
  void shot(const std::string& f) override { calls.push_back("shot " + f); }
  void setActive(bool a) override { calls.push_back(a ? "activate" : "deactivate"); }
  void tapOn(const std::string& p) override {
    // A plain runtime_error knows no script line; runScript has to turn it into a ScriptError that
    // does, or the tap-on case below fails.
    if (p == "missing") throw std::runtime_error("no visible object at missing");
    calls.push_back("tap-on " + p);
  }
  void tapText(const std::string& t) override { calls.push_back("tap-text " + t); }
  void dump(const std::string& f) override { calls.push_back("dump " + f); }
  void push(const std::string& v, const std::vector<std::pair<std::string, std::string>>& fields) override {
    std::string call = "push " + v;
    for (const auto& [k, val] : fields) call += " " + k + "=" + val;
    calls.push_back(call);
  }
  std::string activeView() override { return view; }
  bool running() override { return alive; }
};
}  // namespace

TEST(ScriptRun, TapIsPressThenReleaseAndExpectationsFailWithTheLine) {
  Recorder r;
  runScript(parseScript("tap 5 6\nexpect-view uiPlayI\nwait 10\n"), r);
  // An expect-view that holds leaves no entry, and tap shows up as two calls at the same point.
  EXPECT_EQ(r.calls, (std::vector<std::string>{"press 5 6", "release 5 6", "wait 10"}));

  try {
    runScript(parseScript("wait 1\nexpect-view uiHomeA\n"), r);
    FAIL();
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line(), 2);
    EXPECT_NE(std::string(e.what()).find("the active view is uiPlayI"), std::string::npos);
  }
  try {
    runScript(parseScript("tap-on missing\n"), r);
    FAIL();
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line(), 1);
  }
}

TEST(ScriptRun, PushCarriesItsFieldsInOrder) {
  Recorder r;
  // Fields travel as a list of pairs, so they must come out as written and not sorted: arg.url
  // stays before arg.name.
  runScript(parseScript("push uiPageA from=LF arg.url=/assets/books/ arg.name=LF_1 page=2\npush uiHomeA\n"), r);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"push uiPageA from=LF arg.url=/assets/books/ arg.name=LF_1 page=2",
                                               "push uiHomeA"}));
}

TEST(ScriptRun, TapTextTakesTheRestOfTheLineAsOneText) {
  Recorder r;
  // Runs of spaces shrink to one and the trailing comment goes, so the second line gives "Good
  // job!".
  runScript(parseScript("tap-text morning\ntap-text   Good  job!  # praise\n"), r);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"tap-text morning", "tap-text Good job!"}));
}

TEST(ScriptRun, StopsWhenTheProgramEnds) {
  Recorder r;
  r.alive = false;
  runScript(parseScript("wait 1\n"), r);
  EXPECT_TRUE(r.calls.empty());
}

TEST(Options, FlagsWinOverEnvironmentAndBadValuesAreNamed) {
  setenv("MOA_DPI", "160", 1);
  const char* argv[] = {"moa", "--headless", "--script", "a.txt", "--size", "800x600", "--log=debug",
                        "--stream-host", "http://127.0.0.1:8080"};
  Options o = parseOptions(9, argv);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script, "a.txt");
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_EQ(o.logLevel, "debug");
  // argv has no --dpi, so the 160 comes from MOA_DPI; further down, --dpi 240 beats the same
  // variable.
  ASSERT_TRUE(o.dpi.has_value());
  EXPECT_DOUBLE_EQ(*o.dpi, 160);
  EXPECT_EQ(o.extra, (std::vector<std::string>{"--stream-host", "http://127.0.0.1:8080"}));
  const char* argv2[] = {"moa", "--dpi", "240"};
  EXPECT_DOUBLE_EQ(*parseOptions(3, argv2).dpi, 240);
  unsetenv("MOA_DPI");

  // In turn: no height, a size under the minimum, a negative dpi, a script without --headless, a
  // word that is no flag, a flag lacking its value.
  for (auto bad : std::vector<std::vector<const char*>>{
           {"moa", "--size", "12"}, {"moa", "--size", "10x10"}, {"moa", "--dpi", "-1"},
           {"moa", "--script", "x"}, {"moa", "stray"}, {"moa", "--assets"}}) {
    EXPECT_THROW(parseOptions(static_cast<int>(bad.size()), bad.data()), std::invalid_argument) << bad[1];
  }
}

TEST(ScriptParse, LongestWaitIsTenMinutes) {
  auto commands = parseScript("wait 600000\n");
  ASSERT_EQ(commands.size(), 1u);
  // The limit itself is allowed: 600000 ms is 600 s, or ten minutes, while 600000.5 is refused in
  // the error cases above.
  EXPECT_EQ(commands[0].ms, ScriptCommand::kMaxWaitMs);
}
