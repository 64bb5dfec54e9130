#include "PlayerTestSupport.h"

#include <fstream>

#include "platform/io/AssetFiles.h"
#include "platform/loader/ModuleRegistry.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundSystem.h"
#include "views/ScreenView.h"
#include "views/Views.h"

namespace playertest {

namespace fs = std::filesystem;

const std::vector<std::string> kStems = {"entry",      "video",      "sign",      "event",
                                         "STUDY/ensp", "STUDY/korn", "STUDY/math"};
const std::vector<std::string> kDestinations = {
    "uiHomeA",    "uiHomeB",    "uiMasterA",  "uiMasterB",  "uiKeyA",     "uiLibraryA", "uiLibraryB",
    "uiLibraryC", "uiLibraryD", "uiLibraryE", "uiLibraryF", "uiLibraryG", "uiLibraryH", "uiLibrary"};

namespace {

// Logs its arrival in onInit, when the screen is built, so the recorded orientation is the one in
// force at that moment. The log pointer belongs to the fixture; TearDown drops the navigator while
// that vector still exists.
class ArrivalView : public View {
 public:
  ArrivalView(std::vector<Arrival>* log) : log_(log) {}

 protected:
  void onInit() override { log_->push_back({viewName(), data(), AppShell::current().orientation()}); }

 private:
  std::vector<Arrival>* log_;
};

}  // namespace

std::map<std::string, ModuleSpec>& TestModule::specs() {
  static std::map<std::string, ModuleSpec> s;
  return s;
}

// Weak pointers, so that the map does not keep a module alive after its player has released it. A
// newer module replaces the entry for its stem.
std::map<std::string, std::weak_ptr<TestModule>>& TestModule::last() {
  static std::map<std::string, std::weak_ptr<TestModule>> s;
  return s;
}

TestModule::TestModule(const ClipInit& init, const ModuleContext& ctx, std::string stem)
    : ModuleRoot(init, ctx), stem(std::move(stem)), orientationAtBuild(AppShell::current().orientation()) {}

TestModule::~TestModule() = default;

void TestModule::contentsStart() {
  ++starts;
  mainWasStageAtStart = main() && main().get() == stage() && stage() != nullptr;
  // The handler runs from a copy of the spec, so changing specs() inside it cannot destroy the
  // function being executed. backKey() does the same.
  const ModuleSpec s = spec();
  if (s.onStart) s.onStart(*this);
}

void TestModule::backKey() {
  ++backKeys;
  const ModuleSpec s = spec();
  if (s.onBack) s.onBack(*this);
}

void TestModule::onUnload() {
  unloaded = true;
  // Sound state and volume are captured at the moment of unloading, as they may be different by
  // the time a test looks.
  playingAtUnload = isPlaying();
  volumeAtUnload = Mixer::masterVolume();
}

void TestModule::send(const std::string& type, HostEvent::Param param, DisplayObject* from) {
  ModuleEvent e(type, std::move(param));
  (from ? static_cast<EventDispatcher*>(from) : this)->dispatchEvent(e);
}

// Returns the inner of two nested containers, so an event sent from it passes through a parent
// before it reaches the root. They are built on the first call and reused.
std::shared_ptr<Container> TestModule::child() {
  if (!child_) {
    child_ = std::make_shared<Container>();
    auto inner = std::make_shared<Container>();
    child_->addChild(inner);
    addChild(child_);
  }
  return std::static_pointer_cast<Container>(child_->getChildAt(0));
}

void TestModule::playSound() {
  // Static, so the sound outlives the module and does not end just because the module is
  // destroyed.
  static auto sound = std::make_shared<Sound>(SoundData::tone(60000));
  sound->play();
}

void PlayerFixture::SetUp() {
  // Process id and test name together keep parallel test processes out of each other's folders.
  root_ = fs::temp_directory_path() / ("moa-players-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(root_);
  for (const std::string& stem : kStems) {
    fs::path package = root_ / "modules" / (stem + ".mod");
    fs::create_directories(package.parent_path());
    // A nested stem keeps its folder for the package but not for the library name: "STUDY/korn"
    // gives STUDY/korn.mod, which names korn.json beside it.
    std::string leaf = fs::path(stem).filename().string();
    std::ofstream(package) << R"({"code": ")" << stem << R"(", "library": ")" << leaf << R"(.json"})";
    std::ofstream(package.parent_path() / (leaf + ".json"))
        << R"({"name": ")" << leaf
        << R"(", "root": "Root", "symbols": {"Root": {"kind": "clip", "frames": 10}}})";
    ModuleRegistry::global().add(stem,
                                 [stem](const ClipInit& init, const ModuleContext& ctx) -> ModuleRootPtr {
                                   auto m = std::make_shared<TestModule>(init, ctx, stem);
                                   TestModule::last()[stem] = m;
                                   return m;
                                 });
  }
  TestModule::specs().clear();
  TestModule::specs()["sign"].main = false;
  TestModule::last().clear();
  AssetFiles::setCurrent(std::make_shared<AssetFiles>(root_));
  sound::initialise(sound::Backend::Headless);
  Mixer::stopAll();
  Mixer::setMasterVolume(1);
  moa::cGlobal::reset();
  // The data path is set and its folder created before cGlobal::init() runs.
  moa::cDB::setDataDir((root_ / "data").string());
  fs::create_directories(root_ / "data");
  moa::cGlobal::init();

  moa::registerViews(registry);
  for (const std::string& name : kDestinations) {
    registry.add(name, [this] { return std::make_shared<ArrivalView>(&arrivals); });
  }
  stage->addChild(nav);
}

void PlayerFixture::TearDown() {
  stage->removeChild(nav.get());
  nav.reset();
  // One turn after the navigator is dropped lets queued work finish while the store and the asset
  // folder still exist.
  loop.runTurn();
  moa::cDB::shutdown();
  moa::cDB::setDataDir("");
  AssetFiles::setCurrent(nullptr);
  Mixer::stopAll();
  fs::remove_all(root_);
}

void PlayerFixture::open(const std::string& view, NavDataPtr data) {
  // Waits for earlier pushes and fades, so that the new push starts at once instead of queueing.
  // The bound of 100 steps stops a stuck transition from hanging the test.
  for (int i = 0; i < 100 && (nav->inTransition() || nav->pendingPushes() > 0); ++i) loop.advance(100);
  ASSERT_TRUE(nav->push(view, std::move(data), 0));
  loop.runTurn();
}

void PlayerFixture::turns(int n) {
  for (int i = 0; i < n; ++i) loop.runTurn();
}

void PlayerFixture::load() {
  // Returns as soon as content appears, and allows at most 10 turns. The failure after the loop is
  // not fatal, so the calling test carries on.
  for (int i = 0; i < 10; ++i) {
    moa::Splay* p = player();
    if (p && p->group() && p->group()->swfMovie->content()) return;
    loop.runTurn();
  }
  ADD_FAILURE() << "the module did not load";
}

moa::Splay* PlayerFixture::player() const {
  // Gives null when the top view is not a player, for example after arriving at a destination
  // screen.
  auto* view = dynamic_cast<moa::ScreenView*>(nav->topView());
  return view ? dynamic_cast<moa::Splay*>(view->body()) : nullptr;
}

std::shared_ptr<TestModule> PlayerFixture::module(const std::string& stem) const {
  auto it = TestModule::last().find(stem);
  return it == TestModule::last().end() ? nullptr : it->second.lock();
}

NavDataPtr PlayerFixture::record(const std::string& from, const std::string& url, Value page) {
  auto data = NavData::make({{"from", from}, {"arg", NavData::make({{"url", url}})}});
  if (!page.isNull()) data->set("page", page);
  return data;
}

}  // namespace playertest
