/*
 * Checks the eight library shelves: what every cover and tag opens, how a shelf returns to its tab
 * page, which shelf speaks, and which pictures swallow a tap. Shelves A to D have an LbodyPanel as
 * their body and E to H an LbodyPage, so a test that covers both kinds shows the view by name and
 * does not ask for one body type. The page flags in cGlobal last from screen to screen, so the
 * tests that count sounds clear them before the screen is shown.
 */
#include "AG/cPath.h"
#include "LIBRARY/Lbody.h"
#include "LIBRARY/LbodyPage.h"
#include "LIBRARY/LbodyPanel.h"
#include "ScreenFixture.h"

using namespace moa;
using namespace moa::test;
using platform::NavData;

namespace {

class ShelfTest : public ScreenTest {
 protected:
  // Taps the cover named `name` (nth 0) or the tag button under it (nth 1), each reached by a name
  // that no other object on the screen bears: "mnuB" and "tagB".
  Move tappingNth(const std::string& name, int nth) {
    // Swaps the three-letter prefix and keeps the rest: "mnuB" becomes "tagB".
    const std::string own = nth == 0 ? name : "tag" + name.substr(3);
    // Proves the name unique before tapping() uses it, which would otherwise settle for the first
    // visible match.
    EXPECT_EQ(count(*nav_->activeView(), own), 1) << own;
    return tapping(own);
  }
  // Counts the object itself and everything below it. Unlike find(), it also counts hidden
  // objects, so a hidden twin is reported as well.
  static int count(platform::DisplayObject& at, const std::string& name) {
    int n = at.name() == name ? 1 : 0;
    if (auto* c = dynamic_cast<platform::Container*>(&at)) {
      for (int i = 0; i < c->numChildren(); ++i) n += count(*c->getChildAt(i), name);
    }
    return n;
  }
};

}  // namespace

TEST_F(ShelfTest, EveryCoverAndTagOfShelvesAToDOpensItsBook) {
  for (char shelf : std::string("ABCD")) {
    for (int item = 1; item <= 3; ++item) {
      for (int nth : {0, 1}) {
        const std::string name = std::string("mnu") + static_cast<char>('A' + item - 1);
        // Cover letter and book number run together: item 2 of shelf C is mnuB and opens LC_2.
        const std::string book = std::string("L") + shelf + "_" + std::to_string(item);
        SCOPED_TRACE(book + (nth ? " tag" : " cover"));
        // A new arrival for each tap, since the tap before has left the shelf.
        arrive<LbodyPanel>(std::string("uiLibrary") + shelf);
        Move m = tappingNth(name, nth);
        EXPECT_EQ(m.view, "uiPageA");
        EXPECT_FALSE(m.instant);
        ASSERT_TRUE(m.data);
        EXPECT_EQ(m.data->text("from"), std::string("L") + shelf);
        EXPECT_FALSE(m.data->has("page"));
        EXPECT_EQ(arg(m, "url"), "/assets/books/");
        EXPECT_EQ(arg(m, "name"), book);
      }
    }
  }
}

TEST_F(ShelfTest, EverySlotOfShelvesEToHOpensItsBookOrVideo) {
  struct Slot {
    char shelf;
    const char* name;
    const char* view;
    const char* target;  // the book, or the video path
  } slots[] = {
      {'E', "mnuA", "uiPlayV", "LL/LL_3.MP4"}, {'E', "mnuB", "uiPageA", "LE_1"},
      {'E', "mnuC", "uiPageA", "LE_2"},        {'E', "mnuD", "uiPageA", "LE_3"},
      {'E', "mnuE", "uiPageA", "LE_4"},        {'E', "mnuF", "uiPageA", "LE_5"},
      {'F', "mnuA", "uiPlayV", "LL/LL_2.MP4"}, {'F', "mnuB", "uiPageA", "LF_1"},
      {'F', "mnuC", "uiPageA", "LF_2"},        {'F', "mnuD", "uiPageA", "LF_3"},
      {'F', "mnuE", "uiPageA", "LF_4"},        {'F', "mnuF", "uiPageA", "LF_5"},
      {'G', "mnuA", "uiPlayV", "LL/LL_4.MP4"}, {'G', "mnuB", "uiPageA", "LG_1"},
      {'G', "mnuC", "uiPageA", "LG_2"},        {'G', "mnuD", "uiPageA", "LG_3"},
      {'G', "mnuE", "uiPageA", "LG_4"},        {'G', "mnuF", "uiPageA", "LG_5"},
      {'H', "mnuA", "uiPlayV", "LL/LL_5.MP4"}, {'H', "mnuB", "uiPageA", "LH_1"},
      {'H', "mnuC", "uiPageA", "LH_2"},        {'H', "mnuD", "uiPageA", "LH_3"},
      {'H', "mnuE", "uiPlayV", "LL/LL_7.MP4"}, {'H', "mnuF", "uiPlayV", "LL/LL_8.MP4"},
  };
  // The 24 slots are each opened by cover and by tag, 48 arrivals in all. The letter does not give
  // the book number here: on shelf E, mnuA is a video, so mnuB opens LE_1.
  for (const auto& s : slots) {
    for (int nth : {0, 1}) {
      SCOPED_TRACE(std::string(1, s.shelf) + " " + s.name + (nth ? " tag" : " cover"));
      arrive<LbodyPage>(std::string("uiLibrary") + s.shelf);
      Move m = tappingNth(s.name, nth);
      EXPECT_EQ(m.view, s.view);
      EXPECT_FALSE(m.instant);
      ASSERT_TRUE(m.data);
      EXPECT_EQ(m.data->text("from"), std::string("L") + s.shelf);
      EXPECT_FALSE(m.data->has("page"));
      // A video is given whole in url, while a book is given as the common folder in url and its
      // own code in name.
      if (std::string(s.view) == "uiPlayV") {
        EXPECT_EQ(arg(m, "url"), cPath::video(s.target));
        EXPECT_EQ(arg(m, "name"), "");
      } else {
        EXPECT_EQ(arg(m, "url"), "/assets/books/");
        EXPECT_EQ(arg(m, "name"), s.target);
      }
    }
  }
}

TEST_F(ShelfTest, CloseAndBackReturnAtOnceToTheShelfsTabPageWithoutItsGuides) {
  struct Case {
    char shelf;
    bool key;
    int tab;
  } cases[] = {{'A', false, 1}, {'B', true, 1}, {'C', false, 1}, {'D', true, 1},
               {'E', false, 2}, {'F', true, 2}, {'G', false, 2}, {'H', true, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.shelf) + (c.key ? " key" : " button"));
    cGlobal::clear();
    // The road: the library from a home, the shelf's tab page, the shelf.
    arrive<Lbody>("uiLibrary");
    // The library opens on tab page 2, so only shelves A to D need the switch first; their covers
    // are not visible before it.
    if (c.tab == 1) tapping("topB");
    tapping(std::string("mnu") + c.shelf);
    // Stops here if the shelf was not reached, as closing some other screen would make the checks
    // below meaningless.
    ASSERT_EQ(nav_->activeViewName(), std::string("uiLibrary") + c.shelf);
    // Entering a shelf stops the library's guide; shelf E speaks its own.
    EXPECT_EQ(platform::Mixer::playingCount(), c.shelf == 'E' ? 1 : 0);
    Move m = c.key ? backKey() : tapping("topA");
    EXPECT_EQ(m.view, "uiLibrary");
    EXPECT_TRUE(m.instant);
    ASSERT_TRUE(m.data);
    EXPECT_EQ(m.data->number("page"), c.tab);
    // after() has let the push end, so the active view is now the library and its body can be
    // asked for the tab it really shows, not just the page number sent.
    Lbody* lib = dynamic_cast<Lbody*>(dynamic_cast<ScreenView*>(nav_->activeView())->body());
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(lib->tab(), c.tab);
    // Both guides could speak by the sound setting, but the road here has set the flags: LR on the
    // library's arrival, and LL through topB where tab page 1 is the one returned to.
    EXPECT_EQ(platform::Mixer::playingCount(), 0) << "the library stays silent";
  }
}

TEST_F(ShelfTest, OnlyShelfESpeaksAndEveryShelfSetsItsFlagOnItsFirstShowing) {
  struct Case {
    char shelf;
    unsigned code;
    unsigned effect;
    bool flagBefore;
    bool speaks;
  } cases[] = {
      {'E', cGlobal::_LE, 1, false, true},  {'E', cGlobal::_LE, 1, true, false},
      {'E', cGlobal::_LE, 2, false, false}, {'F', cGlobal::_LF, 1, false, false},
      {'G', cGlobal::_LG, 1, false, false}, {'H', cGlobal::_LH, 1, false, false},
      {'A', cGlobal::_LA, 1, false, false}, {'B', cGlobal::_LB, 1, false, false},
      {'C', cGlobal::_LC, 1, false, false}, {'D', cGlobal::_LD, 2, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.shelf) + " effect " + std::to_string(c.effect) +
                 (c.flagBefore ? " again" : ""));
    // Clearing comes first, as it would wipe the flag that the case sets two lines below.
    cGlobal::clear();
    cGlobal::effect = c.effect;
    cGlobal::table.page.used(c.code, c.flagBefore);
    // Pushed by name because the cases mix both kinds of body, and arrive() throws when the body
    // is not of the type asked for.
    nav_->push(std::string("uiLibrary") + c.shelf, nullptr, 0);
    loop_.advance(40);
    EXPECT_EQ(platform::Mixer::playingCount(), c.speaks ? 1 : 0);
    EXPECT_TRUE(cGlobal::table.page.usable(c.code));
    // Only shelves E to H have this body; the cast would fail for A to D.
    if (c.shelf >= 'E') {
      auto& shelf = *dynamic_cast<LbodyPage*>(dynamic_cast<ScreenView*>(nav_->activeView())->body());
      // Shelf E has its guide object even in the cases where it stays silent; the other three have
      // none at all.
      EXPECT_EQ(shelf.guide() != nullptr, c.shelf == 'E');
    }
  }
  // Leaving shelf E while E3 plays stops it.
  cGlobal::clear();
  // The last case above left the sound off, and E3 would not speak.
  cGlobal::effect = 1;
  arrive<LbodyPage>("uiLibraryE");
  ASSERT_EQ(platform::Mixer::playingCount(), 1);
  tapping("mnuB");
  EXPECT_EQ(platform::Mixer::playingCount(), 0);
}

TEST_F(ShelfTest, PicturesOverAShelfTakeTheirTapsAndDoNothing) {
  // A badge over the upper left corner of a cover covers that corner; the rest of the cover opens.
  arrive<LbodyPanel>("uiLibraryC");
  // A tap on the middle of the badge must open nothing, although the cover lies beneath it.
  EXPECT_EQ(tapping("iconB").view, "");
  platform::Rect badge = bounds(*find("iconB"));
  // 20 past the badge's lower right corner the cover mnuB is free again and opens the second book
  // of shelf C.
  Move m = after([&] { tapAt(badge.right() + 20, badge.bottom() + 20); });
  EXPECT_EQ(m.view, "uiPageA");
  EXPECT_EQ(arg(m, "name"), "LC_2");
  // The dimmed tabs and back button only look like the library's.
  for (const char* dimmed : {"bgA", "bgB", "bgC"}) {
    SCOPED_TRACE(dimmed);
    // Arrives anew so that each picture is tried on an untouched shelf.
    arrive<LbodyPanel>("uiLibraryC");
    EXPECT_EQ(tapping(dimmed).view, "");
  }
  // A shelf's icon and titles take no tap either.
  arrive<LbodyPage>("uiLibraryH");
  EXPECT_EQ(tapping("iconB").view, "");
}

TEST_F(ShelfTest, ATagSoundsWhenPressedACoverWhenClicked) {
  // One shelf stands for each kind of body: A for LbodyPanel, F for LbodyPage. Neither speaks on
  // arrival, so every sound counted below comes from the control.
  for (char shelf : {'A', 'F'}) {
    for (int nth : {0, 1}) {
      SCOPED_TRACE(std::string(1, shelf) + (nth ? " tag" : " cover"));
      cGlobal::clear();
      cGlobal::table.page.used(cGlobal::_LF, true);
      show(std::string("uiLibrary") + shelf, nullptr, 40);
      auto* control = find(nth == 1 ? "tagB" : "mnuB");
      ASSERT_NE(control, nullptr);
      platform::Rect r = bounds(*control);
      input_.press(r.x + r.width / 2, r.y + r.height / 2);
      // While held, the tag already sounds and the cover does not.
      EXPECT_EQ(platform::Mixer::playingCount(), nth == 1 ? 1 : 0);
      input_.release(r.x + r.width / 2, r.y + r.height / 2);
      // After the release the count is 1 for both: the cover starts its sound now, and the tag
      // does not start a second.
      EXPECT_EQ(platform::Mixer::playingCount(), 1);
      // Lets the opening of the book or video end before the next round shows a shelf again.
      loop_.advance(600);
    }
  }
}
