/*
 * Tests the headless host in this process, and runs the built program through the shell for what
 * only a process shows: its exit code and its stderr. The in-process tests build a host from
 * headlessOptions(), act on it by script or directly, then read the session's state or the pixels
 * of its renderer. Files go through scratch(), whose folder is shared by the tests of one process,
 * so a name used twice means the same file.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "hosts/headless/HeadlessHost.h"
#include "platform/display/Shape.h"
#include "platform/input/PointerEvent.h"
#include "platform/nav/View.h"
#include "tests/support/CleanLog.h"

using namespace platform;
using namespace moa::host;
namespace fs = std::filesystem;

namespace {

// The process id in the folder's name keeps test processes that run at the same time apart.
// Nothing here deletes the folder.
fs::path scratch(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("moa-hosts-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir / name;
}

// Also creates the assets folder and leaves it empty, so calling this just for its `assets` path,
// as the tests of the program do, still makes the folder they pass on.
Options headlessOptions() {
  Options o;
  o.headless = true;
  o.assets = scratch("assets").string();
  fs::create_directories(o.assets);
  return o;
}

// A view with one red button that counts its clicks and the back keys it gets.
class ButtonView : public View {
 public:
  // Static because the navigator is given the class and a name, not an object, so the test has no
  // instance to ask. The counts outlive the view and must be zeroed by the test that reads them.
  static inline int clicks = 0;
  static inline int backs = 0;

 protected:
  void onInit() override {
    auto panel = std::make_shared<Container>();
    panel->setName("panel");
    panel->setPosition(400, 300);
    auto btn = std::make_shared<Shape>();
    btn->setName("btnGo");
    btn->beginFill(0xd03030);
    btn->drawRoundRect(0, 0, 300, 120, 40);
    // With the panel at (400, 300) the button covers x 500 to 800 and y 350 to 470 of the stage,
    // which the pixel and dump checks rely on.
    btn->setPosition(100, 50);
    btn->on(events::kClick, [](Event&) { ++clicks; });
    panel->addChild(btn);
    addChild(panel);
  }
  void onBackKey() override { ++backs; }
};

}  // namespace

TEST(HeadlessHost, ScriptDrivesViewsTapsBackKeyShotsAndDumps) {
  HeadlessHost host(headlessOptions());
  host.session().navigator().registerView<ButtonView>("uiTest");
  host.session().navigator().push("uiTest");
  ButtonView::clicks = ButtonView::backs = 0;

  fs::path shot = scratch("shot.png"), dump = scratch("tree.txt");
  // Order matters: the view is checked before the taps, and the shot and the dump come last, so
  // they show the state after the taps and the back key.
  auto script = parseScript("wait 100\nexpect-view uiTest\ntap-on panel.btnGo\ntap 10 10\nback\nshot " +
                            shot.string() + "\ndump " + dump.string() + "\n");
  runScript(script, host);
  EXPECT_EQ(ButtonView::clicks, 1);  // the second tap hit nothing
  EXPECT_EQ(ButtonView::backs, 1);
  EXPECT_TRUE(host.running());        // the back key was consumed: the application stays

  SDL_Surface* png = IMG_Load(shot.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 1920);
  EXPECT_EQ(png->h, 1080);
  SDL_FreeSurface(png);
  // The button's centre: 400 + 100 + 300 / 2 = 650 and 300 + 50 + 120 / 2 = 410. The mask drops
  // the alpha byte, leaving the colour to compare.
  EXPECT_EQ(host.renderer().pixel(650, 410) & 0xffffff, 0xd03030u);
  EXPECT_EQ(host.renderer().pixel(10, 10) & 0xffffff, 0x000000u);

  std::ifstream in(dump);
  std::stringstream text;
  text << in.rdbuf();
  // The dump gives stage coordinates, not the button's own (100, 50) within its panel: x is 400 +
  // 100, y is 300 + 50.
  EXPECT_NE(text.str().find("Shape \"btnGo\" x=500 y=350 w=300 h=120 visible=1 alpha=1"), std::string::npos)
      << text.str();

  // A failed expectation and a path that matches no object both surface as ScriptError, so a
  // script cannot pass over them silently.
  EXPECT_THROW(runScript(parseScript("expect-view uiHomeA\n"), host), ScriptError);
  EXPECT_THROW(runScript(parseScript("tap-on panel.missing\n"), host), ScriptError);
}

TEST(HeadlessHost, BackKeyWithNothingToTakeItLeaves) {
  Options o = headlessOptions();
  HeadlessHost host(o);
  host.session().stage().removeChildren();  // no navigator to consume it
  runScript(parseScript("back\nwait 10\n"), host);
  EXPECT_FALSE(host.running());
}

TEST(HeadlessHost, TheProgramReportsScriptErrorsWithTheLineAndExitCode2) {
  fs::path moa = fs::path(MOA_BINARY_DIR) / "hosts" / "moa";
  if (!fs::exists(moa)) GTEST_SKIP() << "the moa program is not built in " << moa;
  fs::path script = scratch("bad.txt");
  // The comment line counts in the numbering: the tap without its Y is the third line, and the
  // message must say 3.
  std::ofstream(script) << "wait 10\n# fine so far\ntap 1\n";
  fs::path err = scratch("err.txt");
  std::string cmd = moa.string() + " --headless --assets " + headlessOptions().assets + " --script " +
                    script.string() + " 2>" + err.string();
  int rc = std::system(cmd.c_str());
  // std::system returns a wait status, not the exit code; WEXITSTATUS has a meaning only once
  // WIFEXITED holds.
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 2);
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("line 3: usage: tap X Y"), std::string::npos) << text.str();

  std::string missing = moa.string() + " --headless --assets /nonexistent/moa-assets --script " +
                        script.string() + " 2>" + err.string();
  rc = std::system(missing.c_str());
  // Here any failing code will do, as long as the message names the folder. The redirection
  // empties err.txt first, so the text read below comes from this run alone.
  EXPECT_NE(WEXITSTATUS(rc), 0);
  std::ifstream in2(err);
  std::stringstream text2;
  text2 << in2.rdbuf();
  EXPECT_NE(text2.str().find("/nonexistent/moa-assets"), std::string::npos) << text2.str();
}

// A script that is a folder, or of binary bytes, is refused with exit code 2 and one clean line naming it.
TEST(HeadlessHost, TheProgramRefusesAFolderOrBinaryBytesAsAScript) {
  fs::path moa = fs::path(MOA_BINARY_DIR) / "hosts" / "moa";
  if (!fs::exists(moa)) GTEST_SKIP() << "the moa program is not built in " << moa;
  fs::path folder = scratch("script-folder");
  fs::create_directories(folder);
  fs::path binary = scratch("binary.txt");
  // The length is given because the bytes hold a NUL, at which a plain C string would end; 19
  // counts everything up to and including the newline. The literal is split after \x7f since the E
  // that follows is a hex digit and would join the escape.
  std::ofstream(binary, std::ios::binary) << std::string(
      "\x7f"
      "ELF\x02\x01\x01\0\x1b]0;title\x07\n",
      19);
  // A long line is cut once, its mark counting the whole message.
  fs::path longLine = scratch("long-line.txt");
  std::ofstream(longLine) << std::string(100000, 'x') << "\n";
  struct Case {
    fs::path script;
    std::string says;
  } cases[] = {
      {folder, "[error] moa: cannot read the script " + folder.string() + ": is a folder, not a file"},
      {binary, "[error] moa: " + binary.string() +
                   ": line 1: unknown command \"\\x7fELF\\x02\\x01\\x01\\x00\\x1b]0;title\\x07\""},
      {longLine, "xxx [cut: " + std::to_string(longLine.string().size() + 2 + 100026) + " bytes in all]\n"},
  };
  fs::path err = scratch("err-binary.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script.string());
    std::string cmd = moa.string() + " --headless --assets " + headlessOptions().assets + " --script " +
                      c.script.string() + " 2>" + err.string();
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 2);
    std::ifstream in(err, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(c.says), std::string::npos) << text.str().substr(0, 600);
    std::string bad;
    // Checks the whole output, not just the expected line, so raw control bytes echoed from a
    // script anywhere in it are looked for too.
    EXPECT_TRUE(moa::test::cleanLogLines(text.str(), &bad)) << bad;
  }
}

TEST(HeadlessHost, TheApplicationStartsInTheForeground) {
  Options o = headlessOptions();
  o.dataDir = scratch("data-fg").string();
  HeadlessHost host(o);
  host.session().startApplication();
  runScript(parseScript("wait 10\n"), host);
  EXPECT_TRUE(host.session().shell().isActive());
  EXPECT_EQ(host.session().shell().quality(), "medium");
  EXPECT_TRUE(host.session().shell().keepAwake());
  // Leaving the foreground has to undo both settings checked above: the quality drops from medium
  // to low and the screen is no longer kept awake.
  runScript(parseScript("deactivate\n"), host);
  EXPECT_EQ(host.session().shell().quality(), "low");
  EXPECT_FALSE(host.session().shell().keepAwake());
}

TEST(HeadlessHost, PortraitTurnsTheStageInsideTheSameFrameAndLandscapeRestoresIt) {
  Options o = headlessOptions();
  HeadlessHost host(o);
  auto& stage = host.session().stage();
  auto panel = std::make_shared<Shape>();
  panel->beginFill(0x3060d0);
  // Exactly the portrait stage's size. On the landscape stage the same panel covers only x 0 to
  // 1080 and runs past the bottom edge, which tells the two layouts apart.
  panel->drawRect(0, 0, 1080, 1920);
  stage.addChild(panel);

  host.session().shell().setOrientation("portrait");
  EXPECT_EQ(stage.stageWidth(), 1080);
  EXPECT_EQ(stage.stageHeight(), 1920);
  EXPECT_EQ(host.session().shell().width(), 1080);
  EXPECT_EQ(host.session().shell().height(), 1920);
  host.renderer().render(stage);
  EXPECT_EQ(host.renderer().width(), 1920) << "the frame is not reshaped";
  // 1080 x 1920 shown 607.5 x 1080, centred: bars at the sides.
  EXPECT_EQ(host.renderer().pixel(960, 540) & 0xffffff, 0x3060d0u);
  // The picture spans x 656.25 to 1263.75, as (1920 - 607.5) / 2 = 656.25. So 660 lies just inside
  // its left edge, on the last row, while 600 and 1320 fall in the bars.
  EXPECT_EQ(host.renderer().pixel(660, 1079) & 0xffffff, 0x3060d0u);
  EXPECT_EQ(host.renderer().pixel(600, 540) & 0xffffff, 0x000000u);
  EXPECT_EQ(host.renderer().pixel(1320, 540) & 0xffffff, 0x000000u);

  host.session().shell().setOrientation("landscape");
  EXPECT_EQ(stage.stageWidth(), 1920);
  EXPECT_EQ(stage.stageHeight(), 1080);
  EXPECT_EQ(host.session().shell().width(), 1920);
  EXPECT_EQ(host.session().shell().height(), 1080);
  host.renderer().render(stage);
  // x = 10 was in the left bar while the stage was portrait; the panel's colour there shows that
  // the bars are gone.
  EXPECT_EQ(host.renderer().pixel(10, 540) & 0xffffff, 0x3060d0u) << "the whole frame again";
  EXPECT_EQ(host.renderer().pixel(1900, 10) & 0xffffff, 0x000000u) << "beyond the panel";
}
