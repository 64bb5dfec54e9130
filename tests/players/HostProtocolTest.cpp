// The module host shared by the five players: start order, listeners, bubbling, release, relay.
#include "AG/cInterface.h"
#include "AG/wPlayer.h"
#include "PlayerTestSupport.h"
#include "platform/sound/Mixer.h"

using namespace playertest;
using moa::cInterface;

namespace {

class HostProtocolTest : public PlayerFixture {
 protected:
  // Records what the loader group relays (events whose target is the group itself).
  void watchRelays() {
    // The listeners sit on the group of the player open now, so this has to be called again after
    // each open().
    moa::wPlayer* group = player()->group();
    for (const char* type : {cInterface::_if_CLOSE_CONTENT, cInterface::_if_LAUNCH_CONTENT}) {
      group->on(type, [this, group](Event& e) {
        // The module's own event bubbles through the group as well, but its target is the module
        // or a child of it. Without this test each close would be recorded twice.
        if (e.target() != group) return;
        relays.push_back(e.type());
        params.push_back(HostEvent::paramOf(e));
        relayedAsShellEvent.push_back(dynamic_cast<cInterface*>(&e) != nullptr);
      });
    }
  }
  // These three lists run in parallel: the same index in each describes the same relayed event, so
  // they are cleared together.
  std::vector<std::string> relays;
  std::vector<HostEvent::Param> params;
  std::vector<bool> relayedAsShellEvent;
};

// One player and its route: the view to open, the module it loads, the caller code put in the
// record, and the view that a close must lead to.
struct PlayerCase {
  const char* view;
  const char* stem;
  const char* from;
  const char* home;  // where its close goes
};
// Every player but the intro (which has its own tests), with a caller code that routes home.
const PlayerCase kPlayers[] = {
    {"uiPlayV", "video", "HB", "uiHomeB"},
    {"uiPlayW", "sign", "HA", "uiHomeA"},
    {"uiPlayE", "event", "HB", "uiHomeB"},
    {"uiPlayS", "STUDY/ensp", "HA", "uiHomeA"},
};

// "STUDY/ensp" becomes "modules/STUDY/ensp.mod". The stem alone is the key for looking the test
// module up again.
std::string pathOf(const std::string& stem) {
  return "modules/" + stem + ".mod";
}

}  // namespace

TEST_F(HostProtocolTest, StageIntoMainThenContentsStartThenListeners) {
  // The video player last: covering it would close it.
  for (const std::string stem : {"event", "STUDY/korn", "video"}) {
    SCOPED_TRACE(stem);
    arrivals.clear();
    // Starts as true so that the check below also fails if onStart never runs.
    bool listenedDuringStart = true;
    // Set before the view is opened, because the module is started during the load.
    TestModule::specs()[stem].onStart = [&](TestModule& m) {
      listenedDuringStart = m.hasEventListener(cInterface::_if_CLOSE_CONTENT);
      // Sent while contentsStart runs: nobody hears it yet.
      m.send(cInterface::_if_CLOSE_CONTENT);
    };
    const char* view = stem == "video" ? "uiPlayV" : stem == "event" ? "uiPlayE" : "uiPlayS";
    open(view, record("HA", pathOf(stem)));
    load();
    auto m = module(stem);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->starts, 1);
    EXPECT_TRUE(m->mainWasStageAtStart) << "main holds the stage before contentsStart runs";
    EXPECT_FALSE(listenedDuringStart);
    EXPECT_FALSE(m->unloaded) << "the close sent inside contentsStart was not heard";
    turns();
    EXPECT_TRUE(arrivals.empty());
    EXPECT_TRUE(m->hasEventListener(cInterface::_if_CLOSE_CONTENT)) << "heard once contentsStart returned";
    EXPECT_EQ(m->hasEventListener(cInterface::_if_LAUNCH_CONTENT), stem == "event")
        << "only the event player hears the launch";
  }
}

TEST_F(HostProtocolTest, RootWithoutMainIsNotStartedAndItsCloseIsHeard) {
  open("uiPlayW", record("HB", pathOf("sign") + "?type=B"));
  load();
  auto m = module("sign");
  ASSERT_TRUE(m);
  // This module has no main, so there is nothing to start, yet the host must still listen on its
  // root or the view could never close.
  EXPECT_EQ(m->starts, 0);
  EXPECT_EQ(m->main(), nullptr);
  m->send(cInterface::_if_CLOSE_CONTENT);
  // Checked before any turn has run: the release happens inside send, and only the move to the
  // next view needs turns.
  EXPECT_TRUE(m->unloaded);
  turns();
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].view, "uiHomeB");
}

TEST_F(HostProtocolTest, ACloseFromAChildBubblesToTheRootAndPushesOnce) {
  open("uiPlayS", record("HA", pathOf("STUDY/math") + "?name=x&sound=1"));
  load();
  watchRelays();
  auto m = module("STUDY/math");
  ASSERT_TRUE(m);
  // Holding the child here keeps it alive past the unload, so the module can send from it a second
  // time.
  auto menu = m->child();
  // Counts one level above the group. One close gives 2: the module's event passing through, and
  // the relay that the group sends itself.
  int pastGroup = 0;
  player()->group()->parent()->on(cInterface::_if_CLOSE_CONTENT, [&](Event&) { ++pastGroup; });
  m->send(cInterface::_if_CLOSE_CONTENT, nullptr, menu.get());
  EXPECT_TRUE(m->unloaded);
  EXPECT_EQ(relays, std::vector<std::string>{"_closeContent"});
  EXPECT_EQ(pastGroup, 2) << "the relay and the module's own event both bubble on past the group";
  // The module sends again; nothing listens any more.
  m->send(cInterface::_if_CLOSE_CONTENT, nullptr, menu.get());
  turns();
  // Lets enough time pass for a second push, had there been one, to show up in arrivals.
  loop.advance(600);
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].view, "uiHomeA");
  EXPECT_EQ(arrivals[0].data, nullptr);
  EXPECT_EQ(relays.size(), 1u);
}

TEST_F(HostProtocolTest, ReleaseStopsTheTimelineUnloadsThenRestoresVolumeAndSilence) {
  for (const PlayerCase& c : kPlayers) {
    SCOPED_TRACE(c.view);
    arrivals.clear();
    open(c.view, record(c.from, pathOf(c.stem)));
    load();
    auto m = module(c.stem);
    ASSERT_TRUE(m);
    m->playSound();
    // Neither silent nor full, so the test can tell the volume seen at the unload, 0.25, from the
    // restored 1.
    Mixer::setMasterVolume(0.25);
    ASSERT_EQ(Mixer::playingCount(), 1);
    ASSERT_TRUE(m->isPlaying());
    m->send(cInterface::_if_CLOSE_CONTENT);
    EXPECT_TRUE(m->unloaded);
    EXPECT_FALSE(m->playingAtUnload) << "the root timeline stops before the unload";
    EXPECT_DOUBLE_EQ(m->volumeAtUnload, 0.25) << "the volume comes back after the unload";
    EXPECT_DOUBLE_EQ(Mixer::masterVolume(), 1);
    // The sound started above is still playing when the close is sent, so the release itself has
    // to stop it.
    EXPECT_EQ(Mixer::playingCount(), 0);
    EXPECT_FALSE(m->hasEventListener(cInterface::_if_CLOSE_CONTENT)) << "detached from the root";
    EXPECT_EQ(player()->group()->swfMovie->content(), nullptr);
    turns();
    loop.advance(600);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].view, c.home);
  }
}

TEST_F(HostProtocolTest, InTheBackgroundTheReleaseLeavesTheMuteInPlace) {
  open("uiPlayS", record("HA", pathOf("STUDY/korn")));
  load();
  Mixer::setMasterVolume(0);
  // In the foreground a release sets the volume back to 1. In the background it must stay at 0, or
  // closing a module would make a muted program audible, but sounds are stopped all the same.
  moa::cGlobal::setForeground(false);
  module("STUDY/korn")->send(cInterface::_if_CLOSE_CONTENT);
  EXPECT_DOUBLE_EQ(Mixer::masterVolume(), 0);
  EXPECT_EQ(Mixer::playingCount(), 0);
}

TEST_F(HostProtocolTest, OnlyTheIntroHostPassesTheParamOn) {
  // relayed says whether the param travels with the relayed event, not whether there is a relay:
  // every row expects exactly one. The second intro row sends no param, so none may appear.
  struct Case {
    const char* view;
    const char* stem;
    bool withParam;
    bool relayed;
  };
  const Case cases[] = {
      {"uiPlayI", "entry", true, true},  {"uiPlayI", "entry", false, false},
      {"uiPlayV", "video", true, false}, {"uiPlayW", "sign", true, false},
      {"uiPlayE", "event", true, false}, {"uiPlayS", "STUDY/ensp", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.view) + (c.withParam ? " with param" : " without"));
    relays.clear();
    params.clear();
    relayedAsShellEvent.clear();
    // The intro is opened without a record, while the other players get one with a caller code and
    // a module path.
    open(c.view, std::string(c.view) == "uiPlayI" ? nullptr : record("HA", pathOf(c.stem)));
    load();
    watchRelays();
    module(c.stem)->send(cInterface::_if_CLOSE_CONTENT,
                         c.withParam ? HostEvent::makeParam("07#02#") : nullptr);
    ASSERT_EQ(relays.size(), 1u);
    EXPECT_TRUE(relayedAsShellEvent[0]) << "the controller hears the shell's own event";
    // Compares two booleans, so a param that is passed on by mistake fails just as a lost one
    // does.
    ASSERT_EQ(params[0] != nullptr, c.relayed);
    if (c.relayed) {
      EXPECT_EQ(params[0]->get("data").text(), "07#02#");
    }
    turns();
  }
}

// No module ever runs here, so no close event can come from one. The host has to take the same way
// home by itself, chosen by the caller code: KA leads to uiKeyA, HB to uiHomeB.
TEST_F(HostProtocolTest, AModuleThatFailsToLoadRoutesAsItsClose) {
  struct Case {
    const char* view;
    NavDataPtr data;
    const char* home;
  };
  const Case cases[] = {
      {"uiPlayV", record("KA", pathOf("missing") + "?url=x&type=1"), "uiKeyA"},
      {"uiPlayW", record("HB", pathOf("missing")), "uiHomeB"},
      {"uiPlayE", record("HA", pathOf("missing")), "uiHomeA"},
      {"uiPlayS", record("HB", ""), "uiHomeB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    arrivals.clear();
    open(c.view, c.data);
    // Changed before the turns in which the load fails, so a final volume of 1 shows that the
    // failure path restores it too.
    Mixer::setMasterVolume(0.5);
    turns(6);
    loop.advance(600);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].view, c.home);
    EXPECT_DOUBLE_EQ(Mixer::masterVolume(), 1);
  }
}

TEST_F(HostProtocolTest, AModuleThatFailsToStartRoutesAsItsClose) {
  for (const PlayerCase& c : kPlayers) {
    if (std::string(c.stem) == "sign") continue;  // it has no main and is not started
    SCOPED_TRACE(c.view);
    arrivals.clear();
    // The exception must not get past the host: it has to end the view as a close would, with no
    // sound left playing.
    TestModule::specs()[c.stem].onStart = [](TestModule&) { throw std::runtime_error("broken module"); };
    open(c.view, record(c.from, pathOf(c.stem) + (std::string(c.stem) == "video" ? "?url=x&type=1" : "")));
    turns(6);
    loop.advance(600);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].view, c.home);
    EXPECT_EQ(Mixer::playingCount(), 0);
    // The specs are shared between passes and looked up by stem, so the throwing start is taken
    // out again once its case is done.
    TestModule::specs()[c.stem].onStart = nullptr;
  }
}

TEST_F(HostProtocolTest, TheBusyMaskCoversTheViewUntilActivationOnly) {
  // The 500 ms fade leaves a stretch in which the view is on top but not yet active, which is when
  // the mask has to show.
  ASSERT_TRUE(nav->push("uiPlayS", record("HA", pathOf("STUDY/ensp")), 500));
  loop.runTurn();
  moa::Splay* p = player();
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->busyMask());
  EXPECT_TRUE(p->busyMask()->visible());
  auto* view = nav->topView();
  // The last child is drawn on top, so this index means that nothing in the view covers the mask.
  EXPECT_EQ(view->getChildIndex(p->busyMask()), view->numChildren() - 1) << "above the loader group";
  auto* rect = p->busyMask()->getChildByName("rectMask").get();
  ASSERT_TRUE(rect);
  EXPECT_DOUBLE_EQ(rect->width(), 1920);
  EXPECT_DOUBLE_EQ(rect->height(), 1080);
  auto spinner = p->busyMask()->getChildByName("ptrMask");
  ASSERT_TRUE(spinner);
  // The middle of the 1920 x 1080 stage.
  EXPECT_NEAR(spinner->x(), 960, 1e-9);
  EXPECT_NEAR(spinner->y(), 540, 1e-9);
  const double r0 = spinner->rotation();
  loop.advance(200);
  EXPECT_NE(spinner->rotation(), r0) << "it turns while the mask is shown";
  EXPECT_TRUE(module("STUDY/ensp")) << "the module loads under the mask";
  EXPECT_TRUE(p->busyMask()->visible());
  EXPECT_FALSE(p->isActive());
  // Together with the 200 ms above this makes 600 ms, past the end of the 500 ms fade.
  loop.advance(400);
  EXPECT_TRUE(p->isActive());
  EXPECT_FALSE(p->busyMask()->visible());
  const double r1 = spinner->rotation();
  loop.advance(200);
  // Compared exactly, since a stopped spinner keeps the very same value and even a tiny step would
  // mean it still turns.
  EXPECT_EQ(spinner->rotation(), r1) << "hidden for good: it stops turning";
  // A pause and resume after activation must not bring the mask back.
  p->pause();
  p->play();
  EXPECT_FALSE(p->busyMask()->visible());
}
