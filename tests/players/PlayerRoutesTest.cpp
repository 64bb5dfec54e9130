// Each player's close route, back key and own steps (orientation, launch, deactivation).
#include "AG/cInterface.h"
#include "AG/wPlayer.h"
#include "PlayerTestSupport.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/Sound.h"
#include "player/ReturnTable.h"

using namespace playertest;
using moa::cInterface;

namespace {

class PlayerRoutesTest : public PlayerFixture {
 protected:
  // Lets queued pushes and their cross-fades run.
  void settle() {
    // The first turns start the queued pushes, the advance carries the clock past the cross-fade,
    // and the last turns run whatever the finished fade has left queued.
    turns();
    loop.advance(600);
    turns();
  }
};

const char* kVideo = "modules/video.mod?url=MC%2FMC_1.MP4&type=1";

}  // namespace

TEST_F(PlayerRoutesTest, VideoPlayerReturnsByItsTable) {
  struct Case {
    const char* from;
    Value page;
    const char* view;  // "" = nothing pushed
  };
  // Only the M codes carry a page, and each has a different number, so a page taken from the wrong
  // record would show. The codes with an empty view have no route for this player, although LA and
  // LD do have one for the reader in ReturnTableTest.
  const Case cases[] = {
      {"HA", Value(), "uiHomeA"},
      {"HB", Value(), "uiHomeB"},
      {"MA", 1, "uiMasterA"},
      {"MB", 2, "uiMasterB"},
      {"MC", 3, "uiMasterA"},
      {"MD", 4, "uiMasterB"},
      {"ME", 5, "uiMasterA"},
      {"MF", 6, "uiMasterB"},
      {"KA", Value(), "uiKeyA"},
      {"LE", Value(), "uiLibraryE"},
      {"LF", Value(), "uiLibraryF"},
      {"LG", Value(), "uiLibraryG"},
      {"LH", Value(), "uiLibraryH"},
      {"LA", Value(), ""},
      {"LD", Value(), ""},
      {"ZZ", Value(), ""},
      {"", Value(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    arrivals.clear();
    // A null page is left out of the record altogether by record(), so those cases test an absent
    // field and not a null one.
    open("uiPlayV", record(c.from, kVideo, c.page));
    load();
    module("video")->send(cInterface::_if_CLOSE_CONTENT);
    settle();
    if (std::string(c.view).empty()) {
      EXPECT_TRUE(arrivals.empty());
      EXPECT_EQ(nav->topView()->viewName(), "uiPlayV") << "the emptied player stays";
      continue;
    }
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].view, c.view);
    if (c.page.isNull()) {
      EXPECT_EQ(arrivals[0].data, nullptr);
    } else {
      ASSERT_TRUE(arrivals[0].data);
      EXPECT_EQ(arrivals[0].data->get("page"), c.page) << "the day page comes back";
      // The single field is the page; `from` and `arg` belong to the player and must not travel on
      // to the destination.
      EXPECT_EQ(arrivals[0].data->fields().size(), 1u);
    }
  }
}

TEST_F(PlayerRoutesTest, WebEventAndHubPlayersKnowOnlyTheHomes) {
  const std::pair<const char*, const char*> players[] = {{"uiPlayW", "modules/sign.mod?type=B"},
                                                         {"uiPlayE", "modules/event.mod"},
                                                         {"uiPlayS", "modules/STUDY/korn.mod"}};
  // MA and KA have routes in the video player's table, so their empty views here show that these
  // three players use a narrower column.
  const std::pair<const char*, const char*> codes[] = {
      {"HA", "uiHomeA"}, {"HB", "uiHomeB"}, {"MA", ""}, {"KA", ""}};
  for (const auto& [view, url] : players) {
    for (const auto& [from, home] : codes) {
      SCOPED_TRACE(std::string(view) + " " + from);
      arrivals.clear();
      // A page is passed in every case, the homes included, so the null data expected below proves
      // that it is dropped and not merely absent.
      open(view, record(from, url, 1));
      load();
      // Skips the 8 characters of "modules/" and stops before ".mod", which also cuts off any
      // query. For "modules/STUDY/korn.mod" the find gives 18, so 10 characters remain:
      // "STUDY/korn", the key the module is registered under.
      const std::string stem = std::string(url).substr(8, std::string(url).find(".mod") - 8);
      module(stem)->send(cInterface::_if_CLOSE_CONTENT);
      settle();
      if (std::string(home).empty()) {
        EXPECT_TRUE(arrivals.empty());
      } else {
        ASSERT_EQ(arrivals.size(), 1u);
        EXPECT_EQ(arrivals[0].view, home);
        EXPECT_EQ(arrivals[0].data, nullptr) << "a home always gets null data, so it greets";
      }
    }
  }
}

TEST(ReturnTableTest, EachReturnerKnowsItsColumn) {
  using moa::Returner;
  struct Case {
    Returner who;
    const char* from;
    const char* view;
  };
  // The same code can have a route for one returner and none for another: KA leads back from the
  // video player but not from HomePlayer. "ha" and "HAX" check that a code must match exactly, in
  // case and in length.
  const Case cases[] = {
      {Returner::Reader, "LA", "uiLibraryA"}, {Returner::Reader, "LD", "uiLibraryD"},
      {Returner::Reader, "MB", "uiMasterB"},  {Returner::PicturePage, "MA", "uiMasterA"},
      {Returner::PicturePage, "LB", ""},      {Returner::VideoPlayer, "LC", ""},
      {Returner::VideoPlayer, "LI", ""},      {Returner::VideoPlayer, "MG", ""},
      {Returner::HomePlayer, "KA", ""},       {Returner::HomePlayer, "HB", "uiHomeB"},
      {Returner::VideoPlayer, "ha", ""},      {Returner::Reader, "HAX", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    auto data = platform::NavData::make({{"from", c.from}, {"page", 2}});
    auto route = moa::returnRoute(c.who, data.get());
    // No route is mapped to the empty string so that both outcomes can be compared in one line.
    EXPECT_EQ(route ? route->view : "", c.view);
  }
  // A player opened without a record has no data, and the lookup must answer that with no route.
  EXPECT_FALSE(moa::returnRoute(Returner::VideoPlayer, nullptr));
}

TEST_F(PlayerRoutesTest, BackKeyBeforeTheModuleHasLoaded) {
  struct Case {
    const char* view;
    const char* url;
    const char* stem;
    bool leaves;
  };
  const Case cases[] = {
      {"uiPlayV", kVideo, "video", true},
      {"uiPlayW", "modules/sign.mod?type=B", "sign", true},
      {"uiPlayE", "modules/event.mod", "event", false},
      {"uiPlayS", "modules/STUDY/ensp.mod", "STUDY/ensp", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    arrivals.clear();
    TestModule::last().clear();
    // The module would accept the key, so a backKeys count of 0 later means that the player held
    // the key back, not that the module lacked a handler.
    TestModule::specs()[c.stem].backKey = true;
    open(c.view, record("HB", c.url));
    ASSERT_TRUE(player()->isActive());
    // open() runs a single turn, which makes the player active while its module is still pending.
    // These two ASSERTs pin that state; without it the case would test an already loaded module.
    ASSERT_FALSE(player()->group()->swfMovie->content());
    // The key counts as consumed in both outcomes, even where the player ignores it.
    EXPECT_TRUE(backKey());
    settle();
    if (c.leaves) {
      ASSERT_EQ(arrivals.size(), 1u);
      EXPECT_EQ(arrivals[0].view, "uiHomeB");
      // For the web-view player this also shows that the portrait turn made on opening was undone
      // before the home was built.
      EXPECT_EQ(arrivals[0].orientation, "landscape");
      // module() gives null when the factory has not run for this stem, as the map was cleared at
      // the start of the case.
      EXPECT_FALSE(module(c.stem)) << "the pending load was dropped";
    } else {
      EXPECT_TRUE(arrivals.empty()) << "ignored";
      ASSERT_TRUE(module(c.stem)) << "the load goes on";
      EXPECT_EQ(module(c.stem)->backKeys, 0);
      // settle() has given the load time to finish, so the same key press now gets through to the
      // module.
      backKey();
      EXPECT_EQ(module(c.stem)->backKeys, 1) << "once loaded, the key reaches the module";
    }
  }
}

TEST_F(PlayerRoutesTest, BackKeyOnALoadedModule) {
  // The video and web-view players close the module themselves and never call its backKey.
  for (const auto& [view, url, stem, home] :
       {std::tuple{"uiPlayV", kVideo, "video", "uiKeyA"},
        std::tuple{"uiPlayW", "modules/sign.mod?type=A", "sign", "uiHomeA"}}) {
    SCOPED_TRACE(view);
    arrivals.clear();
    TestModule::specs()[stem].backKey = true;
    // The return code is derived from the expected home, so the tuple does not need a fifth field:
    // uiKeyA gives KA, uiHomeA gives HA.
    open(view, record(std::string(home) == "uiKeyA" ? "KA" : "HA", url));
    load();
    // This shared pointer keeps the module alive after the player lets go of it, so its flags can
    // still be read; the map of last modules holds only weak pointers.
    auto m = module(stem);
    m->playSound();
    EXPECT_TRUE(backKey());
    EXPECT_TRUE(backKey()) << "a second press finds the player inactive";
    EXPECT_TRUE(m->unloaded);
    EXPECT_EQ(m->backKeys, 0);
    EXPECT_EQ(Mixer::playingCount(), 0);
    EXPECT_FALSE(player()->isActive());
    // None of these calls may add a second route or fail once the player has been released; the
    // arrival count below would show an extra push.
    player()->stop();
    player()->pause();
    player()->back();
    settle();
    ASSERT_EQ(arrivals.size(), 1u) << "one route for two presses";
    EXPECT_EQ(arrivals[0].view, home);
  }
}

TEST_F(PlayerRoutesTest, EventPageAndHubTakeTheBackKeyThemselves) {
  TestModule::specs()["event"].backKey = true;
  // The module answers the key by sending its own close, so the player is released while the
  // module's backKey is still running.
  TestModule::specs()["event"].onBack = [](TestModule& m) { m.send(cInterface::_if_CLOSE_CONTENT); };
  open("uiPlayE", record("HA", "modules/event.mod"));
  load();
  backKey();
  EXPECT_EQ(module("event")->backKeys, 1);
  EXPECT_TRUE(module("event")->unloaded);
  settle();
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].view, "uiHomeA");

  // A hub away from its menu goes back to the menu and stays; at the menu it closes.
  arrivals.clear();
  bool atMenu = false;
  TestModule::specs()["STUDY/math"].backKey = true;
  TestModule::specs()["STUDY/math"].onBack = [&atMenu](TestModule& m) {
    // The first press finds atMenu false, sends nothing and sets it; the second press finds it
    // true and sends the close. The event starts at a nested container, so it has to bubble up to
    // the root to be heard.
    if (atMenu) m.send(cInterface::_if_CLOSE_CONTENT, nullptr, m.child().get());
    atMenu = true;
  };
  open("uiPlayS", record("HB", "modules/STUDY/math.mod?name=x&sound=2"));
  load();
  backKey();
  settle();
  EXPECT_TRUE(arrivals.empty());
  // The hub must still be loaded after the first press, because the second press goes to the same
  // module.
  EXPECT_FALSE(module("STUDY/math")->unloaded);
  backKey();
  EXPECT_EQ(module("STUDY/math")->backKeys, 2);
  settle();
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].view, "uiHomeB");

  // A root without backKey is not called, and nothing happens.
  arrivals.clear();
  TestModule::specs()["STUDY/ensp"].backKey = false;
  open("uiPlayS", record("HA", "modules/STUDY/ensp.mod"));
  load();
  backKey();
  settle();
  EXPECT_EQ(module("STUDY/ensp")->backKeys, 0);
  EXPECT_TRUE(arrivals.empty());
}

TEST_F(PlayerRoutesTest, WebViewPlayerTurnsToPortraitWhileShown) {
  // Drops requests made earlier, so that the first orientation request in the list is the one this
  // player makes.
  shell.clearRequests();
  open("uiPlayW", record("HB", "modules/sign.mod?type=B"));
  EXPECT_EQ(shell.orientation(), "portrait");
  load();
  auto m = module("sign");
  EXPECT_EQ(m->orientationAtBuild, "portrait") << "the web view lays itself out on a portrait stage";
  m->send(cInterface::_if_CLOSE_CONTENT);
  // Checked before any turn runs: the turn back to landscape happens within the close itself, not
  // later with the push.
  EXPECT_EQ(shell.orientation(), "landscape");
  settle();
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].orientation, "landscape") << "landscape before the home is built";
  const std::vector<std::string> expected = {"orientation portrait", "orientation landscape"};
  std::vector<std::string> turnsAsked;
  for (const std::string& r : shell.requests()) {
    // rfind with position 0 matches only at the start of the string, so other kinds of shell
    // request are filtered out.
    if (r.rfind("orientation", 0) == 0) turnsAsked.push_back(r);
  }
  // The view's removal clears once more: landscape again, which changes nothing.
  ASSERT_GE(turnsAsked.size(), 2u);
  EXPECT_EQ(turnsAsked[0], expected[0]);
  for (std::size_t i = 1; i < turnsAsked.size(); ++i) EXPECT_EQ(turnsAsked[i], expected[1]);
}

TEST_F(PlayerRoutesTest, EventPageLaunchOpensTheSignUpPageForTheSameHome) {
  // Age and area differ from the defaults 6 and 03, so the sign-up URL shows that it is built from
  // the current profile.
  moa::cGlobal::age = "05";
  moa::cGlobal::area = "01";
  open("uiPlayE", record("HB", "modules/event.mod"));
  load();
  auto event = module("event");
  event->playSound();
  // A lowered volume makes the release visible: the player has to bring the master volume back to
  // 1.
  Mixer::setMasterVolume(0.4);
  event->send(cInterface::_if_LAUNCH_CONTENT);
  EXPECT_TRUE(event->unloaded);
  EXPECT_DOUBLE_EQ(Mixer::masterVolume(), 1);
  EXPECT_EQ(Mixer::playingCount(), 0);
  EXPECT_FALSE(event->hasEventListener(cInterface::_if_LAUNCH_CONTENT));
  EXPECT_FALSE(event->hasEventListener(cInterface::_if_CLOSE_CONTENT));
  event->send(cInterface::_if_CLOSE_CONTENT);  // late: nobody hears it
  settle();
  ASSERT_EQ(nav->topView()->viewName(), "uiPlayW");
  EXPECT_TRUE(arrivals.empty()) << "one push: the web-view player";
  const NavDataPtr& data = nav->topView()->data();
  ASSERT_TRUE(data);
  // The launch hands on the event page's own return code, which is what lets the sign-up page find
  // its way back to uiHomeB at the end.
  EXPECT_EQ(data->text("from"), "HB");
  EXPECT_EQ(data->record("arg")->text("url"),
            "modules/sign.mod?name=%EB%B0%95%EC%83%88%EB%A1%AC&age=05&area=01&type=A");
  load();
  auto sign = module("sign");
  ASSERT_TRUE(sign);
  EXPECT_EQ(sign->query().get("name"), "박새롬");
  EXPECT_EQ(sign->query().get("type"), "A");
  sign->send(cInterface::_if_CLOSE_CONTENT);
  settle();
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].view, "uiHomeB") << "back to the home that opened the event page";
}

TEST_F(PlayerRoutesTest, CoveringTheVideoPlayerClosesTheVideoAndReturns) {
  open("uiPlayV", record("MC", kVideo, 3));
  load();
  auto m = module("video");
  // A duration of 0 covers the player without a fade, so its deactivation is reached within the
  // turns that follow.
  ASSERT_TRUE(nav->push("uiHomeA", nullptr, 0));
  turns();
  EXPECT_TRUE(m->unloaded);
  settle();
  // The first arrival is the view that covered the player. The second is the player's own route,
  // queued by the close that its deactivation caused.
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(arrivals[0].view, "uiHomeA");
  EXPECT_EQ(arrivals[1].view, "uiMasterA");
  EXPECT_EQ(arrivals[1].data->get("page"), Value(3));
}

TEST_F(PlayerRoutesTest, CoveredPlayersOtherThanVideoOnlyPause) {
  open("uiPlayS", record("HA", "modules/STUDY/korn.mod"));
  load();
  auto m = module("STUDY/korn");
  // Taken before the push, because player() looks at the top view and would not find this one once
  // it is covered.
  moa::Splay* p = player();
  // The 500 fade keeps the transition open after one turn, which is the state under test: the new
  // view is on top but not yet active.
  ASSERT_TRUE(nav->push("uiKeyA", nullptr, 500));
  loop.runTurn();
  EXPECT_NE(nav->activeView(), nav->topView());
  EXPECT_TRUE(p->isActive()) << "active until cleared";
  // Covering the video player unloads its module, so this is the check that tells the two
  // behaviours apart.
  EXPECT_FALSE(m->unloaded) << "paused, not released";
  settle();
  ASSERT_EQ(arrivals.size(), 1u) << "no route of its own";
  EXPECT_EQ(arrivals[0].view, "uiKeyA");
}

TEST_F(PlayerRoutesTest, OpeningAPlayerStopsWhatTheCallerWasPlaying) {
  const std::pair<const char*, const char*> players[] = {{"uiPlayI", ""},
                                                         {"uiPlayV", kVideo},
                                                         {"uiPlayW", "modules/sign.mod?type=B"},
                                                         {"uiPlayE", "modules/event.mod"},
                                                         {"uiPlayS", "modules/STUDY/korn.mod"}};
  for (const auto& [view, url] : players) {
    SCOPED_TRACE(view);
    auto sound = std::make_shared<Sound>(SoundData::tone(60000));
    sound->play();
    ASSERT_EQ(Mixer::playingCount(), 1);
    // The intro player is opened with null data, as it works out its own module path; the other
    // players need a record with a url.
    open(view, std::string(url).empty() ? nullptr : record("HA", url));
    ASSERT_EQ(nav->topView()->viewName(), view);
    EXPECT_EQ(Mixer::playingCount(), 0) << "stopped as the player is set up";
    // Leave through the module's close before the next case.
    load();
    // The loop tries every stem, so it needs no mapping from view to module. Only the current
    // player's module can be found, because the map is cleared after each case.
    for (const std::string stem : {"entry", "video", "sign", "event", "STUDY/korn"}) {
      if (auto m = module(stem); m && !m->unloaded) m->send(cInterface::_if_CLOSE_CONTENT);
    }
    settle();
    TestModule::last().clear();
  }
}

TEST_F(PlayerRoutesTest, VideoBackKeyRoutesAsTheModulesOwnExit) {
  for (const bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "module's exit");
    arrivals.clear();
    open("uiPlayV", record("MC", kVideo, 3));
    load();
    auto m = module("video");
    m->playSound();
    // 0.3 differs from the expected 1, so the volume check below fails if either way out skips the
    // reset.
    Mixer::setMasterVolume(0.3);
    // Both ways out share all the checks below, so any difference in release, route or page fails
    // under the name of the branch that caused it.
    if (byBackKey) {
      EXPECT_TRUE(backKey());
    } else {
      m->send(cInterface::_if_CLOSE_CONTENT);
    }
    EXPECT_TRUE(m->unloaded);
    EXPECT_DOUBLE_EQ(Mixer::masterVolume(), 1);
    EXPECT_EQ(Mixer::playingCount(), 0);
    settle();
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].view, "uiMasterA");
    ASSERT_TRUE(arrivals[0].data);
    EXPECT_EQ(arrivals[0].data->get("page"), Value(3));
    EXPECT_EQ(arrivals[0].data->fields().size(), 1u);
  }
}
