#include "LIBRARY/Lbody.h"
#include "ScreenFixture.h"

using namespace moa;
using namespace moa::test;
using platform::NavData;

namespace {

class LibraryTest : public ScreenTest {
 protected:
  static bool playing(const cSoundB* s) { return s && s->snd() && s->snd()->playing(); }
  std::string visibleOf(std::initializer_list<const char*> names) {
    std::string out;
    for (const char* n : names) {
      if (find(n)) out += std::string(out.empty() ? "" : " ") + n;
    }
    return out;
  }
};

}  // namespace

TEST_F(LibraryTest, ArrivalShowsTheTabOfItsDataAndSpeaksByThePageFlags) {
  struct Case {
    const char* what;
    platform::NavDataPtr data;
    bool flagLL, flagLR;  // set before the arrival
    unsigned effect;
    int tab;
    bool e1, e2;  // playing after the arrival
  } cases[] = {
      {"from a home", nullptr, false, false, 1, 2, false, true},
      {"from a home, sound off", nullptr, false, false, 2, 2, false, false},
      {"back from shelf E", NavData::make({{"page", 2}}), false, true, 1, 2, false, false},
      {"back from shelf A", NavData::make({{"page", 1}}), true, true, 1, 1, false, false},
      // Not reached by the system, but by the rule: tab page 1 shown first after a home speaks E1,
      // and the first display E2 (the later one cuts nothing, both start).
      {"tab 1 with both flags clear", NavData::make({{"page", 1}}), false, false, 1, 1, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cGlobal::clear();
    cGlobal::table.page.used(cGlobal::_LL, c.flagLL);
    cGlobal::table.page.used(cGlobal::_LR, c.flagLR);
    cGlobal::effect = c.effect;
    Lbody& lib = arrive<Lbody>("uiLibrary", c.data);
    EXPECT_EQ(lib.tab(), c.tab);
    EXPECT_EQ(playing(lib.guideA()), c.e1);
    EXPECT_EQ(playing(lib.guideB()), c.e2);
    // Whatever was played, the first display sets LR, and a showing of tab page 1 sets LL.
    EXPECT_TRUE(cGlobal::table.page.usable(cGlobal::_LR));
    EXPECT_EQ(cGlobal::table.page.usable(cGlobal::_LL), c.flagLL || c.tab == 1);
  }
}

TEST_F(LibraryTest, TabsSwitchInsideTheScreenAndSilenceTheGuide) {
  Lbody& lib = arrive<Lbody>("uiLibrary");
  ASSERT_TRUE(playing(lib.guideB()));
  const auto widgets = {"bgA", "bgB", "topA", "tagA", "tagB", "topB", "topC", "mnuA", "mnuD", "mnuE", "mnuH"};
  EXPECT_EQ(visibleOf(widgets), "bgB tagA topB topC mnuE mnuH");

  struct Step {
    const char* tap;
    int tab;
    bool e1;
    const char* visible;
  } steps[] = {
      {"topB", 1, true, "bgA topA tagB topC mnuA mnuD"},   // first showing of tab page 1: E1, E2 cut
      {"topA", 2, false, "bgB tagA topB topC mnuE mnuH"},  // back to tab page 2: E1 cut, nothing played
      {"topB", 1, false, "bgA topA tagB topC mnuA mnuD"},  // tab page 1 again: silent
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.tap);
    Move m = tapping(s.tap);
    EXPECT_EQ(m.view, "") << "a tab switch is no push";
    EXPECT_EQ(lib.tab(), s.tab);
    EXPECT_EQ(playing(lib.guideA()), s.e1);
    EXPECT_FALSE(playing(lib.guideB()));
    EXPECT_EQ(visibleOf(widgets), s.visible);
  }
}

TEST_F(LibraryTest, TheSelectedTabTakesNoTap) {
  // A tab switch, even to the tab shown, cuts the guides: the guide going on shows that no tab answered.
  Lbody& lib = arrive<Lbody>("uiLibrary");
  ASSERT_TRUE(playing(lib.guideB()));
  // tagA stands where topA stands on the other tab page.
  platform::Rect r = bounds(*find("tagA"));
  after([&] { tapAt(r.x + r.width / 2, r.y + r.height / 2); });
  EXPECT_EQ(lib.tab(), 2);
  EXPECT_TRUE(playing(lib.guideB()));
  tapping("topB");
  ASSERT_TRUE(playing(lib.guideA()));
  r = bounds(*find("tagB"));
  after([&] { tapAt(r.x + r.width / 2, r.y + r.height / 2); });
  EXPECT_EQ(lib.tab(), 1);
  EXPECT_TRUE(playing(lib.guideA()));
}

TEST_F(LibraryTest, ShelfButtonsOpenTheirShelvesAtOnce) {
  const char* shelves = "ABCDEFGH";
  for (int i = 0; i < 8; ++i) {
    const std::string name = std::string("mnu") + shelves[i];
    SCOPED_TRACE(name);
    arrive<Lbody>("uiLibrary", NavData::make({{"page", i < 4 ? 1 : 2}}));
    Move m = tapping(name);
    EXPECT_EQ(m.view, std::string("uiLibrary") + shelves[i]);
    EXPECT_EQ(m.data, nullptr);
    EXPECT_TRUE(m.instant);
    EXPECT_EQ(nav_->activeViewName(), m.view) << "the shelf is built";
  }
}

TEST_F(LibraryTest, BackGoesToTheHomeOfTheEdition) {
  struct Case {
    unsigned entry;
    bool key;  // the device back key, else the back button
    const char* home;
  } cases[] = {
      {cGlobal::_INFANT, true, "uiHomeA"},
      {cGlobal::_INFANT, false, "uiHomeA"},
      {cGlobal::_PRIMARY, true, "uiHomeB"},
      {cGlobal::_PRIMARY, false, "uiHomeB"},
      {7, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.entry) + (c.key ? " key" : " button"));
    cGlobal::entry = c.entry;
    arrive<Lbody>("uiLibrary");
    Move m = c.key ? backKey() : tapping("topC");
    EXPECT_EQ(m.view, c.home);
    EXPECT_EQ(m.data, nullptr);
    if (!m.view.empty()) {
      EXPECT_FALSE(m.instant);
    }
  }
}

TEST_F(LibraryTest, GuidesSpeakOnceAfterEachHomeArrival) {
  moa::registerViews(registry_);  // the real homes this time
  struct Step {
    const char* act;   // a widget to tap, or "back"
    const char* view;  // where it leads
    int playing;       // sounds playing once there (the home's greeting counts)
  } steps[] = {
      {"mnuB", "uiLibrary", 1},   // E2 on the first display, tab page 2
      {"mnuE", "uiLibraryE", 1},  // E3 on shelf E
      {"back", "uiLibrary", 0},   // tab page 2 again: E2 is not replayed
      {"topB", "uiLibrary", 1},   // the first showing of tab page 1: E1
      {"mnuA", "uiLibraryA", 0},  // shelves A to D never speak
      {"topA", "uiLibrary", 0},   // tab page 1 again: silent
      {"topC", "uiHomeA", 1},     // the home greets and clears the flags
      {"mnuB", "uiLibrary", 1},   // so E2 speaks again
      {"mnuE", "uiLibraryE", 1},  // and E3
  };
  nav_->push("uiHomeA", nullptr, 0);
  loop_.advance(40);
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.act) + " -> " + s.view);
    if (std::string(s.act) == "back") {
      backKey();
    } else {
      tapping(s.act);
    }
    EXPECT_EQ(nav_->activeViewName(), s.view);
    EXPECT_EQ(platform::Mixer::playingCount(), s.playing);
  }
}
