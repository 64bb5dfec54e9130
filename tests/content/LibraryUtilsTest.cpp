// The utilities that touch files, sounds and clips: ImgLoader, DuplicateObj, SoundEffectManager.
#include <filesystem>

#include "ContentTestSupport.h"
#include "content/lib/DuplicateObj.h"
#include "content/lib/ImgLoader.h"
#include "content/lib/SoundEffectManager.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/io/AssetFiles.h"
#include "platform/loader/ModuleRoot.h"
#include "platform/log/Log.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundSystem.h"

namespace contenttest {
namespace {

using moa::lumora::DuplicateObj;
using moa::lumora::ImgLoader;
using moa::Utils::SoundEffectManager;

// Gives the tests the real asset tree and a sound system without a device. Without the packaged
// files every test built on it is skipped.
class PackagedTest : public StageTest {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kAssets + "/modules/entry/images/item_n.png")) {
      GTEST_SKIP() << "no packaged asset tree";
    }
    AssetFiles::setCurrent(std::make_shared<AssetFiles>(kAssets));
    sound::initialise(sound::Backend::Headless);
  }
  // Sounds are stopped while the asset files are still set, and the mixer is left silent for the
  // next test. This also runs after a skip.
  void TearDown() override {
    Mixer::stopAll();
    AssetFiles::setCurrent(nullptr);
  }
};

using ImgLoaderTest = PackagedTest;

TEST_F(ImgLoaderTest, EachLoadPlacesItsPictureInItsOwnHolder) {
  auto first = std::make_shared<Container>();
  auto second = std::make_shared<Container>();
  // An older child in the holder shows that the picture is added on top, at index 1, and does not
  // replace what was there.
  first->addChild(std::make_shared<Shape>());
  int firstDone = 0, secondDone = 0;
  first->on(events::kComplete, [&](Event&) { ++firstDone; });
  second->on(events::kComplete, [&](Event&) { ++secondDone; });
  // The second load starts before the first has arrived.
  ImgLoader::Load("modules/entry/images/item_n.png", first, 10, 20);
  // A path with the leading "/assets/" and one without it lead into the same asset tree.
  ImgLoader::Load("/assets/modules/entry/images/start.png", second, 30, 40);
  EXPECT_EQ(firstDone + secondDone, 0);  // never inside the call
  frames(3);
  ASSERT_EQ(firstDone, 1);
  ASSERT_EQ(secondDone, 1);
  ASSERT_EQ(first->numChildren(), 2);
  auto a = std::dynamic_pointer_cast<Bitmap>(first->getChildAt(1));  // on top
  auto b = std::dynamic_pointer_cast<Bitmap>(second->getChildAt(0));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->x(), 10);
  EXPECT_EQ(a->y(), 20);
  // The widths, 320 and 400, tell the two pictures apart, so a swap between the overlapping loads
  // would be noticed.
  EXPECT_EQ(a->bitmapData()->width(), 320);
  EXPECT_EQ(b->x(), 30);
  EXPECT_EQ(b->y(), 40);
  EXPECT_EQ(b->bitmapData()->width(), 400);
  EXPECT_TRUE(a->smoothing());
}

// Covers a missing file, a file that is no picture, a path that climbs out of the asset tree and a
// load whose scope closes first. In each case the holder gets neither a child nor a completion
// event, and the first two are checked to leave their file name in the log.
TEST_F(ImgLoaderTest, AFailedOrCancelledLoadSendsNothing) {
  std::string logged;
  // The log writes into this local string, so the capture has to be ended before the string goes
  // out of scope.
  log::captureInto(&logged);
  auto holder = std::make_shared<Container>();
  int done = 0;
  holder->on(events::kComplete, [&](Event&) { ++done; });
  ImgLoader::Load("modules/entry/missing.png", holder);
  ImgLoader::Load("modules/entry.mod", holder);  // not a picture
  ImgLoader::Load("../outside.png", holder);
  Scope scope;
  ImgLoader::Load("modules/entry/images/start.png", holder, 0, 0, &scope);
  // The scope closes before a frame has turned, so the load is cancelled while still on its way.
  scope.close();
  frames(3);
  log::captureInto(nullptr);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(holder->numChildren(), 0);
  EXPECT_NE(logged.find("missing.png"), std::string::npos);
  EXPECT_NE(logged.find("entry.mod"), std::string::npos);
  // A holder that is gone by the time the picture arrives is not kept alive by the load.
  std::weak_ptr<Container> weak;
  {
    auto gone = std::make_shared<Container>();
    weak = gone;
    ImgLoader::Load("modules/entry/images/start.png", gone);
  }
  // The holder is gone before the load has finished, so the pending load holds no owning
  // reference. The frames that follow let the picture arrive with nowhere to go.
  EXPECT_TRUE(weak.expired());
  frames(3);
}

// Builds a module by hand, without a loader: a library with one symbol, whose class is a
// ModuleRoot that knows its path. Relative picture paths start from the module's folder, so
// "entry/images/start.png" is read from modules/entry/images/start.png.
TEST_F(ImgLoaderTest, AModulesFilesLoadByRelativePathInItsScope) {
  std::string error;
  auto data = SymbolLibrary::parse(R"({"name": "m", "symbols": {"root": {}}})", "m.json", ".", &error);
  ASSERT_TRUE(data) << error;
  auto lib = Library::fromData(data);
  ModuleContext context;
  context.path = *ModulePath::resolve("entry");
  // The context is captured by value, so the factory keeps its own copy of the path.
  lib->attachClass("root", [context](const ClipInit& init) -> ClipPtr {
    return std::make_shared<ModuleRoot>(init, context);
  });
  auto module = std::dynamic_pointer_cast<ModuleRoot>(lib->createClip("root"));
  ASSERT_TRUE(module);
  EXPECT_EQ(module->folder(), "modules");
  auto holder = std::make_shared<Container>();
  int done = 0;
  holder->on(events::kComplete, [&](Event&) { ++done; });
  ImgLoader::Load(*module, "entry/images/start.png", holder, 5, 6);
  frames(3);
  ASSERT_EQ(done, 1);
  EXPECT_EQ(holder->getChildAt(0)->x(), 5);
  ImgLoader::Load(*module, "entry/images/start.png", holder);
  module->scope().close();  // unloading the module cancels its loads
  frames(3);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(holder->numChildren(), 1);
}

// Needs no stage, files or frames, as the copy is made from pixels in memory.
TEST(ImgLoaderCopyTest, DuplicateImageCopiesThePixels) {
  auto data = std::make_shared<BitmapData>(2, 2, 0xff112233);
  Bitmap original(data, false);
  auto copy = ImgLoader::duplicateImage(original);
  EXPECT_TRUE(copy->smoothing());
  EXPECT_NE(copy->bitmapData(), data);
  // The original is changed after the copy was made; shared pixels would show the change in both.
  data->setPixel32(0, 0, 0);
  EXPECT_EQ(copy->bitmapData()->getPixel32(0, 0), 0xff112233u);
}

// Works on a small library parsed from text, so these tests run without the packaged assets.
class DuplicateObjTest : public StageTest {
 protected:
  void SetUp() override {
    std::string error;
    // The digit symbol has one child of each sort that cloning treats differently: a named shape,
    // a text without a name (the static one), a named text, and a clip present on frames 2 and 3
    // alone.
    auto data = SymbolLibrary::parse(R"({"name": "d", "symbols": {
      "dot": {"kind": "shape", "items": [{"type": "ellipse", "width": 20, "height": 20, "color": "#ff0000"}]},
      "digit": {"frames": 3, "children": [
        {"name": "face", "symbol": "dot", "x": 5},
        {"text": {"text": "7", "size": 20}, "y": 30},
        {"name": "label", "text": {"text": "dynamic", "size": 20}, "y": 60},
        {"name": "inner", "symbol": "sub", "frames": [2, 3]}]},
      "sub": {"children": [{"symbol": "dot"}]}}})",
                                     "d.json", ".", &error);
    ASSERT_TRUE(data) << error;
    lib = Library::fromData(data);
  }
  LibraryPtr lib;
};

TEST_F(DuplicateObjTest, AClipIsMadeAnewFromItsSymbolWithTheSameTransform) {
  auto original = lib->createClip("digit");
  original->setName("mcFixNum");
  original->setPosition(100, 200);
  original->setScale(1.5);
  original->setRotation(30);
  original->setAlpha(0.7);
  ColorTransform tint;
  tint.redOffset = 40;
  original->setColorTransform(tint);
  // Frame 2 brings in the inner clip, so the original has a child that a new clip on frame 1
  // lacks.
  original->gotoAndStop(2);
  // A child added by code is cloned, and so is every child the timeline placed but the static text.
  auto extra = lib->createClip("sub");
  extra->setName("extra");
  extra->setX(50);
  original->addChild(extra);

  auto clone = std::dynamic_pointer_cast<Clip>(DuplicateObj::CloneDisplayObject(original));
  ASSERT_TRUE(clone);
  EXPECT_NE(clone, original);
  EXPECT_EQ(clone->symbolName(), "digit");
  EXPECT_EQ(clone->name(), "");         // the caller names it
  EXPECT_EQ(clone->currentFrame(), 1);  // and moves it to its frame
  EXPECT_EQ(clone->x(), 100);
  EXPECT_EQ(clone->y(), 200);
  EXPECT_EQ(clone->scaleX(), 1.5);
  EXPECT_EQ(clone->scaleY(), 1.5);
  EXPECT_NEAR(clone->rotation(), 30, 1e-9);
  EXPECT_EQ(clone->alpha(), 0.7);
  EXPECT_EQ(clone->colorTransform(), tint);
  // What the class built on frame 1 (the dot, the static text, the named text), then on top the clones
  // of the original's frame 2 children in order: the dot again (an empty shape: the drawing belongs to
  // the instance), the named text (empty), the timeline's inner clip and the extra.
  ASSERT_EQ(clone->numChildren(), 7);
  // The count of 7 is the 3 children of frame 1 plus 4 clones: the original has 5 children on
  // frame 2 with the extra, and the static text is left out.
  EXPECT_EQ(clone->getChildAt(0)->name(), "face");
  EXPECT_EQ(clone->getChildAt(0)->x(), 5);
  EXPECT_EQ(clone->getChildAt(1)->kind(), DisplayObject::Kind::Text);
  EXPECT_EQ(clone->getChildAt(2)->name(), "label");
  auto dot = std::dynamic_pointer_cast<Shape>(clone->getChildAt(3));
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->x(), 5);
  EXPECT_TRUE(dot->items().empty());
  auto text = std::dynamic_pointer_cast<TextField>(clone->getChildAt(4));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->y(), 60);
  EXPECT_EQ(text->text(), "");
  auto inner = std::dynamic_pointer_cast<Clip>(clone->getChildAt(5));
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->symbolName(), "sub");
  // The doubling repeats at every depth: a nested clip is built from its symbol first and then
  // gets clones of the original's children as well.
  EXPECT_EQ(inner->numChildren(), 2);  // its class's dot and the clone of the original's dot
  auto copied = std::dynamic_pointer_cast<Clip>(clone->getChildAt(6));
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->symbolName(), "sub");
  EXPECT_EQ(copied->x(), 50);
  EXPECT_NE(copied, extra);
  // The clone's own timeline goes on under the added clones.
  clone->gotoAndStop(2);
  // On frame 2 the timeline adds its own inner clip, so 7 becomes 8. It goes in below the clones,
  // which moves the extra's clone from index 6 to 7.
  EXPECT_EQ(clone->numChildren(), 8);
  EXPECT_EQ(clone->getChildAt(7), copied);
}

// A hidden original gives a visible clone, so a caller who wants it hidden has to hide it again.
TEST_F(DuplicateObjTest, VisibilityIsNotPartOfWhatIsCopied) {
  auto original = lib->createClip("digit");
  original->setAlpha(0);
  original->setVisible(false);
  auto clone = DuplicateObj::CloneDisplayObject(original);
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->alpha(), 0);  // the colour transform travels
  EXPECT_TRUE(clone->visible());
}

TEST_F(DuplicateObjTest, CodeMadeObjectsCloneAsEmptyObjectsOfTheirKind) {
  // Null in gives null out, so callers may pass on a failed lookup.
  EXPECT_EQ(DuplicateObj::CloneDisplayObject(nullptr), nullptr);
  auto box = std::make_shared<Container>();
  box->setX(12);
  auto drawn = std::make_shared<Shape>();
  drawn->beginFill(0xff0000);
  drawn->drawRect(0, 0, 10, 10);
  drawn->setY(7);
  box->addChild(drawn);
  box->addChild(std::make_shared<TextField>());
  box->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(3, 3, 0xffffffff), true));
  auto clone = std::dynamic_pointer_cast<Container>(DuplicateObj::CloneDisplayObject(box));
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->x(), 12);
  ASSERT_EQ(clone->numChildren(), 3);  // a text field made by code is no static text: it is cloned
  auto shape = std::dynamic_pointer_cast<Shape>(clone->getChildAt(0));
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->y(), 7);
  EXPECT_TRUE(shape->items().empty());  // a drawing of the instance is not copied
  EXPECT_EQ(clone->getChildAt(1)->kind(), DisplayObject::Kind::Text);
  auto bmp = std::dynamic_pointer_cast<Bitmap>(clone->getChildAt(2));
  ASSERT_TRUE(bmp);
  // The clone has no picture of its own yet but keeps the smoothing flag; the caller supplies the
  // pixels.
  EXPECT_EQ(bmp->bitmapData(), nullptr);
  EXPECT_TRUE(bmp->smoothing());
}

class SoundEffectTest : public PackagedTest {
 protected:
  void SetUp() override {
    PackagedTest::SetUp();
    // The skip in the base SetUp returns from that function alone, so it has to be asked for here
    // before going on.
    if (IsSkipped()) return;
    std::string error;
    // Three symbols share one sound file and differ in name alone, so whatever sets the click
    // apart rests on the name "SndClick". The fourth names a file that does not exist.
    auto data = SymbolLibrary::parse(R"({"name": "s", "symbols": {
      "long": {"kind": "sound", "file": "sounds/s_logo.wav"},
      "other": {"kind": "sound", "file": "sounds/s_logo.wav"},
      "SndClick": {"kind": "sound", "file": "sounds/s_logo.wav"},
      "broken": {"kind": "sound", "file": "sounds/none.wav"}}})",
                                     "s.json", kAssets + "/modules/entry", &error);
    ASSERT_TRUE(data) << error;
    lib = Library::fromData(data);
    // The mixer is shared by all tests, so sounds left from before would blur the results.
    Mixer::stopAll();
  }
  LibraryPtr lib;
  // The sounds are started under this scope, and closing it ends them.
  Scope scope;
};

TEST_F(SoundEffectTest, SoloStopsTrackedSoundsButNeverTheClick) {
  int longDone = 0, clickDone = 0, otherDone = 0;
  auto a = SoundEffectManager::play(*lib, &scope, "long", false, [&] { ++longDone; });
  auto click = SoundEffectManager::play(*lib, &scope, "SndClick", false, [&] { ++clickDone; });
  ASSERT_TRUE(a && click);
  EXPECT_EQ(SoundEffectManager::PlayClassName(), "long");  // the click is not tracked
  EXPECT_EQ(SoundEffectManager::trackedCount(), 1u);
  // The solo flag stops the tracked "long" before "other" takes its place; the click, being
  // untracked, plays on.
  auto b = SoundEffectManager::play(*lib, &scope, "other", true, [&] { ++otherDone; });
  EXPECT_FALSE(a->playing());
  EXPECT_TRUE(click->playing());
  EXPECT_TRUE(b->playing());
  EXPECT_EQ(SoundEffectManager::PlayClassName(), "other");
  // The click uses the same file and started earlier, so waiting past the end of b lets both
  // callbacks run.
  wait(b->length() + 100);
  EXPECT_EQ(longDone, 0);  // stopped by the solo play: its callback never runs
  EXPECT_EQ(otherDone, 1);
  EXPECT_EQ(clickDone, 1);  // the click's callback runs too
  EXPECT_EQ(SoundEffectManager::trackedCount(), 0u);
}

TEST_F(SoundEffectTest, AnUnknownSoundPlaysNothingAndSaysSo) {
  std::string logged;
  // The log level is global, so it is kept here and put back for the tests that follow.
  log::Level before = log::level();
  log::setLevel(log::Level::Debug);
  log::captureInto(&logged);
  int done = 0;
  EXPECT_FALSE(SoundEffectManager::play(*lib, &scope, "nothing", true, [&] { ++done; }));
  // This symbol exists but its file does not; the outcome and the logged line are the same as for
  // an unknown name.
  EXPECT_FALSE(SoundEffectManager::play(*lib, &scope, "broken", true, [&] { ++done; }));
  log::captureInto(nullptr);
  log::setLevel(before);
  // Gives a callback that was wrongly scheduled time to show itself.
  wait(3000);
  EXPECT_EQ(done, 0);
  EXPECT_NE(logged.find("wrong sound class=nothing"), std::string::npos);
  EXPECT_NE(logged.find("wrong sound class=broken"), std::string::npos);
}

TEST_F(SoundEffectTest, ClosingTheScopeStopsItsSounds) {
  int done = 0;
  auto a = SoundEffectManager::play(*lib, &scope, "long", false, [&] { ++done; });
  ASSERT_TRUE(a);
  scope.close();
  // Checked without turning a frame: closing the scope stops the sound at once. Its callback is
  // dropped, just as after a solo stop.
  EXPECT_FALSE(a->playing());
  wait(3000);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(SoundEffectManager::trackedCount(), 0u);
}

}  // namespace
}  // namespace contenttest
