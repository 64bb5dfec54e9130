// Global state: defaults, the scale rule, the edition rule, the page flags and the common sound table.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "CoreTestSupport.h"
#include "platform/io/AssetFiles.h"
#include "platform/sound/Mixer.h"

namespace coretest {
namespace {

using moa::cGlobal;

// Checks the program's global state through its static members: starting values, the scale and
// edition rules, the page table and the shared sounds. Everything tested is static, so each case
// relies on CoreFixture, which resets the state both before and after a test. Cases that need only
// the globals use the GlobalState fixture, while CommonSounds also installs the built asset tree
// and skips when it is absent. The page cases walk the list kPages and compare it with the table,
// so a code added to the table has to be added there as well.
class GlobalState : public CoreFixture {};

// These values come from the reset() in the fixture's constructor alone; init() is not called
// here.
TEST_F(GlobalState, StartsFromTheDefaults) {
  EXPECT_EQ(cGlobal::_TITLE, "모아책숲");
  EXPECT_EQ(cGlobal::entry, cGlobal::_INFANT);
  EXPECT_EQ(cGlobal::name, "박새롬");
  EXPECT_EQ(cGlobal::age, "6");
  EXPECT_EQ(cGlobal::area, "03");
  EXPECT_EQ(cGlobal::effect, 1u);
  EXPECT_EQ(cGlobal::getRuleW(), 1920);
  EXPECT_EQ(cGlobal::getRuleH(), 1080);
  EXPECT_EQ(cGlobal::ruleDPI, 240);
  EXPECT_EQ(cGlobal::getScaleX(), 1);
  EXPECT_EQ(cGlobal::getScaleY(), 1);
  EXPECT_EQ(cGlobal::cross, 500);
  EXPECT_EQ(cGlobal::change, 0);
}

// One display with the factors expected for it, written as quotients over the 1920 x 1080 rule
// size: 1280 x 800 gives about 0.667 across and 0.741 down.
struct ScaleCase {
  double dpi, width, height, scaleX, scaleY;
};

TEST_F(GlobalState, ScaleRuleStretchesEachAxisUnlessTheDensityIsExactly240) {
  const ScaleCase cases[] = {
      {160, 1280, 800, 1280.0 / 1920, 800.0 / 1080},
      {213, 1280, 800, 1280.0 / 1920, 800.0 / 1080},  // squeezed unevenly, not letterboxed
      {320, 2560, 1600, 2560.0 / 1920, 1600.0 / 1080},
      {160, 1920, 1080, 1, 1},
      {240, 1280, 800, 1, 1},  // exactly 240: unscaled whatever the size
      {240, 3840, 2160, 1, 1},
      {239.5, 1280, 720, 1280.0 / 1920, 720.0 / 1080},  // no rounding towards 240
  };
  for (const ScaleCase& c : cases) {
    // Puts the factors back to 1, so that a 240 dpi case is judged from the starting state and not
    // from what the case before it left behind.
    cGlobal::reset();
    // The size has to go in first, because setScale computes the factors from the size held at
    // that moment.
    cGlobal::setSize(c.width, c.height);
    cGlobal::setScale(c.dpi);
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.width << " x " << c.height);
    EXPECT_EQ(cGlobal::modeW, c.width);
    EXPECT_EQ(cGlobal::modeH, c.height);
    EXPECT_EQ(cGlobal::modeDPI, c.dpi);
    EXPECT_DOUBLE_EQ(cGlobal::getScaleX(), c.scaleX);
    EXPECT_DOUBLE_EQ(cGlobal::getScaleY(), c.scaleY);
  }
}

// Factors computed again after the turn would be 800 / 1920 = 0.417 and 1280 / 1080 = 1.185; the
// expected ones still belong to the 1280 x 800 size.
TEST_F(GlobalState, ScaleFactorsAreNotComputedAgainWhenTheSizeChangesLater) {
  cGlobal::setSize(1280, 800);
  cGlobal::setScale(160);
  cGlobal::setSize(800, 1280);  // the display turned to portrait
  EXPECT_DOUBLE_EQ(cGlobal::getScaleX(), 1280.0 / 1920);
  EXPECT_DOUBLE_EQ(cGlobal::getScaleY(), 800.0 / 1080);
}

TEST_F(GlobalState, EditionRuleReadsDigitsOnly) {
  // The limit lies between 7 and 8 and leading zeros do not move it: "007" reads as 7 and is
  // infant, "08" is primary. Text that is not purely ASCII digits falls to primary even where its
  // number would be small, as with " 5" or "-1".
  const std::pair<const char*, unsigned> cases[] = {
      {"01", cGlobal::_INFANT},
      {"1", cGlobal::_INFANT},
      {"6", cGlobal::_INFANT},
      {"07", cGlobal::_INFANT},
      {"7", cGlobal::_INFANT},
      {"0", cGlobal::_INFANT},
      {"007", cGlobal::_INFANT},
      {"08", cGlobal::_PRIMARY},
      {"8", cGlobal::_PRIMARY},
      {"13", cGlobal::_PRIMARY},
      {"99", cGlobal::_PRIMARY},
      {"abc", cGlobal::_PRIMARY},
      {"", cGlobal::_PRIMARY},
      {"5a", cGlobal::_PRIMARY},
      {"-1", cGlobal::_PRIMARY},
      {" 5", cGlobal::_PRIMARY},
      {"5 ", cGlobal::_PRIMARY},
      {"+5", cGlobal::_PRIMARY},
      {"5.0", cGlobal::_PRIMARY},
      {"٥", cGlobal::_PRIMARY},                     // an Arabic-Indic five is not a digit here
      {"00000000000000000005", cGlobal::_PRIMARY},  // too long to be an age
  };
  for (const auto& [age, edition] : cases) {
    EXPECT_EQ(cGlobal::editionOf(age), edition) << "age \"" << age << "\"";
  }
}

struct Page {
  unsigned code;
  const char* name;
};
// One array in ascending order of code. The flag test below compares the addresses of its elements
// to tell which flags are already set, so the entries must stay in a single array.
constexpr Page kPages[] = {{1, "MA"},  {2, "MB"},  {3, "MC"},  {4, "MD"},  {5, "ME"},  {6, "MF"},
                           {11, "KA"}, {21, "LL"}, {22, "LR"}, {31, "LA"}, {32, "LB"}, {33, "LC"},
                           {34, "LD"}, {35, "LE"}, {36, "LF"}, {37, "LG"}, {38, "LH"}};

// clear() is called without init(), which shows that it fills the table by itself.
TEST_F(GlobalState, ClearMakesARecordWithAClearFlagForEachOfThe17CodesOnly) {
  cGlobal::clear();
  auto& page = cGlobal::table.page;
  EXPECT_EQ(page.count(), 17u);
  std::set<unsigned> codes;
  for (const Page& p : kPages) {
    codes.insert(p.code);
    moa::rPage r = page.get(p.code);
    EXPECT_EQ(r.code, p.code);
    EXPECT_EQ(r.name, p.name);
    EXPECT_FALSE(r.stat) << p.name;
    EXPECT_FALSE(page.usable(p.code)) << p.name;
  }
  // Also visits the gaps between the groups, such as 7 to 10 and 23 to 30: a code without a record
  // must be neither present nor usable.
  for (unsigned code = 0; code <= 40; ++code) {
    if (codes.count(code)) continue;
    EXPECT_FALSE(page.has(code)) << code;
    EXPECT_FALSE(page.usable(code)) << code;
  }
  EXPECT_EQ(cGlobal::_LE, 35u);
  EXPECT_EQ(cGlobal::_KA, 11u);
}

TEST_F(GlobalState, UsedSetsOneFlagAndClearResetsAllOfThemIncludingMEAndMF) {
  cGlobal::init();
  auto& page = cGlobal::table.page;
  for (const Page& p : kPages) {
    page.used(p.code, true);
    // The whole table is read again after each single change, 17 x 17 = 289 checks, so a used()
    // that touched another page's flag would show up at once.
    for (const Page& q : kPages) {
      // Flags set so far: every code up to and including p in list order.
      const bool expected = &q <= &p;
      EXPECT_EQ(page.usable(q.code), expected) << "after setting " << p.name << ", " << q.name;
    }
  }
  page.used(cGlobal::_KA, false);
  EXPECT_FALSE(page.usable(cGlobal::_KA));
  cGlobal::clear();
  for (const Page& p : kPages) EXPECT_FALSE(page.usable(p.code)) << p.name;
  // The count stays at 17 because a second clear() replaces the records instead of adding to them.
  EXPECT_EQ(page.count(), 17u);
  EXPECT_EQ(page.get(cGlobal::_LH).name, "LH") << "clear keeps the names";
}

// The rule is played through by the lambda show, which reads the flag before setting it; in the
// other order no visit would count as a first showing.
TEST_F(GlobalState, PageFlagRuleGivesOneFirstShowingPerHomeArrival) {
  cGlobal::init();
  auto& page = cGlobal::table.page;
  // A screen with a page code: first showing exactly when the flag was clear; it then sets it.
  auto show = [&page](unsigned code) {
    const bool first = !page.usable(code);
    if (first) page.used(code, true);
    return first;
  };
  EXPECT_TRUE(show(cGlobal::_KA));
  EXPECT_FALSE(show(cGlobal::_KA)) << "a second visit without going home is not a first showing";
  EXPECT_TRUE(show(cGlobal::_LA)) << "each page has its own flag";
  cGlobal::clear();  // a home arrival
  EXPECT_TRUE(show(cGlobal::_KA));
  EXPECT_TRUE(show(cGlobal::_LA));
}

TEST_F(GlobalState, PageTableReplacesRecordsWholeAndHandsOutCopies) {
  moa::tPage table;
  table.set(moa::rPage(cGlobal::_LB, "LB", true));
  moa::rPage copy = table.get(cGlobal::_LB);
  // Changes to the copy must not reach the table; its records change only through the table's own
  // set() and used().
  copy.used(false);
  copy.name = "XX";
  EXPECT_TRUE(table.usable(cGlobal::_LB)) << "get hands out a copy";
  EXPECT_EQ(table.get(cGlobal::_LB).name, "LB");
  table.set(moa::rPage(cGlobal::_LB, "LB", false));
  EXPECT_FALSE(table.usable(cGlobal::_LB));
  EXPECT_EQ(table.count(), 1u);
  table.used(7, true);  // no record of code 7: left alone
  EXPECT_FALSE(table.has(7));
  // A missing code gives a record whose code is 0, which is how a caller can tell it from a stored
  // one.
  EXPECT_EQ(table.get(7).code, 0u);

  moa::rPage r;
  r.set(moa::rPage(cGlobal::_MC, "MC", true));
  EXPECT_EQ(r.get().code, cGlobal::_MC);
  EXPECT_TRUE(r.usable());
  r.used(false);
  EXPECT_FALSE(r.usable());
}

TEST_F(GlobalState, RestoringTheMasterVolumeWaitsForTheForeground) {
  // Starts muted, so that a restore which takes effect is visible as 0 turning into 1. The restore
  // is called a second time after the return to the foreground, because the first call had no
  // effect.
  platform::Mixer::setMasterVolume(0);
  cGlobal::setForeground(false);
  cGlobal::restoreMasterVolume();
  EXPECT_EQ(platform::Mixer::masterVolume(), 0) << "released in the background: stays muted";
  cGlobal::setForeground(true);
  cGlobal::restoreMasterVolume();
  EXPECT_EQ(platform::Mixer::masterVolume(), 1);
}

// The packaged assets of this build, as the program reads them.
class CommonSounds : public CoreFixture {
 protected:
  // One known file stands for the whole tree. A skip here returns before the asset source is
  // installed, and the test body then does not run.
  void SetUp() override {
    const std::filesystem::path root = MOA_BINARY_DIR "/assets";
    if (!std::filesystem::exists(root / "shell" / "wavA_1.wav")) {
      GTEST_SKIP() << "the asset tree is not built (cmake --build ... --target assets)";
    }
    platform::AssetFiles::setCurrent(std::make_shared<platform::AssetFiles>(root));
  }
  // Runs after a skip too, and takes the shared asset source away so that later tests do not read
  // from this tree.
  void TearDown() override { platform::AssetFiles::setCurrent(nullptr); }
};

TEST_F(CommonSounds, LookupsGiveTheSameObjectsWithinTheFiveGroups) {
  auto& beep = cGlobal::beep;
  auto click = beep.getSound(1);
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(beep.getSound(1, "A"), click) << "\"A\" is the default group";
  EXPECT_EQ(beep.getSound(1), click) << "every button shares one click object";
  EXPECT_TRUE(click->ready());
  EXPECT_GT(click->length(), 0);

  // The number beside each group is its size, and valid numbers run from 1 to it: in "C", 1 to 6
  // give sounds while 0, -1 and 7 give null.
  const std::pair<const char*, int> groups[] = {{"A", 1}, {"B", 1}, {"C", 6}, {"D", 1}, {"E", 3}};
  for (const auto& [group, size] : groups) {
    EXPECT_EQ(beep.getSound(0, group), nullptr) << group;
    EXPECT_EQ(beep.getSound(-1, group), nullptr) << group;
    EXPECT_EQ(beep.getSound(size + 1, group), nullptr) << group;
    for (int n = 1; n <= size; ++n) {
      auto s = beep.getSound(n, group);
      ASSERT_NE(s, nullptr) << group << n;
      EXPECT_TRUE(s->ready()) << group << n;
      EXPECT_EQ(beep.getSound(n, group), s) << group << n;
    }
  }
  // Group names must match exactly, including case: "a" does not find "A", and "AB" is not cut
  // down to its first letter.
  for (const char* other : {"F", "a", "", "AB", "N"}) {
    EXPECT_EQ(beep.getSound(1, other), nullptr) << "group \"" << other << "\"";
  }
}

TEST_F(CommonSounds, CodesFiveAndSixAreTwoObjectsOfOneSound) {
  auto five = cGlobal::beep.getSound(5, "C");
  auto six = cGlobal::beep.getSound(6, "C");
  ASSERT_NE(five, nullptr);
  ASSERT_NE(six, nullptr);
  // Two objects with one url: a cache keyed by the url alone would merge them and break this.
  EXPECT_NE(five, six);
  EXPECT_EQ(five->url(), six->url());
  EXPECT_EQ(five->length(), six->length());
  EXPECT_NE(cGlobal::beep.getSound(4, "C")->url(), five->url());
}

// Uses the plain GlobalState fixture, so it runs even where the asset tree is not built.
TEST_F(GlobalState, AMissingSoundFileGivesASilentObjectAndALogLine) {
  TempDir empty;
  platform::AssetFiles::setCurrent(std::make_shared<platform::AssetFiles>(empty.path()));
  auto greeting = cGlobal::beep.getSound(1, "B");
  // The source is withdrawn before the first ASSERT, so a failure cannot leave it pointing at the
  // temporary folder, which is removed with this test.
  platform::AssetFiles::setCurrent(nullptr);
  ASSERT_NE(greeting, nullptr) << "callers get an object that plays nothing";
  EXPECT_FALSE(greeting->ready());
  EXPECT_EQ(greeting->play(), nullptr);
  EXPECT_TRUE(loggedContains("shell/wavB_1.mp3")) << logged;
}

}  // namespace
}  // namespace coretest
