// The intro player: profile lookup and the survey query, the intro result stored once, the home by edition.
#include <filesystem>
#include <fstream>

#include "AG/cAlert.h"
#include "AG/cInterface.h"
#include "AG/wPlayer.h"
#include "DB/tMaster.h"
#include "PlayerTestSupport.h"
#include "player/SplayI.h"

using namespace playertest;
using moa::cAlert;
using moa::cGlobal;
using moa::cInterface;
using moa::tMaster;

namespace {

class IntroPlayerTest : public PlayerFixture {
 protected:
  // The first screen, loaded; the module's close with `result` (none: no param); the push settled.
  void firstStart(const char* result) {
    // The push and the module load must both be done before the close is sent, because
    // module("entry") is null until the factory has built the module.
    open("uiPlayI");
    load();
    // A null `result` sends the close with no param at all, which is a different input from the
    // empty string that the bad-result table sends.
    module("entry")->send(cInterface::_if_CLOSE_CONTENT, result ? HostEvent::makeParam(result) : nullptr);
    turns();
    loop.advance(600);
  }
  // The path includes the query string and can be read before the module has loaded; the
  // fresh-install test compares it between open() and load().
  std::string moduleUrl() { return player()->group()->swfMovie->path(); }
};

}  // namespace

TEST_F(IntroPlayerTest, FreshInstallAsksAndStoresTheResult) {
  struct Case {
    const char* result;
    unsigned edition;
    const char* home;
  };
  // Ages 07 and 08 sit on either side of the edition boundary, and 13 is the highest age these
  // tests see accepted. The third case carries text after the second '#', which must not disturb
  // the two fields before it.
  for (const Case& c :
       {Case{"07#02#", cGlobal::_INFANT, "uiHomeA"}, Case{"08#01#", cGlobal::_PRIMARY, "uiHomeB"},
        Case{"13#02#trailing", cGlobal::_PRIMARY, "uiHomeB"}}) {
    SCOPED_TRACE(c.result);
    cGlobal::reset();
    // All cases share one fixture, so the row stored by the previous case has to go. With it still
    // there the next start would find a profile and open with survey=1.
    for (const auto& row : tMaster::select()) tMaster::remove(row.code);
    arrivals.clear();
    open("uiPlayI");
    EXPECT_EQ(moduleUrl(), "modules/entry.mod?survey=0") << "the fixed record's path with the query";
    load();
    EXPECT_EQ(module("entry")->query().get("survey"), "0");
    EXPECT_EQ(module("entry")->starts, 1);
    module("entry")->send(cInterface::_if_CLOSE_CONTENT, HostEvent::makeParam(c.result));
    // One turn is enough to start the push but not to finish the fade, so inTransition() can be
    // seen as true; the advance after it completes the fade.
    loop.runTurn();
    EXPECT_TRUE(nav->inTransition()) << "the home cross-fades in";
    loop.advance(600);
    const std::string result = c.result;
    // The fields have fixed positions: in "07#02#" characters 0-1 give age "07" and characters 3-4
    // give area "02".
    EXPECT_EQ(cGlobal::age, result.substr(0, 2));
    EXPECT_EQ(cGlobal::area, result.substr(3, 2));
    EXPECT_EQ(cGlobal::entry, c.edition);
    auto rows = tMaster::select();
    // This has to be an ASSERT, since the lines below index rows[0], which must not happen on an
    // empty result.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].code, "0");
    EXPECT_EQ(rows[0].name, "박새롬");
    EXPECT_EQ(rows[0].age, result.substr(0, 2));
    EXPECT_EQ(rows[0].area, result.substr(3, 2));
    EXPECT_EQ(rows[0].version, 0);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].view, c.home);
    EXPECT_EQ(arrivals[0].data, nullptr);
  }
}

TEST_F(IntroPlayerTest, ABadResultStoresNothingAndGoesToTheCurrentHome) {
  struct Case {
    const char* result;
    unsigned editionBefore;
  };
  // Each rejected row breaks one part of the format: an age just outside the range (00, 14) or far
  // outside it (99), a one-digit field, an area that is not accepted (03), letters, or separators
  // that are absent or misplaced. The 99 row starts from the primary edition, to show that a bad
  // result leaves the current edition alone instead of falling back to the default.
  const Case cases[] = {{"00#01#", cGlobal::_INFANT},
                        {"14#01#", cGlobal::_INFANT},
                        {"7#01#", cGlobal::_INFANT},
                        {"07#03#", cGlobal::_INFANT},
                        {"07#1#", cGlobal::_INFANT},
                        {"", cGlobal::_INFANT},
                        {"ab#cd#", cGlobal::_INFANT},
                        {"0701", cGlobal::_INFANT},
                        {"07", cGlobal::_INFANT},
                        {"#07#01", cGlobal::_INFANT},
                        {"09#01#", cGlobal::_PRIMARY} /* valid, for contrast */,
                        {"99#02#", cGlobal::_PRIMARY}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    cGlobal::reset();
    // Set after reset(), which would otherwise put the default edition back.
    cGlobal::entry = c.editionBefore;
    for (const auto& row : tMaster::select()) tMaster::remove(row.code);
    arrivals.clear();
    firstStart(c.result);
    const bool valid = std::string(c.result) == "09#01#";
    EXPECT_EQ(tMaster::select().size(), valid ? 1u : 0u);
    if (!valid) {
      // These are the values reset() leaves behind. The one-digit "6" could not have come from a
      // result, whose age has two digits.
      EXPECT_EQ(cGlobal::age, "6");
      EXPECT_EQ(cGlobal::area, "03");
    }
    ASSERT_EQ(arrivals.size(), 1u);
    // The one valid row fits this formula too: age 09 selects the primary edition, and that row
    // already starts with it.
    EXPECT_EQ(arrivals[0].view, c.editionBefore == cGlobal::_PRIMARY ? "uiHomeB" : "uiHomeA");
  }
}

TEST_F(IntroPlayerTest, NoResultOnAFreshInstallStoresNothing) {
  firstStart(nullptr);
  EXPECT_TRUE(tMaster::select().empty());
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].view, "uiHomeA") << "the default edition";
}

TEST_F(IntroPlayerTest, ALaterStartUsesTheStoredProfileAndNeverInsertsAgain) {
  // The row is stored before the player opens, so the start finds a profile with age 11, which
  // belongs to the primary edition.
  ASSERT_TRUE(tMaster::insert(moa::eMaster("0", "박새롬", "11", "01", 0)));
  // The cast gives both list elements the type const char*; a bare nullptr beside a string literal
  // would not let the list type be deduced. "05#02#" differs from the stored row in age, area and
  // edition, so accepting it by mistake would show in the checks below.
  for (const char* result : {static_cast<const char*>(nullptr), "05#02#"}) {
    SCOPED_TRACE(result ? result : "no result");
    cGlobal::reset();
    arrivals.clear();
    open("uiPlayI");
    EXPECT_EQ(cGlobal::entry, cGlobal::_PRIMARY) << "the edition is known before the module loads";
    EXPECT_EQ(cGlobal::age, "11");
    EXPECT_EQ(cGlobal::area, "01");
    EXPECT_EQ(moduleUrl(), "modules/entry.mod?survey=1");
    load();
    EXPECT_EQ(module("entry")->query().get("survey"), "1");
    module("entry")->send(cInterface::_if_CLOSE_CONTENT, result ? HostEvent::makeParam(result) : nullptr);
    turns();
    loop.advance(600);
    auto rows = tMaster::select();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].age, "11");
    EXPECT_EQ(cGlobal::age, "11");
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].view, "uiHomeB");
  }
}

TEST_F(IntroPlayerTest, OnlyTheFirstCloseIsHandled) {
  open("uiPlayI");
  load();
  auto m = module("entry");
  // Both closes go out before any turn runs. The second would give age 10 and the primary home, so
  // age "03" with uiHomeA shows that the first one won.
  m->send(cInterface::_if_CLOSE_CONTENT, HostEvent::makeParam("03#01#"));
  m->send(cInterface::_if_CLOSE_CONTENT, HostEvent::makeParam("10#01#"));
  turns();
  loop.advance(600);
  EXPECT_EQ(tMaster::select().size(), 1u);
  EXPECT_EQ(cGlobal::age, "03");
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].view, "uiHomeA");
}

TEST_F(IntroPlayerTest, TheBackKeyOnTheFirstScreenAsksTheExitQuestionWhichShowsNothing) {
  std::vector<cAlert::Asked> asked;
  // The observer copies each question together with its callbacks, so the test can answer it later
  // without a dialog on screen.
  cAlert::observe([&](const cAlert::Asked& a) { asked.push_back(a); });
  open("uiPlayI");
  load();
  EXPECT_TRUE(backKey()) << "consumed";
  turns();
  EXPECT_TRUE(arrivals.empty());
  EXPECT_FALSE(module("entry")->unloaded);
  EXPECT_FALSE(shell.exitRequested()) << "the question is not shown, so nothing answers it";
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, "question");
  EXPECT_EQ(asked[0].message, "모아책숲을 종료하시겠습니까?");
  EXPECT_EQ(asked[0].title, "종료");
  EXPECT_FALSE(asked[0].no);
  // Confirming would end the application.
  ASSERT_TRUE(asked[0].yes);
  asked[0].yes();
  EXPECT_TRUE(shell.exitRequested());
  cAlert::observe(nullptr);
}

TEST_F(IntroPlayerTest, AnIntroThatFailsToLoadGoesHome) {
  std::filesystem::remove(root_ / "modules" / "entry.mod");
  // The primary edition is not the default, so arriving at uiHomeB shows that the fallback follows
  // the current edition.
  cGlobal::entry = cGlobal::_PRIMARY;
  open("uiPlayI");
  // Plain turns replace load() here, because load() reports a failure when no module content
  // appears.
  turns(6);
  loop.advance(600);
  EXPECT_TRUE(tMaster::select().empty());
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].view, "uiHomeB");
}

TEST_F(IntroPlayerTest, WithTheStoreDisabledTheLearnerStillReachesTheHome) {
  // The store is closed before its folder is replaced, so that the new data path is what the
  // player has to work with.
  moa::cDB::shutdown();
  // A file where the data folder should be: the database cannot be opened.
  std::filesystem::remove_all(root_ / "data");
  std::ofstream(root_ / "data") << "not a folder";
  moa::cDB::setDataDir((root_ / "data").string());
  firstStart("05#01#");
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].view, "uiHomeA");
  // The answer still reaches the globals, so this session has the right age although nothing could
  // be stored.
  EXPECT_EQ(cGlobal::age, "05");
}
