/*
 * Drives ContentLoader through real files in a temporary folder, with a virtual clock so that a
 * load settles only when a test turns the loop. SetUp writes small module descriptors, registers
 * BusyModule under "busy" and points the current AssetFiles at the folder. The loader builds the
 * module itself, so BusyModule reports through static counters that can still be read once the
 * instance is gone. The tests start a load, check that nothing has been reported yet, advance the
 * loop, then read the counted events and the loader's content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/display/Stage.h"
#include "platform/io/AssetFiles.h"
#include "platform/loader/ContentLoader.h"
#include "platform/loader/ModuleRegistry.h"
#include "platform/log/Log.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Loop.h"
#include "platform/tween/Tween.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A module that starts one of everything a module can own.
class BusyModule : public ModuleRoot {
 public:
  // Shared by all five kinds of callback in contentsStart(), so zero means that not one of them
  // ran.
  static inline int fired = 0;
  static inline int built = 0;
  static inline std::string lastQuery;
  // SetUp resets `fired` and `built` but not this one, so a test that reads it must zero it first.
  static inline int firstFrames = 0;
  BusyModule(const ClipInit& init, const ModuleContext& ctx) : ModuleRoot(init, ctx) {
    ++built;
    lastQuery = query().get("k");
    addFrameScript(1, [] { ++firstFrames; });
  }
  bool declaresMain() const override { return true; }
  // Starts a timer, a frame hook, a tween, an enter-frame listener and a sound, each adding to
  // `fired`. The tests call it by hand, so they decide when the activity begins.
  void contentsStart() override {
    auto t = scope().timer(100);
    t->on(events::kTimer, [](Event&) { ++fired; });
    t->start();
    scope().onFrame([] { ++fired; });
    auto box = std::make_shared<Container>();
    addChild(box);
    tween::to(*box, 1.0, {{"x", 100}}, tween::Options{.onComplete = [] { ++fired; }}, &scope());
    // Unlike the tween, this listener is not handed the scope. It belongs to the box, which hangs
    // below the module's root.
    box->on(events::kEnterFrame, [](Event&) { ++fired; });
    auto sound = std::make_shared<Sound>(SoundData::tone(1000));
    // play() may give no channel, so the channel is adopted and listened to only when there is
    // one.
    if (auto ch = sound->play()) {
      scope().adopt(ch);
      ch->on(events::kSoundComplete, [](Event&) { ++fired; });
    }
  }
};

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep concurrent test processes apart. Anything left under the same
    // name is removed before the folder is filled.
    root_ = fs::temp_directory_path() / ("moa-loader-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "modules" / "sub");
    write("modules/busy.mod", R"({"code": "busy", "library": "busy.json"})");
    write("modules/busy.json", R"({"name": "busy", "root": "Root", "symbols": {"Root": {"kind": "clip", "frames": 3}}})");
    // The library path is taken from the descriptor's own folder: "../busy.json" in modules/sub is
    // modules/busy.json.
    write("modules/sub/child.mod", R"({"code": "busy", "library": "../busy.json"})");
    // The three descriptors from here on each fail at a different step: JSON cut short, a code
    // name nobody registered, and a library file that does not exist.
    write("modules/broken.mod", R"({"code": "busy", )");
    write("modules/stranger.mod", R"({"code": "nobody", "library": "busy.json"})");
    write("modules/nolib.mod", R"({"code": "busy", "library": "missing.json"})");
    AssetFiles::setCurrent(std::make_shared<AssetFiles>(root_));
    ModuleRegistry::global().add<BusyModule>("busy");
    sound::initialise(sound::Backend::Headless);
    BusyModule::fired = BusyModule::built = 0;
  }
  void TearDown() override {
    // The current AssetFiles is dropped before its folder is deleted.
    AssetFiles::setCurrent(nullptr);
    fs::remove_all(root_);
  }
  void write(const std::string& rel, const std::string& text) {
    std::ofstream(root_ / rel, std::ios::binary) << text;
  }

  struct Outcome {
    int complete = 0;
    int errors = 0;
    std::string reason;
  };
  // Keeps a reference to `o`, so the Outcome must be alive whenever the loader sends one of these
  // events. The cast relies on kIoError arriving as a LoadErrorEvent.
  void watch(ContentLoader& l, Outcome& o) {
    l.on(events::kComplete, [&o](Event&) { ++o.complete; });
    l.on(events::kIoError, [&o](Event& e) {
      ++o.errors;
      o.reason = static_cast<LoadErrorEvent&>(e).reason();
    });
  }

  fs::path root_;
  VirtualClock clock_;
  // Must stay below clock_: members are initialised in declaration order and the loop is built
  // from the clock.
  Loop loop_{clock_};
  std::shared_ptr<Stage> stage_ = std::make_shared<Stage>(1920, 1080);
};

}  // namespace

TEST_F(LoaderTest, CompletesOnALaterTurnWithTheQuery) {
  auto loader = std::make_shared<ContentLoader>();
  stage_->addChild(loader);
  Outcome o;
  watch(*loader, o);
  int firstFramesAtComplete = -1;
  // Takes the count during the event itself. Reading it after the turn could not tell whether the
  // frame script ran before or after completion.
  loader->on(events::kComplete, [&](Event&) { firstFramesAtComplete = BusyModule::firstFrames; });
  BusyModule::firstFrames = 0;
  loader->load(ModulePath::build("busy", "k=%EB%B0%95"));
  EXPECT_TRUE(loader->loading());
  EXPECT_EQ(o.complete, 0);
  // A load asked for in one turn is not carried out in that turn, so callers can still add
  // listeners after load(). The module is built and reported in the next one.
  loop_.runTurn();  // the turn of the call
  EXPECT_EQ(o.complete, 0);
  EXPECT_EQ(BusyModule::built, 0);
  loop_.runTurn();
  ASSERT_EQ(o.complete, 1);
  ASSERT_NE(loader->content(), nullptr);
  EXPECT_EQ(loader->content()->parent(), loader.get());
  EXPECT_EQ(BusyModule::lastQuery, "박");
  EXPECT_EQ(firstFramesAtComplete, 1);  // the root's first frame has run when the load completes
  EXPECT_EQ(loader->content()->folder(), "modules");
  EXPECT_EQ(loader->content()->totalFrames(), 3);
}

TEST_F(LoaderTest, FailuresAreReportedOnALaterTurn) {
  // `says` is a fragment the error's reason must contain. The path as passed to load() must also
  // turn up in the log.
  struct Case {
    const char* path;
    const char* says;
  } cases[] = {
      {"modules/absent.mod", "absent.mod"},
      {"modules/broken.mod", "parse"},
      {"modules/stranger.mod", "no module code is registered as \"nobody\""},
      {"modules/nolib.mod", "missing.json"},
      {"../outside", "not a module path"},
  };
  for (const auto& c : cases) {
    std::string logged;
    log::captureInto(&logged);
    ContentLoader loader;
    Outcome o;
    watch(loader, o);
    loader.load(c.path);
    EXPECT_EQ(o.errors, 0);
    loop_.advance(100);
    // Capture ends before `logged` goes out of scope at the end of the pass, as the log holds a
    // pointer to it.
    log::captureInto(nullptr);
    EXPECT_EQ(o.errors, 1) << c.path;
    EXPECT_EQ(o.complete, 0) << c.path;
    EXPECT_NE(o.reason.find(c.says), std::string::npos) << c.path << ": " << o.reason;
    EXPECT_NE(logged.find(c.path), std::string::npos) << logged;
    EXPECT_EQ(loader.content(), nullptr);
  }
}

TEST_F(LoaderTest, ANewerLoadCancelsThePendingOneAndRelativePathsUseTheBase) {
  ContentLoader loader("modules/sub");
  Outcome o;
  watch(loader, o);
  // From base modules/sub this means modules/absent.mod, which does not exist. Had the second load
  // not cancelled it, its failure would show up in o.errors.
  loader.load("../absent");
  loader.load("child?k=2");
  loop_.advance(100);
  EXPECT_EQ(o.errors, 0);
  EXPECT_EQ(o.complete, 1);
  EXPECT_EQ(BusyModule::lastQuery, "2");
  EXPECT_EQ(loader.content()->folder(), "modules/sub");

  // unload() must drop a load that is still pending as well as the content already shown, so the
  // count stays at 1.
  loader.load("child");
  loader.unload();
  loop_.advance(100);
  EXPECT_EQ(o.complete, 1);
  EXPECT_EQ(loader.content(), nullptr);
}

TEST_F(LoaderTest, NothingOfAnUnloadedModuleRunsAfterwards) {
  auto loader = std::make_shared<ContentLoader>();
  stage_->addChild(loader);
  loader->load("busy");
  loop_.advance(50);
  ASSERT_NE(loader->content(), nullptr);
  // Held weakly so the test does not keep the module alive. Expiry later shows that no timer,
  // tween or listener still owns it.
  std::weak_ptr<ModuleRoot> root = loader->content();
  loader->content()->contentsStart();
  ASSERT_EQ(Mixer::playingCount(), 1);
  // No time passes between contentsStart() and this call, so any count above zero afterwards comes
  // from something that outlived the unload.
  loader->unload();
  EXPECT_EQ(loader->numChildren(), 0);  // detached at once
  EXPECT_EQ(Mixer::playingCount(), 0);
  loop_.advance(3000);
  EXPECT_EQ(BusyModule::fired, 0);
  EXPECT_TRUE(root.expired());

  // The same module left loaded: every one of its kinds fires.
  loader->load("busy");
  loop_.advance(50);
  ASSERT_NE(loader->content(), nullptr);
  loader->content()->contentsStart();
  loop_.advance(3000);
  // Over 3000 ms: 30 ticks of the 100 ms timer, 90 frame hooks, 1 finished tween, 90 enter-frame
  // events and 1 finished sound, 212 in all. The 90s stand for 30 frames a second.
  EXPECT_GE(BusyModule::fired, 30 + 90 + 1 + 90 + 1);
}

TEST_F(LoaderTest, UnloadInsideTheModulesOwnHandlerIsSafe) {
  auto loader = std::make_shared<ContentLoader>();
  stage_->addChild(loader);
  loader->load("busy");
  loop_.advance(50);
  auto root = loader->content();
  ASSERT_NE(root, nullptr);
  root->contentsStart();
  int heard = 0;
  // The module is unloaded while its own event is still being dispatched, so the dispatch has to
  // cope with its path being taken apart under it.
  loader->on("_closeContent", [&](Event&) {
    ++heard;
    loader->unload();
  });
  // The event bubbles from a child of the module through its root to the loader.
  auto child = std::make_shared<Container>();
  root->addChild(child);
  // Without this the test's own pointer would keep the root alive through the unload, and the case
  // would prove nothing.
  root.reset();
  Event close("_closeContent", true);
  child->dispatchEvent(close);
  child.reset();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(loader->content(), nullptr);
  loop_.advance(3000);
  EXPECT_EQ(BusyModule::fired, 0);
}
