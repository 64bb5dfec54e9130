// The study hubs: index tables, firstStart, the order in which a child is started, the back key, pending
// loads, and that a replaced or stripped child is unloaded whole.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "ContentTestSupport.h"
#include "content/Modules.h"
#include "content/hubs/StudyHub.h"
#include "content/lib/DorvanEvent.h"
#include "content/lib/HubContract.h"
#include "content/menus/StripMenu.h"
#include "content/menus/VEMA_00.h"
#include "platform/display/Shape.h"
#include "platform/io/AssetFiles.h"
#include "platform/loader/ContentLoader.h"
#include "platform/loader/HostEvent.h"
#include "platform/loader/ModuleRegistry.h"
#include "platform/log/Log.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundData.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Timer.h"
#include "platform/tween/Tween.h"

namespace contenttest {
namespace {

using moa::content::Hub;
using moa::content::HubChild;
using moa::hubs::HubTable;
using moa::hubs::StudyHub;

// Reads the tables directly, without assets or a stage. Module names do not follow the keys:
// English key 7 gives EN/EN_C_05, while key 5 gives the video EN_C_05.mp4. Keys are matched as
// text, so "05" is not "5" and, like "" and "13", falls to the video module with an empty video
// path.
TEST(HubTableTest, EveryIndexKeyMapsToItsChildAndVideo) {
  struct Case {
    const HubTable& table;
    const char* key;
    const char* path;
    const char* video;
  };
  const HubTable& en = HubTable::english();
  const HubTable& ko = HubTable::korean();
  const HubTable& ma = HubTable::arithmetic();
  const Case cases[] = {
      {en, "0", "EN/EN_C_00", ""},
      {en, "1", "../video", "EN/EN_C_01.mp4"},
      {en, "5", "../video", "EN/EN_C_05.mp4"},
      {en, "6", "../video", "EN/EN_C_06.mp4"},
      {en, "7", "EN/EN_C_05", ""},
      {en, "8", "../video", "EN/EN_C_08.mp4"},
      {en, "9", "../video", "EN/EN_C_09.mp4"},
      {en, "10", "EN/EN_C_10", ""},
      {en, "11", "EN/EN_C_11", ""},
      {en, "12", "../video", "EN/EN_C_12.mp4"},
      {en, "13", "../video", ""},
      {en, "05", "../video", ""},
      {en, "", "../video", ""},
      {ko, "VEMA/VEMA_00.mod", "VEMA/VEMA_00.mod", ""},
      {ko, "0", "../video", ""},
      {ko, "1", "../video", "VEMA/VEMA_01.mp4"},
      {ko, "4", "../video", "VEMA/VEMA_04.mp4"},
      {ko, "5", "VEMA/VEMA_05", ""},
      {ko, "6", "../video", ""},
      {ma, "0", "MATH2/E2_M1_00", ""},
      {ma, "1", "../video", "MATH2/MATH2_01.mp4"},
      {ma, "5", "../video", "MATH2/MATH2_05.mp4"},
      {ma, "6", "MATH2/MATH2_06", ""},
      {ma, "7", "../video", "MATH2/MATH2_07.mp4"},
      {ma, "14", "../video", "MATH2/MATH2_14.mp4"},
      {ma, "15", "../video", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table.code) + " key \"" + c.key + "\"");
    moa::hubs::HubItem item = c.table.item(c.key);
    EXPECT_EQ(item.path, c.path);
    EXPECT_EQ(item.video, c.video);
  }
  EXPECT_STREQ(en.menuKey, "0");
  EXPECT_STREQ(ma.menuKey, "0");
  EXPECT_TRUE(en.writesUserName && ma.writesUserName && !ko.writesUserName);
}

// The Korean menu's key is a module path, which must carry the extension and resolve against the
// STUDY folder to a package file. "0" is an ordinary unknown key in that table.
TEST(HubTableTest, TheKoreanMenuKeyIsTheMenusOwnLoadPath) {
  EXPECT_EQ(std::string(moa::hubs::kKoreanMenuKey), std::string("VEMA/VEMA_00") + ModulePath::kExtension);
  auto resolved = ModulePath::resolve(moa::hubs::kKoreanMenuKey, "modules/STUDY");
  ASSERT_TRUE(resolved);
  EXPECT_EQ(resolved->package, "modules/STUDY/VEMA/VEMA_00.mod");
  EXPECT_STREQ(HubTable::korean().menuKey, moa::hubs::kKoreanMenuKey);
}

// What the test children saw, in order.
std::vector<std::string>& journal() {
  // Hubs create the children through the registry, out of a test's reach, so the children write to
  // one list shared by the process. A test clears it just before the steps whose entries it
  // compares.
  static std::vector<std::string> j;
  return j;
}

// Counts of what a child started in its scope, so that a test sees whether they still run.
struct Activity {
  int timer = 0;
  int tick = 0;
  int tweenSteps = 0;
  // Weak, so that holding the counts does not keep the channel alive; an expired pointer reads as
  // a stopped sound.
  std::weak_ptr<SoundChannel> sound;
};
Activity& activity() {
  static Activity a;
  return a;
}

// Starts a timer, a tick, a tween and a sound in the module's scope.
void startEverything(ModuleRoot& m) {
  auto t = m.scope().timer(100, 0);
  t->on(events::kTimer, [](Event&) { ++activity().timer; });
  t->start();
  m.scope().onFrame([] { ++activity().tick; });
  auto dot = std::make_shared<Shape>();
  dot->setName("dot");
  m.addChild(dot);
  tween::Options options;
  options.onUpdate = [] { ++activity().tweenSteps; };
  // Passing the scope ties the tween to the module's life. It must still be stepping after the
  // waits of 250 and 1000, otherwise a tween that had simply ended would look like one that was
  // stopped.
  tween::to(*dot, 100, {{"x", 1000}}, options, &m.scope());
  auto channel = SoundChannel::start(SoundData::tone(60000, 8000));
  m.scope().adopt(channel);
  activity().sound = channel;
}

// Turns the hub's progress with a child into text. Before the hub has set anything this gives "
// main=other mainfilename=- onStage=0"; a null main also reads as "other", since the cast of a
// null pointer is null.
std::string describe(ModuleRoot& m) {
  auto hub = std::dynamic_pointer_cast<StudyHub>(m.main());
  return std::string(" main=") + (hub ? "hub" : "other") + " mainfilename=" +
         (m.fields().has(HubChild::kMainFileName) ? m.fields().get(HubChild::kMainFileName).text() : "-") +
         " onStage=" + (m.stage() ? "1" : "0");
}

// The video module's side of the contract, as a hub sees it.
class TestVideo : public moa::content::ContentRoot, public HubChild {
 public:
  using ContentRoot::ContentRoot;
  // With true the hub calls setLoadFile before the start, provided that the table has a video for
  // the key; key 13 has none, and the journal then shows no setLoadFile.
  bool hasFilename() const override { return true; }
  void setLoadFile(const std::string& path) override {
    journal().push_back("setLoadFile " + path + describe(*this));
  }
  bool hasDeleteContent() const override { return true; }
  void deleteContent() override { journal().push_back("deleteContent"); }
  void contentsStart() override {
    journal().push_back("video contentsStart" + describe(*this));
    startEverything(*this);
  }
  bool hasBackKey() const override { return true; }
  void backKey() override {
    journal().push_back("video backKey");
    // The video leaves by asking for the key that the hub wrote into its mainfilename, "0" in
    // English and the menu's path in Korean. So loadContents can be reached from the child while
    // the hub is still inside its own backKey.
    if (auto* hub = dynamic_cast<Hub*>(main().get())) hub->loadContents(fields().get(kMainFileName).text());
  }
};

// An activity without backKey or deleteContent.
class TestActivity : public moa::content::ContentRoot {
 public:
  using ContentRoot::ContentRoot;
  // Having no backKey, this child is stripped by the hub when the user goes back; having no
  // deleteContent, it leaves no entry in the journal on its way out.
  void contentsStart() override {
    journal().push_back("activity contentsStart" + describe(*this));
    startEverything(*this);
  }
};

// Runs the packaged hubs and menus on a private copy of the asset tree, so that tests may add and
// delete packages. The members are public because the lambdas in the back key test reach them
// through a HubTest&, and C++ refuses protected access through a base reference from the derived
// class that TEST_F makes.
class HubTest : public StageTest {
 public:
  void SetUp() override {
    if (!std::filesystem::exists(kAssets + "/modules/STUDY/ensp.mod"))
      GTEST_SKIP() << "no packaged asset tree";
    sound::initialise(sound::Backend::Headless);
    // The packaged hubs and menus, with a test video module and a test activity beside them.
    root = std::filesystem::temp_directory_path() / ("moa_hubtest_" + std::to_string(::getpid()));
    // The process id keeps tests running side by side apart, but ids are used again, so a folder
    // left by an earlier run is removed first.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::filesystem::copy(kAssets + "/modules", root / "modules", std::filesystem::copy_options::recursive);
    // Written after the copy, so these descriptions take the place of any packaged ones. The hub
    // asks for "../video" from modules/STUDY, which is why the video goes into modules itself.
    writeChild(root / "modules", "video", "test_video");
    writeChild(root / "modules/STUDY/EN", "EN_C_05", "test_activity");
    AssetFiles::setCurrent(std::make_shared<AssetFiles>(root));
    moa::registerModules(ModuleRegistry::global());
    ModuleRegistry::global().add<TestVideo>("test_video");
    ModuleRegistry::global().add<TestActivity>("test_activity");
    journal().clear();
    activity() = {};
    player = std::make_shared<ContentLoader>();
    stage->addChild(player);
  }
  void TearDown() override {
    // The child's deleteContent still runs here, so the player is unloaded while the registry
    // entries and asset files are in place.
    if (player) player->unload();
    frames(1);
    Mixer::stopAll();
    ModuleRegistry::global().remove("test_video");
    ModuleRegistry::global().remove("test_activity");
    AssetFiles::setCurrent(nullptr);
    std::filesystem::remove_all(root);
  }

  // Writes a module as two files: folder/stem.mod, whose code names the registered class, and
  // folder/stem/stem.json, its library with a single panel of 1920 x 1080. With "video" and
  // "test_video", video.mod is built as a TestVideo.
  static void writeChild(const std::filesystem::path& folder, const std::string& stem,
                         const std::string& code) {
    std::filesystem::create_directories(folder / stem);
    std::ofstream(folder / (stem + ".mod"))
        << R"({"code": ")" << code << R"(", "library": ")" << stem << "/" << stem << R"(.json"})";
    std::ofstream(folder / stem / (stem + ".json"))
        << R"({"name": ")" << stem
        << R"(", "root": "main", "symbols": {"main": {"kind": "clip", "children": [)"
        << R"({"name": "panel", "shape": {"items": [{"type": "rect", "width": 1920, "height": 1080, "color": "#336699"}]}}]}}})";
  }

  // Loads a hub as the study-hub player does: main is the stage, then contentsStart, then its close heard.
  void open(const HubTable& table, const std::string& sound) {
    // The name is percent-encoded UTF-8 and has to come back decoded from userName(). A sound of
    // "1" gives the menu with its tour, "2" the menu at rest.
    player->load(ModulePath::build(std::string("STUDY/") + table.code,
                                   "name=%EB%B0%95%EC%83%88%EB%A1%AC&sound=" + sound));
    for (int i = 0; i < 5 && !player->content(); ++i) frames(1);
    hub = std::dynamic_pointer_cast<StudyHub>(player->content());
    ASSERT_TRUE(hub);
    hub->setMain(stage);
    // This listens on the newly loaded hub and leaves closes as it was, so a test that opens again
    // and compares closes sets it back to 0 itself.
    hub->on(HostEvent::kCloseContent, [this](Event&) { ++closes; });
    hub->contentsStart();
    settle();
  }
  // Lets pending loads complete.
  void settle() { frames(3); }
  // Null after a failed load; a load just asked for needs settle() before its child is found here.
  ModuleRootPtr child() const { return hub->contentLoader()->content(); }
  template <class T>
  std::shared_ptr<T> childAs() const {
    return std::dynamic_pointer_cast<T>(child());
  }
  bool childShown() const { return hub->contentLoader()->parent() == hub.get(); }

  std::filesystem::path root;
  ContentLoaderPtr player;
  std::shared_ptr<StudyHub> hub;
  int closes = 0;
};

TEST_F(HubTest, TheStartReadsNameAndSoundAndLoadsTheMenu) {
  struct Case {
    const HubTable& table;
    const char* sound;
    bool firstStart;
    const char* idle;
  };
  const Case cases[] = {
      {HubTable::english(), "1", true, "narration"},    {HubTable::english(), "2", false, "narration"},
      {HubTable::arithmetic(), "1", true, "narration"}, {HubTable::arithmetic(), "2", false, "narration"},
      {HubTable::korean(), "1", true, "naration"},      {HubTable::korean(), "2", false, "naration"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table.code) + " sound " + c.sound);
    open(c.table, c.sound);
    EXPECT_EQ(hub->userName(), "박새롬");
    EXPECT_EQ(hub->firstStart(), c.firstStart);
    EXPECT_EQ(hub->currentState(), c.table.menuKey);
    auto menu = child();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(childShown());
    EXPECT_EQ(menu->fields().get(HubChild::kMainFileName).text(), c.table.menuKey);
    EXPECT_EQ(menu->fields().has(HubChild::kUserName), c.table.writesUserName);
    if (c.table.writesUserName) {
      EXPECT_EQ(menu->fields().get(HubChild::kUserName).text(), "박새롬");
    }
    if (c.firstStart) {
      EXPECT_TRUE(menu->isPlaying());
      EXPECT_EQ(menu->latestLabel(), "view");
    } else {
      EXPECT_FALSE(menu->isPlaying());
      EXPECT_EQ(menu->currentFrameLabel(), c.idle);
    }
    // After an item, the menu shows without its tour, and firstStart stays false.
    hub->loadContents("1");
    settle();
    // Even with sound=1 the first start is over once an item has been loaded; otherwise the tour
    // would begin again on the way back to the menu.
    EXPECT_FALSE(hub->firstStart());
    hub->loadContents(c.table.menuKey);
    settle();
    EXPECT_FALSE(hub->firstStart());
    ASSERT_TRUE(child());
    EXPECT_EQ(child()->currentFrameLabel(), c.idle);
    EXPECT_FALSE(child()->isPlaying());
    player->unload();
    frames(1);
  }
}

TEST_F(HubTest, AChildIsGivenItsVideoThenMainfilenameAndMainThenStartedThenShown) {
  open(HubTable::english(), "2");
  journal().clear();
  hub->loadContents("5");
  EXPECT_FALSE(childShown());  // the menu left the display at once
  EXPECT_EQ(hub->currentState(), "5");
  settle();
  ASSERT_TRUE(childAs<TestVideo>());
  // In the first entry main and mainfilename are still unset: the video path comes before them. At
  // contentsStart both are there but the child is not yet on the stage, so start code must not
  // count on stage().
  EXPECT_EQ(journal(), (std::vector<std::string>{
                           "setLoadFile EN/EN_C_05.mp4 main=other mainfilename=- onStage=0",
                           "video contentsStart main=hub mainfilename=0 onStage=0",
                       }));
  EXPECT_TRUE(childShown());
  EXPECT_TRUE(child()->stage());
  EXPECT_EQ(hub->currentView(), child());
  EXPECT_FALSE(child()->fields().has(HubChild::kUserName));  // only the menu is given userName

  // Key 7 is the activity EN/EN_C_05, given no video.
  journal().clear();
  hub->loadContents("7");
  settle();
  ASSERT_TRUE(childAs<TestActivity>());
  EXPECT_EQ(journal(), (std::vector<std::string>{
                           "deleteContent", "activity contentsStart main=hub mainfilename=0 onStage=0"}));

  // A key outside the table: the video module with its default video.
  journal().clear();
  hub->loadContents("13");
  settle();
  ASSERT_TRUE(childAs<TestVideo>());
  // No deleteContent stands first, since the activity that leaves has none, and an empty video
  // path means no setLoadFile.
  EXPECT_EQ(journal(), (std::vector<std::string>{"video contentsStart main=hub mainfilename=0 onStage=0"}));
}

TEST_F(HubTest, TheKoreanHubWritesItsMenuKeyAsMainfilename) {
  open(HubTable::korean(), "2");
  hub->loadContents("2");
  settle();
  ASSERT_TRUE(childAs<TestVideo>());
  EXPECT_EQ(child()->fields().get(HubChild::kMainFileName).text(), "VEMA/VEMA_00.mod");
  // The video leaves with its mainfilename: that key is the menu's load path.
  hub->backKey();
  settle();
  // A hub that went to "0" here would open the video module, as that key is not in the Korean
  // table.
  EXPECT_EQ(hub->currentState(), moa::hubs::kKoreanMenuKey);
  EXPECT_TRUE(std::dynamic_pointer_cast<moa::menus::VEMA_00>(child()));
}

TEST_F(HubTest, TheBackKeyReturnsToTheMenuAndAtTheMenuClosesTheHub) {
  std::string logged;
  log::captureInto(&logged);
  struct Case {
    const char* what;
    std::function<void(HubTest&)> before;
    int closes;
    std::vector<std::string> journal;
  };
  // The press closes the hub when its current key is the menu's, even if the menu is still
  // loading; the other keys lead back to the menu. An item still loading is dropped before it
  // starts, so its expected journal is empty.
  const Case cases[] = {
      {"at the menu", [](HubTest&) {}, 1, {}},
      {"while the menu itself loads", [](HubTest& t) { t.hub->loadContents("0"); }, 1, {}},
      {"in an activity (stripped)",
       [](HubTest& t) {
         t.hub->loadContents("7");
         t.settle();
       },
       0,
       {"activity contentsStart main=hub mainfilename=0 onStage=0"}},
      {"in a failed load",
       [](HubTest& t) {
         // The sentence test's package taken away: its load fails.
         std::filesystem::remove(t.root / "modules/STUDY/EN/EN_C_10.mod");
         t.hub->loadContents("10");
         t.settle();
         EXPECT_FALSE(t.child());
         EXPECT_EQ(t.hub->currentState(), "10");
       },
       0,
       {}},
      {"while an item loads", [](HubTest& t) { t.hub->loadContents("7"); }, 0, {}},
      {"in the video (it leaves by itself; the menu is started once)",
       [](HubTest& t) {
         t.hub->loadContents("1");
         t.settle();
       },
       0,
       {"setLoadFile EN/EN_C_01.mp4 main=other mainfilename=- onStage=0",
        "video contentsStart main=hub mainfilename=0 onStage=0", "video backKey", "deleteContent"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    closes = 0;
    open(HubTable::english(), "2");
    journal().clear();
    c.before(*this);
    hub->backKey();
    EXPECT_EQ(closes, c.closes);
    if (c.closes == 0) {
      EXPECT_EQ(hub->currentState(), "0");
      int menus = 0;
      // Attached after backKey, while the menu is still loading. In the video case the child has
      // already asked for the menu, and a further completed load would make this 2.
      hub->contentLoader()->on(events::kComplete, [&](Event&) { ++menus; });
      settle();
      EXPECT_EQ(menus, 1);
      EXPECT_TRUE(std::dynamic_pointer_cast<moa::menus::StripMenu>(child()));
      EXPECT_TRUE(childShown());
    }
    EXPECT_EQ(journal(), c.journal);
    player->unload();
    frames(1);
  }
  log::captureInto(nullptr);
  EXPECT_NE(logged.find("EN/EN_C_10"), std::string::npos);  // the failed load names the module
}

TEST_F(HubTest, ClosingTheHubLetsItsChildGoWhole) {
  open(HubTable::english(), "2");
  hub->loadContents("5");
  settle();
  wait(250);
  journal().clear();
  Activity seen = activity();
  player->unload();
  wait(1000);
  // Unloading the player reaches the child through the hub, and tells it to delete its content a
  // single time.
  EXPECT_EQ(journal(), (std::vector<std::string>{"deleteContent"}));
  EXPECT_EQ(activity().timer, seen.timer);
  EXPECT_EQ(activity().tick, seen.tick);
  EXPECT_FALSE(activity().sound.lock() && activity().sound.lock()->playing());
}

TEST_F(HubTest, ANewerLoadCancelsAPendingOne) {
  open(HubTable::english(), "2");
  journal().clear();
  hub->loadContents("7");
  hub->loadContents("5");
  settle();
  // Key 7 leaves no trace: an "activity contentsStart" entry here would mean that the replaced
  // load was completed as well.
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"setLoadFile EN/EN_C_05.mp4 main=other mainfilename=- onStage=0",
                                      "video contentsStart main=hub mainfilename=0 onStage=0"}));
  EXPECT_EQ(hub->currentState(), "5");
}

TEST_F(HubTest, AReplacedOrStrippedChildStopsItsTimersTicksTweensAndSounds) {
  // key, then how it is left: by a new load, or stripped by the back key; "" = left loaded (the control).
  struct Case {
    const char* key;
    const char* leave;
  };
  // Key 7 is the activity, which the hub strips itself, and key 5 the video, which answers the
  // back key by loading the menu. The "" rows show that the counters do move when nothing is done,
  // so the other rows cannot pass merely because the work had ended.
  const Case cases[] = {{"7", ""}, {"7", "replace"}, {"7", "back"},
                        {"5", ""}, {"5", "replace"}, {"5", "back"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("key ") + c.key + " " + c.leave);
    open(HubTable::english(), "2");
    activity() = {};
    hub->loadContents(c.key);
    settle();
    wait(250);
    ASSERT_GT(activity().timer, 0);
    ASSERT_GT(activity().tick, 0);
    ASSERT_GT(activity().tweenSteps, 0);
    ASSERT_TRUE(activity().sound.lock() && activity().sound.lock()->playing());
    if (std::string(c.leave) == "replace") hub->loadContents("0");
    if (std::string(c.leave) == "back") hub->backKey();
    Activity seen = activity();
    wait(1000);
    bool left = *c.leave != 0;
    // left is the expected answer to the whole comparison: after a replace the timer count must
    // equal seen, and in the control it must differ.
    EXPECT_EQ(activity().timer == seen.timer, left);
    EXPECT_EQ(activity().tick == seen.tick, left);
    EXPECT_EQ(activity().tweenSteps == seen.tweenSteps, left);
    auto sound = activity().sound.lock();
    EXPECT_EQ(!sound || !sound->playing(), left);
    player->unload();
    frames(1);
  }
}

// The menus inside their hubs.
using MenuTest = HubTest;

// Checks the packaged art against the names and frame numbers that the menu code relies on,
// without running a tour: sound "2" leaves the menu at rest.
TEST_F(MenuTest, EveryLabelFrameAndInstanceTheMenusUseExists) {
  for (const HubTable* table : {&HubTable::english(), &HubTable::arithmetic(), &HubTable::korean()}) {
    SCOPED_TRACE(table->code);
    open(*table, "2");
    auto menu = child();
    ASSERT_TRUE(menu);
    auto strip = std::dynamic_pointer_cast<moa::menus::StripMenu>(menu);
    int items = strip ? strip->data().items() : 5;
    std::vector<std::string> labels = {"view", strip ? "narration" : "naration", "ready"};
    for (int i = 1; i <= items; ++i) labels.push_back("contents" + std::to_string(i));
    for (const auto& label : labels) EXPECT_TRUE(menu->hasLabel(label)) << label;
    // The frame on which the last item's transition ends; the array starts at 0, so item 5 is at
    // index 4. The timeline has to run past it.
    int last = strip ? strip->data().transitionEnds.back() : moa::menus::VEMA_00::kTransitionEnds[4];
    EXPECT_GT(menu->totalFrames(), last);
    EXPECT_TRUE(menu->getChildByName("mcHome"));
    if (strip) {
      ASSERT_TRUE(strip->strip());
      for (int i = 1; i <= items; ++i) {
        auto item = strip->strip()->item(i);
        ASSERT_TRUE(item) << i;
        for (const char* l : {"default", "selected", "effect"}) EXPECT_TRUE(item->hasLabel(l)) << i << l;
      }
      // labels[1] is where the menu rests, so a step beyond it would lie outside the tour.
      for (const auto& step : strip->data().tour) EXPECT_LE(step.frame, menu->frameOfLabel(labels[1]));
      EXPECT_TRUE(menu->getChildByName("mcLoading") && menu->getChildByName("mcBg"));
    } else {
      for (const char* n : {"mcPos1", "mcPos2", "mcPos3", "mcPos4", "mcPos5", "mcPos6", "mcPos7", "mcPos8",
                            "tfObjective", "mcBG", "mcVolBox", "mcChangeBook"}) {
        EXPECT_TRUE(menu->getChildByName(n)) << n;
      }
    }
    // Every sound its library names (the tour's narration included) is packaged.
    EXPECT_TRUE(menu->library()->data().missingFiles().empty());
    player->unload();
    frames(1);
  }
}

TEST_F(MenuTest, ATapDuringTheTourPlaysThatItemsTransitionAndNoLaterTourStep) {
  open(HubTable::english(), "1");
  auto menu = std::dynamic_pointer_cast<moa::menus::StripMenu>(child());
  ASSERT_TRUE(menu);
  auto strip = menu->strip();
  frames(60);  // past frame 54: item 1 highlighted
  // Item 1 is highlighted on frame 54 for 42 frames, so the check has to fall before frame 96.
  EXPECT_EQ(strip->item(1)->currentFrameLabel(), "effect");
  // Nothing of the tour covers the items: the lowest row visible takes taps as well.
  ASSERT_TRUE(menu->getChildByName("bubble"));
  for (int i = 1; i <= 12; ++i) {
    Point p = middle(*strip->item(i));
    // Items whose middle lies below the 1080 high stage cannot be hit and are left out.
    if (p.y > 1080) continue;
    EXPECT_EQ(pointer.hitTest(p.x, p.y), strip->item(i).get()) << "item " << i;
  }
  tap(*strip->item(3));
  EXPECT_EQ(menu->latestLabel(), "contents3");
  EXPECT_EQ(strip->item(3)->currentFrameLabel(), "selected");
  EXPECT_FALSE(menu->hearsTaps());
  // Home does nothing during the transition.
  tap(*menu->getChildByName("mcHome"));
  EXPECT_EQ(closes, 0);
  frames(30);
  for (int i : {4, 6})
    EXPECT_EQ(strip->item(i)->currentFrameLabel(), "default");  // tour steps 240, 482 never ran
  EXPECT_EQ(hub->currentState(), "0");
  frames(1310 - 1244);  // the transition of item 3 ends on 1310
  // The hub is asked for the item at the end of the transition, not at the tap: 30 frames after
  // the tap the state was still "0".
  EXPECT_EQ(hub->currentState(), "3");
  EXPECT_EQ(menu->currentFrameLabel(), "ready");
}

TEST_F(MenuTest, ADragThatEndsOverAnItemChoosesNothingAndALaterTapDoes) {
  open(HubTable::arithmetic(), "2");
  auto menu = std::dynamic_pointer_cast<moa::menus::StripMenu>(child());
  ASSERT_TRUE(menu);
  auto item = menu->strip()->item(3);
  Point p = middle(*item);
  // A press, then ten moves of 10 upwards, 100 in all, to count as a drag. The strip follows the
  // finger, so item 3 is measured again below and the release lands on it.
  pointer.press(p.x, p.y);
  for (int i = 1; i <= 10; ++i) {
    pointer.move(p.x, p.y - 10 * i);
    frames(1);
  }
  Point over = middle(*item);  // the strip followed: the finger is over item 3 again
  pointer.move(over.x, over.y);
  frames(1);
  pointer.release(over.x, over.y);
  // No jump to contents3: a release that ends a drag is no tap, whatever lies under it.
  EXPECT_EQ(menu->currentFrameLabel(), "narration");
  EXPECT_TRUE(menu->hearsTaps());
  frames(60);  // at rest
  tap(*item);
  EXPECT_EQ(menu->latestLabel(), "contents3");
}

TEST_F(MenuTest, ATapOnADimmingClipSendsItsStageMessageAndChangesNothing) {
  open(HubTable::english(), "2");
  auto menu = child();
  auto dimm = std::make_shared<Shape>();
  dimm->setName("mcDimm1");
  dimm->beginFill(0x000000, 1);
  dimm->drawRect(0, 0, 100, 100);
  auto holder = std::make_shared<Clip>();
  holder->addChild(dimm);
  holder->setName("mcDimm1");
  // With its children off, the holder is the target of the tap; the shape inside merely gives it
  // an area of 100 x 100 to hit.
  holder->setMouseChildren(false);
  holder->setX(1700);
  holder->setY(900);
  menu->addChild(holder);
  int messages = 0;
  stage->on(moa::content::DorvanEvent::MESSAGE_DIMM_TODAY, [&](Event&) { ++messages; });
  tap(*holder);
  EXPECT_EQ(messages, 1);
  EXPECT_EQ(menu->currentFrameLabel(), "narration");
  EXPECT_EQ(closes, 0);
}

// The hub is opened anew for each item, since a chosen item replaces the menu.
TEST_F(MenuTest, EachItemsTransitionAsksTheHubForItsNumber) {
  for (const HubTable* table : {&HubTable::english(), &HubTable::arithmetic(), &HubTable::korean()}) {
    int items = table == &HubTable::korean() ? 5 : moa::menus::StripMenuData::english().items();
    if (table == &HubTable::arithmetic()) items = moa::menus::StripMenuData::arithmetic().items();
    for (int i = 1; i <= items; ++i) {
      SCOPED_TRACE(std::string(table->code) + " item " + std::to_string(i));
      open(*table, "2");
      auto menu = child();
      ASSERT_TRUE(menu);
      auto* strip = dynamic_cast<moa::menus::StripMenu*>(menu.get());
      // A strip menu keeps its items inside the strip, while VEMA_00 finds its buttons among its
      // own children by name; the cast gives both branches of the conditional one type.
      std::shared_ptr<DisplayObject> button =
          strip ? std::static_pointer_cast<DisplayObject>(strip->strip()->item(i))
                : menu->getChildByName("mcPos" + std::to_string(i));
      ASSERT_TRUE(button);
      if (strip && i > 9) strip->strip()->setY(strip->strip()->bottomY);  // the lower items, pushed up
      tap(*button);
      EXPECT_EQ(menu->latestLabel(), "contents" + std::to_string(i));
      // Must outlast the longest transition, as the hub is asked for the item at its end.
      frames(140);
      EXPECT_EQ(hub->currentState(), std::to_string(i));
      player->unload();
      frames(1);
    }
  }
}

TEST_F(MenuTest, TheHomeButtonClosesTheHubAndTheKoreanExtraButtonsDoNothing) {
  open(HubTable::korean(), "1");
  auto menu = std::dynamic_pointer_cast<moa::menus::VEMA_00>(child());
  ASSERT_TRUE(menu);
  frames(10);
  // Tapped while the introduction plays, so a button that had an effect would show as a stop,
  // unheard buttons or another label.
  for (const char* n : {"mcPos6", "mcPos7", "mcPos8"}) tap(*menu->getChildByName(n));
  EXPECT_TRUE(menu->isPlaying());
  EXPECT_TRUE(menu->hearsButtons());
  EXPECT_EQ(menu->latestLabel(), "view");
  tap(*menu->getChildByName("mcHome"));
  EXPECT_EQ(closes, 1);  // it bubbles through the hub to its host
  EXPECT_EQ(menu->currentFrameLabel(), "ready");
  player->unload();
  frames(1);
  // The same during the English tour.
  closes = 0;
  open(HubTable::english(), "1");
  frames(10);
  tap(*child()->getChildByName("mcHome"));
  EXPECT_EQ(closes, 1);
}

TEST_F(MenuTest, TheTourHighlightsAndGlidesOnItsFramesAndStopsAtItsEnd) {
  // The tours' frames, items highlighted and heights glided to (NaN: no glide), ending on the last frame.
  struct Step {
    int frame;
    std::vector<int> items;
    // NaN equals no number, itself included, so it cannot be mistaken for a height, and it has to
    // be found with std::isnan.
    double height = std::nan("");
  };
  struct Tour {
    const HubTable* table;
    std::vector<Step> steps;
  };
  // Step {377, {}, -300} highlights nothing and sends the strip to -300; {1091, {}} does neither
  // and marks the frame on which the tour has to stop.
  const Tour tours[] = {
      {&HubTable::english(),
       {{54, {1}}, {164, {3}}, {240, {4}}, {377, {}, -300}, {482, {6}}, {578, {8}}, {631, {10}}, {753, {}, -450},
        {891, {11}}, {984, {12}}, {1081, {}, 160}, {1091, {}}}},
      {&HubTable::arithmetic(),
       {{535, {1, 2, 4}}, {672, {3, 5}}, {762, {}, -450}, {935, {7}}, {1073, {8}}, {1291, {9}}, {1427, {10}},
        {1580, {}, -960}, {1631, {11}}, {1878, {12}}, {2077, {13, 14}}, {2241, {}, 200}, {2251, {}}}},
  };
  for (const Tour& tour : tours) {
    SCOPED_TRACE(tour.table->code);
    open(*tour.table, "1");
    auto menu = std::dynamic_pointer_cast<moa::menus::StripMenu>(child());
    ASSERT_TRUE(menu);
    auto strip = menu->strip();
    for (const Step& step : tour.steps) {
      SCOPED_TRACE(step.frame);
      while (menu->currentFrame() < step.frame - 1 && menu->isPlaying()) frames(1);
      // The loop above also ends when the menu stops, so a tour that halts early fails here
      // instead of looping for ever.
      ASSERT_EQ(menu->currentFrame(), step.frame - 1);
      double before = strip->targetY;
      // Item 1, for one, must be plain on frame 53 and highlighted on 54. This check catches a
      // step that comes too early, and the one after the next frame a step that comes too late.
      for (int item : step.items) EXPECT_EQ(strip->item(item)->currentFrameLabel(), "default") << item;
      frames(1);
      ASSERT_EQ(menu->currentFrame(), step.frame);
      for (int item : step.items) EXPECT_EQ(strip->item(item)->currentFrameLabel(), "effect") << item;
      if (std::isnan(step.height)) {
        EXPECT_EQ(strip->targetY, before);
      } else {
        // targetY is where the strip is headed, set on the step's own frame, so the glide need not
        // have finished.
        EXPECT_EQ(strip->targetY, step.height);
      }
    }
    frames(5);
    EXPECT_FALSE(menu->isPlaying());
    EXPECT_EQ(menu->currentFrame(), tour.steps.back().frame);
    // The English highlights hand their items back after 42 frames; the arithmetic ones stay.
    bool english = tour.table == &HubTable::english();
    // In English item 1 is highlighted on 54 and so is default again long before 1091; in the
    // arithmetic tour it is still highlighted 1716 frames after 535.
    EXPECT_EQ(strip->item(1)->currentFrameLabel(), english ? "default" : "effect");
    // Items the tours never highlight.
    for (int item : english ? std::vector<int>{2, 5, 7, 9} : std::vector<int>{6}) {
      EXPECT_EQ(strip->item(item)->currentFrameLabel(), "default") << item;
    }
    player->unload();
    frames(1);
  }
}

TEST_F(MenuTest, ATapDuringTheKoreanIntroductionPlaysThatItemsTransition) {
  open(HubTable::korean(), "1");
  auto menu = std::dynamic_pointer_cast<moa::menus::VEMA_00>(child());
  ASSERT_TRUE(menu);
  frames(300);  // while items 1 to 3 are introduced
  // hl3 being there shows that the introduction has come to item 3, so the tap falls into it.
  ASSERT_TRUE(menu->getChildByName("hl3"));
  tap(*menu->getChildByName("mcPos3"));
  EXPECT_EQ(menu->latestLabel(), "contents3");
  EXPECT_FALSE(menu->hearsButtons());
  tap(*menu->getChildByName("mcHome"));  // nothing during the transition
  EXPECT_EQ(closes, 0);
  // Index 2 is item 3, as the array starts at 0. Counting from the current frame keeps this right
  // wherever the tap has left the menu.
  frames(moa::menus::VEMA_00::kTransitionEnds[2] - menu->currentFrame());
  EXPECT_EQ(hub->currentState(), "3");
}

TEST_F(MenuTest, TheKoreanMenuHearsItsHostCommandsOnceOnTheStage) {
  open(HubTable::korean(), "2");
  auto menu = std::dynamic_pointer_cast<moa::menus::VEMA_00>(child());
  ASSERT_TRUE(menu);
  frames(2);
  EXPECT_TRUE(menu->hearsHostCommands());
  int ends = 0;
  std::shared_ptr<DisplayObject> sent;
  stage->on(moa::content::DorvanEvent::CONTENTS_END, [&](Event& e) {
    ++ends;
    // The cast relies on CONTENTS_END being sent as a DorvanEvent; the value it carries has to be
    // the menu itself.
    sent = static_cast<moa::content::DorvanEvent&>(e).getSendingValue().object<DisplayObject>();
  });
  moa::content::DorvanEvent exit(moa::content::DorvanEvent::EXIT_CONTENTS);
  menu->dispatchEvent(exit);
  // A menu that listened twice would answer the one command twice and make this 2.
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(sent.get(), menu.get());
  EXPECT_EQ(menu->currentFrameLabel(), "ready");
  EXPECT_EQ(closes, 0);
}

}  // namespace
}  // namespace contenttest
