// The day pages' tiles and the static picture page with the return table it uses.
#include <map>

#include "AG/cPath.h"
#include "TodayFixture.h"

namespace moa::today {
namespace {

// Each row opens a day page as on a return, taps one tile and checks the data that reaches the
// target view. The rows together cover all tiles of the four pages: eight on page 1, six on each
// of the others.
TEST_F(TodayTest, EveryTileOfEveryDayPagePushesItsTargetWithCodePageAndItemData) {
  const std::string books = "/assets/books/";
  struct Case {
    const char* view;
    unsigned page;
    const char* tile;
    const char* target;
    const char* item;  // book name, or video path
  } cases[] = {
      {"uiMasterA", 1, "mnuA", "uiContentA", "MA_1"},
      {"uiMasterA", 1, "mnuB", "uiPageA", "MA_2"},
      {"uiMasterA", 1, "mnuC", "uiPlayV", "MTC/MTC_3.MP4"},
      {"uiMasterA", 1, "mnuD", "uiPlayV", "MTC/MTC_4.MP4"},
      {"uiMasterA", 1, "mnuE", "uiPageA", "MA_3"},
      {"uiMasterA", 1, "mnuF", "uiPlayV", "MTC/MTC_6.MP4"},
      {"uiMasterA", 1, "mnuG", "uiPageA", "MA_4"},
      {"uiMasterA", 1, "mnuH", "uiPageA", "MA_5"},
      {"uiMasterB", 2, "mnuA", "uiPageA", "MB_1"},
      {"uiMasterB", 2, "mnuB", "uiPlayV", "MTU/MTU_1.MP4"},
      {"uiMasterB", 2, "mnuC", "uiPlayV", "MTU/MTU_2.MP4"},
      {"uiMasterB", 2, "mnuD", "uiPlayV", "MTU/MTU_3.MP4"},
      {"uiMasterB", 2, "mnuE", "uiPlayV", "MTU/MTU_4.MP4"},
      {"uiMasterB", 2, "mnuF", "uiPlayV", "MTU/MTU_5.MP4"},
      {"uiMasterA", 3, "mnuA", "uiPlayV", "TMATH/TMATH_1.MP4"},
      {"uiMasterA", 3, "mnuB", "uiPageA", "MC_1"},
      {"uiMasterA", 3, "mnuC", "uiPageA", "MC_2"},
      {"uiMasterA", 3, "mnuD", "uiPlayV", "TMATH/TMATH_4.MP4"},
      {"uiMasterA", 3, "mnuE", "uiPlayV", "TMATH/TMATH_5.MP4"},
      {"uiMasterA", 3, "mnuF", "uiPlayV", "TMATH/TMATH_6.MP4"},
      {"uiMasterB", 4, "mnuA", "uiPlayV", "NU/NU_1.MP4"},
      {"uiMasterB", 4, "mnuB", "uiPlayV", "NU/NU_2.MP4"},
      {"uiMasterB", 4, "mnuC", "uiPageA", "MD_1"},
      {"uiMasterB", 4, "mnuD", "uiPageA", "MD_2"},
      {"uiMasterB", 4, "mnuE", "uiPlayV", "NU/NU_5.MP4"},
      {"uiMasterB", 4, "mnuF", "uiPlayV", "NU/NU_6.MP4"},
  };
  // Registered as a Destination so that the arrival and its data are recorded in
  // Destination::arrived, where the checks below read them.
  registry_.add<Destination>("uiContentA");
  // Indexed directly by page number. Pages start at 1, so entry 0 only fills the place.
  const char* codes[] = {"", "MA", "MB", "MC", "MD"};
  for (const auto& c : cases) {
    arrive(c.view, onReturn(c.page), 600);
    EXPECT_EQ(shown().tileCount(), c.page == 1 ? 8u : 6u);
    const cButtonF* t = tile(shown(), c.tile);
    ASSERT_NE(t, nullptr) << c.page << " " << c.tile;
    // The map is static and outlives a row. Without clearing it, an earlier arrival at the same
    // target, such as uiPlayV, would satisfy the count below.
    Destination::arrived.clear();
    tap(*t->get());
    // A single turn is enough for the push to arrive, and it leaves the transition still running,
    // which is checked below.
    loop_.runTurn();
    ASSERT_EQ(Destination::arrived.count(c.target), 1u) << c.page << " " << c.tile;
    EXPECT_TRUE(nav_->inTransition());
    const NavDataPtr& d = Destination::arrived[c.target];
    EXPECT_EQ(d->text("from"), codes[c.page]);
    EXPECT_EQ(d->number("page"), c.page);
    ASSERT_NE(d->record("arg"), nullptr);
    // A video tile sends one complete path and no name: mnuC of page 1 gives
    // cPath::video("MTC/MTC_3.MP4"). The other tiles send the books folder and the book name as
    // separate fields, for mnuB the name MA_2.
    if (std::string(c.target) == "uiPlayV") {
      EXPECT_EQ(d->record("arg")->text("url"), cPath::video(c.item)) << c.tile;
      EXPECT_FALSE(d->record("arg")->has("name"));
    } else {
      EXPECT_EQ(d->record("arg")->text("url"), books);
      EXPECT_EQ(d->record("arg")->text("name"), c.item);
    }
    // Lets the transition finish, so that the next row does not arrive in the middle of it.
    loop_.advance(600);
  }
}

// The highlight carries the name of the tile it marks, while its display object has a name of its
// own. On page 1 the widget is called mnuD and the object ptD, so a search among display objects
// by tile name finds the tile.
TEST_F(TodayTest, TheHighlightMarksItsTileFromEightUnitsUpAndLeftUnderTheTiles) {
  struct Case {
    unsigned page;
    const char* marked;
    const char* own;  // the display-object name, apart from the tile's
  } cases[] = {{1, "mnuD", "ptD"}, {2, "mnuB", "ptB"}, {3, "mnuC", "ptC"}, {4, "mnuB", "ptB"}};
  for (const auto& c : cases) {
    // Odd pages belong to uiMasterA and even ones to uiMasterB.
    arrive(c.page % 2 ? "uiMasterA" : "uiMasterB", onReturn(c.page), 600);
    Mbody& page = shown();
    const cImageF* pt = page.highlight();
    const cButtonF* t = tile(page, c.marked);
    EXPECT_EQ(pt->name(), c.marked);
    EXPECT_EQ(pt->get()->name(), c.own);
    EXPECT_EQ(t->get()->name(), c.marked);
    EXPECT_EQ(pt->key(), 0u);
    EXPECT_EQ(pt->get()->x(), t->get()->x() - 8);
    EXPECT_EQ(pt->get()->y(), t->get()->y() - 8);
    auto* slot = pt->get()->parent();
    // Children are drawn in index order, so the lower index puts the highlight beneath the tile.
    EXPECT_LT(slot->getChildIndex(pt->get().get()), slot->getChildIndex(t->get().get()));
    EXPECT_FALSE(pt->active()) << "never wired for clicks";
  }
}

TEST_F(TodayTest, EachSlotDrawsItsWidgetsInOrderUnderTheirOwnNames) {
  // Background, home button, highlight under the tiles, tiles in key order, edge images.
  const std::map<std::string, std::string> orders = {
      {"MA", "bg topA ptD mnuA mnuB mnuC mnuD mnuE mnuF mnuG mnuH tagA tagB"},
      {"MB", "bg topA ptB mnuA mnuB mnuC mnuD mnuE mnuF tagA tagB"},
      {"MC", "bg topA ptC mnuA mnuB mnuC mnuD mnuE mnuF tagA tagB"},
      {"MD", "bg topA ptB mnuA mnuB mnuC mnuD mnuE mnuF tagA tagB"},
  };
  // Two arrivals cover all four pages, because each ring fills its four slots with its two day
  // pages in turn: 1 brings MA and MC, 2 brings MB and MD.
  for (unsigned page : {1u, 2u}) {
    arrive(page == 1 ? "uiMasterA" : "uiMasterB", onReturn(page), 600);
    for (int k = 0; k < 4; ++k) {
      std::string names;
      auto& slot = *ring().slot(k);
      // Joining the names into one string lets a single comparison catch a missing, extra or
      // misplaced widget.
      for (int i = 0; i < slot.numChildren(); ++i) names += (i ? " " : "") + slot.getChildAt(i)->name();
      EXPECT_EQ(names, orders.at(ring().page(k)->code())) << ring().page(k)->code() << " in slot " << k;
    }
  }
}

TEST_F(TodayTest, APressOnAnEdgeImageStillDragsTheRing) {
  arrive("uiMasterB", onReturn(2), 600);
  // The left edge image sits at (30, 460), 40 x 160.
  drag(50, -500, 540);
  loop_.advance(600);
  // The press at (50, 540) lies inside the image. The 500 units to the left exceed the 384.2
  // needed for a turn, so the position goes from 0 to 1, provided the image does not keep the
  // press from the ring.
  EXPECT_EQ(ring().curPos(), 1);
}

class PictureTest : public TodayTest {
 protected:
  // Builds the same record that a book tile of a day page pushes: the caller's code, its page
  // number and the nested url and name.
  NavDataPtr fromDayPage(const char* from, unsigned page = 1, const char* name = "MA_1") {
    return NavData::make({{"from", from},
                          {"page", page},
                          {"arg", NavData::make({{"url", "/assets/books/"}, {"name", name}})}});
  }
};

// The caller's code alone selects the view to return to. Codes of day pages get their page number
// back, the other known codes get no data, and a code without a return leaves the picture page
// open.
TEST_F(PictureTest, TheCloseButtonAndTheBackKeyReturnByTheCallerCode) {
  // The day page views are registered as Destinations here, so a return is recorded together with
  // its data.
  for (const char* name : {"uiMasterA", "uiMasterB"}) registry_.add<Destination>(name);
  struct Case {
    const char* from;
    unsigned page;
    const char* view;  // nullptr: no return
    bool withPage;
  } cases[] = {
      {"MA", 1, "uiMasterA", true},   {"MC", 3, "uiMasterA", true},   {"ME", 5, "uiMasterA", true},
      {"MB", 2, "uiMasterB", true},   {"MD", 4, "uiMasterB", true},   {"MF", 6, "uiMasterB", true},
      {"HA", 0, "uiHomeA", false},    {"HB", 0, "uiHomeB", false},    {"KA", 0, "uiKeyA", false},
      {"LE", 0, "uiLibraryE", false}, {"LF", 0, "uiLibraryF", false}, {"LG", 0, "uiLibraryG", false},
      {"LH", 0, "uiLibraryH", false}, {"LA", 0, nullptr, false},      {"LD", 0, nullptr, false},
      {"ZZ", 0, nullptr, false},
  };
  // The whole table runs once for the button and once for the back key, since both must lead to
  // the same result.
  for (bool backKey : {false, true}) {
    for (const auto& c : cases) {
      arrive("uiContentA", fromDayPage(c.from, c.page), 600);
      Destination::arrived.clear();
      if (backKey) {
        input_.keyDown(kKeyBack);
      } else {
        tap(*picture().close()->get());
      }
      loop_.runTurn();
      if (!c.view) {
        EXPECT_TRUE(Destination::arrived.empty()) << c.from;
        EXPECT_EQ(nav_->activeViewName(), "uiContentA");
        // No transition was begun, so there is none to wait for.
        continue;
      }
      ASSERT_EQ(Destination::arrived.count(c.view), 1u) << c.from;
      EXPECT_TRUE(nav_->inTransition());
      const NavDataPtr& d = Destination::arrived[c.view];
      if (c.withPage) {
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->number("page"), c.page);
        // The page is the only field handed back. The caller's code and the book record must not
        // travel along.
        EXPECT_EQ(d->fields().size(), 1u);
      } else {
        EXPECT_EQ(d, nullptr) << c.from;
      }
      loop_.advance(600);
    }
  }
}

TEST_F(PictureTest, ThePictureIsTheSameWhateverTheBookAndSoundsStopOnArrival) {
  // A sound is set playing before the arrival, so that the check below can show that the new view
  // stopped it.
  auto channel = cGlobal::beep.getSound(1, "B")->play();
  arrive("uiContentA", fromDayPage("MA", 1, "MA_1"), 40);
  EXPECT_FALSE(channel->playing());
  auto* layer = static_cast<ScreenView*>(nav_->activeView())->layer();
  ASSERT_EQ(layer->numChildren(), 2u);  // the picture, the close button above it
  auto first = std::static_pointer_cast<Container>(layer->getChildAt(0));
  // The shared pointer keeps the first bitmap alive after the second arrival replaces its view.
  // The raw layer pointer is not used beyond that point.
  auto picture = std::static_pointer_cast<Bitmap>(first->getChildAt(0));
  arrive("uiContentA", fromDayPage("MA", 1, "LA_3"), 40);
  auto* layer2 = static_cast<ScreenView*>(nav_->activeView())->layer();
  auto picture2 = std::static_pointer_cast<Bitmap>(
      std::static_pointer_cast<Container>(layer2->getChildAt(0))->getChildAt(0));
  // The books MA_1 and LA_3 show the same bitmap data: the name in the record does not choose the
  // picture.
  EXPECT_EQ(picture->bitmapData(), picture2->bitmapData());
  EXPECT_EQ(picture->width(), 1920);
  EXPECT_EQ(layer2->getChildAt(0)->name(), "bg");
  EXPECT_EQ(layer2->getChildAt(1)->name(), "topA");
  EXPECT_GT(layer2->getChildAt(1)->x(), 1500) << "in the upper right corner";
}

// Goes through the real views both ways: day page, picture page and back, with no recorded
// destination in between.
TEST_F(PictureTest, FromDayPageOneTheReturnOpensThePrimaryRingOnItWithoutTheFadeAndSilent) {
  // Clears the page flags, so that the first arrival counts as a first showing and the guide
  // speaks.
  cGlobal::clear();
  arrive("uiMasterA", onReturn(1), 600);
  // Needed for the last check to mean anything: the guide does speak on the first showing, and
  // that showing sets the page's flag.
  ASSERT_TRUE(speaking(shown()));
  tap(*tile(shown(), "mnuA")->get());
  loop_.advance(600);
  ASSERT_EQ(nav_->activeViewName(), "uiContentA");
  input_.keyDown(kKeyBack);
  loop_.advance(600);
  ASSERT_EQ(nav_->activeViewName(), "uiMasterA");
  EXPECT_EQ(shown().code(), "MA");
  // The return data asks for no entry fade, so the ring is fully opaque by now. A fade from a home
  // would still be under way after 600 ms.
  EXPECT_EQ(ring().body()->alpha(), 1);
  // The flag set on the first showing is still there, so no guide sound is even created.
  EXPECT_EQ(shown().guide()->snd(), nullptr);
}

}  // namespace
}  // namespace moa::today
