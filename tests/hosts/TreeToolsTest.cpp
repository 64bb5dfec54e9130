/*
 * Builds small display trees under a 1920 x 1080 stage and checks what the tree tools read from
 * them: lookup by dotted name path, lookup by shown text, and the text dump. Both lookups must
 * pass over hidden objects, while the dump lists them too. Each tree puts a hidden twin first, so
 * a search that ignored visibility would return the wrong object.
 */
#include <gtest/gtest.h>

#include "hosts/headless/TreeTools.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

using namespace platform;
using namespace moa::host;

namespace {
std::shared_ptr<Container> named(const std::string& n) {
  auto c = std::make_shared<Container>();
  c->setName(n);
  return c;
}
// The rectangle is drawn from the shape's own origin and then moved, so x and y are its place
// within the parent.
std::shared_ptr<Shape> box(const std::string& n, double x, double y, double w, double h) {
  auto s = std::make_shared<Shape>();
  s->setName(n);
  s->beginFill(0xff0000);
  s->drawRect(0, 0, w, h);
  s->setPosition(x, y);
  return s;
}
}  // namespace

TEST(TreeTools, FindsByPathSkippingHiddenAndDumpsBounds) {
  Stage stage(1920, 1080);
  auto view = named("view");
  stage.addChild(view);
  auto hiddenPanel = named("panel");
  hiddenPanel->setVisible(false);
  hiddenPanel->addChild(box("btnStart", 0, 0, 10, 10));
  auto panel = named("panel");
  panel->setPosition(100, 50);
  auto btn = box("btnStart", 20, 30, 200, 100);
  panel->addChild(btn);
  view->addChild(hiddenPanel);
  view->addChild(panel);

  EXPECT_EQ(findByPath(stage, "view.panel.btnStart"), btn.get());
  EXPECT_EQ(findByPath(stage, "btnStart"), btn.get());  // the hidden one is passed over
  EXPECT_EQ(findByPath(stage, "view.nothing"), nullptr);
  EXPECT_EQ(findByPath(stage, "view..btnStart"), nullptr);

  std::string dump = dumpTree(stage, &stage, 1);
  EXPECT_NE(dump.find("Stage \"\""), std::string::npos) << dump;
  // Positions add up through the parents: 100 + 20 = 120 and 50 + 30 = 80.
  EXPECT_NE(dump.find("    Shape \"btnStart\" x=120 y=80 w=200 h=100 visible=1 alpha=1"), std::string::npos) << dump;
  EXPECT_NE(dump.find("  Container \"panel\" x=0 y=0 w=10 h=10 visible=0"), std::string::npos) << dump;
  // A text field's text stays on its line, quotes and line breaks escaped.
  auto label = std::make_shared<TextField>();
  label->setName("tfScore");
  label->setText("3 / 30\n\"good\" \\");
  panel->addChild(label);
  dump = dumpTree(stage, &stage, 1);
  EXPECT_NE(dump.find("Text \"tfScore\""), std::string::npos) << dump;
  EXPECT_NE(dump.find(" text=\"3 / 30\\n\\\"good\\\" \\\\\"\n"), std::string::npos) << dump;
  // The first text in the dump must be the label's, though other objects are listed before it.
  EXPECT_EQ(dump.find(" text="), dump.find(" text=\"3 / 30")) << "only text fields show a text: " << dump;
  // Device pixels at half the design size read back in design units.
  std::string half = dumpTree(*btn, &stage, 0.5);
  // Positions and sizes are divided by the scale: 120 / 0.5 = 240 and 200 / 0.5 = 400.
  EXPECT_NE(half.find("x=240 y=160 w=400 h=200"), std::string::npos) << half;
}

TEST(TreeTools, FindsTheVisibleTextFieldShowingAText) {
  Stage stage(1920, 1080);
  auto hidden = named("card0");
  hidden->setVisible(false);
  auto shown = named("card1");
  auto field = [](const std::string& text) {
    auto t = std::make_shared<TextField>();
    t->setText(text);
    return t;
  };
  auto hiddenWord = field("morning");
  // Added before the exact match, so a search for part of a text would find this one first.
  auto otherWord = field("morning star");
  auto word = field("morning");
  hidden->addChild(hiddenWord);
  shown->addChild(otherWord);
  shown->addChild(word);
  stage.addChild(hidden);
  stage.addChild(shown);

  EXPECT_EQ(findByText(stage, "morning"), word.get());  // exact text, visible only
  EXPECT_EQ(findByText(stage, "morning star"), otherWord.get());
  EXPECT_EQ(findByText(stage, "night"), nullptr);
  word->setVisible(false);
  // Both "morning" fields are now out of sight, one by its own flag and one through its parent.
  EXPECT_EQ(findByText(stage, "morning"), nullptr);
}
