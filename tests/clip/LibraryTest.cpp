/*
 * Makes display objects from symbol libraries and checks what each way of making them yields. A
 * class or script registered on the library under a symbol name reaches the instances made
 * afterwards, whether code asks for them or a timeline places them. Clips are then driven by
 * frames(), which advances the virtual clock turn by turn. The log capture and the default sound
 * host outlast a single test, so the tests that set them also put them back.
 */
#include <filesystem>
#include <fstream>

#include "ClipTestSupport.h"
#include "platform/clip/ClipScheduler.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/log/Log.h"

namespace cliptest {

// A code class attached to the card symbol, as an activity attaches its own classes.
class CardClip : public Clip {
 public:
  explicit CardClip(const ClipInit& init) : Clip(init) {
    text = child<TextField>("txtSub");  // frame 1's children are there in the constructor
    addFrameScript(1, [this] { stop(); });
    addFrameScript(26, [this] {
      stop();
      Event e(events::kComplete);
      dispatchEvent(e);
    });
  }
  void show() { gotoAndPlay("show"); }
  TextFieldPtr text;
};

TEST_F(ClipTest, CreatesEachKindByName) {
  auto shape = lib->create("box");
  ASSERT_TRUE(std::dynamic_pointer_cast<Shape>(shape));
  EXPECT_EQ(shape->width(), 40);
  auto clip = lib->createClip("card");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->symbolName(), "card");
  EXPECT_EQ(clip->totalFrames(), 26);
  auto text = clip->child<TextField>("txtSub");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "apple");
  EXPECT_EQ(text->format().align, TextFormat::Align::Center);
  EXPECT_EQ(text->y(), 40);

  std::string logged;
  // The capture writes into a local string, so it has to end before that string goes out of scope.
  log::captureInto(&logged);
  EXPECT_EQ(lib->create("nothing"), nullptr);
  EXPECT_EQ(lib->create("s_bgm"), nullptr);  // a sound is no display object
  log::captureInto(nullptr);
  EXPECT_NE(logged.find("nothing"), std::string::npos);
  EXPECT_EQ(lib->sound("s_bgm").file.filename(), "bgm.wav");
  // Asking for a sound by the name of another kind of symbol gives an entry with an empty file,
  // not an error.
  EXPECT_TRUE(lib->sound("box").file.empty());
}

TEST_F(ClipTest, AttachedClassMakesEveryInstanceIncludingPlacedOnes) {
  lib->attachClass<CardClip>("card");
  auto direct = lib->createAs<CardClip>("card");
  ASSERT_TRUE(direct);
  ASSERT_TRUE(direct->text);
  EXPECT_EQ(direct->text->text(), "apple");

  auto root = make("root");
  // mcCard is not on the root's frame 1, so the go-to is what creates it; stopping there keeps it
  // placed for the rest of the test.
  root->gotoAndStop(2);
  auto placed = root->child<CardClip>("mcCard");
  ASSERT_TRUE(placed);
  EXPECT_FALSE(placed->isPlaying());  // its frame 1 script ran inside the go-to
  int completes = 0;
  placed->on(events::kComplete, [&](Event&) { ++completes; });
  placed->show();
  // "show" is frame 3, so frame 26 comes after 23 turns. Its script stops the clip, which is why
  // the 7 turns left over add no second complete event.
  frames(30);
  EXPECT_EQ(placed->currentFrame(), 26);
  EXPECT_EQ(completes, 1);
}

TEST_F(ClipTest, SymbolScriptsComeWithEveryNewInstance) {
  int runs = 0;
  lib->addSymbolScript("anim", 2, [&](Clip& c) {
    ++runs;
    c.stop();
  });
  // Both clips are made after the script was registered. One function serves both, so it gets its
  // clip as an argument and counts once for each.
  auto a = make("anim");
  auto b = make("anim");
  frames(3);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(a->currentFrame(), 2);
  EXPECT_EQ(b->currentFrame(), 2);
}

TEST_F(ClipTest, CodeMadeClipIsOneFrame) {
  auto clip = std::make_shared<Clip>();
  EXPECT_EQ(clip->totalFrames(), 1);
  EXPECT_EQ(clip->symbolName(), "");
  int runs = 0;
  clip->addFrameScript(1, [&] { ++runs; });
  // The first turn runs the waiting frame 1. With a single frame there is nowhere to advance to,
  // so the next two turns don't run the script again.
  frames(3);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(ClipTest, DefaultSoundHostServesLibrariesWithoutOne) {
  auto other = Library::load(std::string(MOA_TEST_DIR) + "/clip/fixtures/clips.json");
  ASSERT_TRUE(other);
  ClipSoundHost::setDefaultHost(sounds);
  auto clip = other->createClip("anim");
  clip->runPendingScripts();
  frames(2);
  // Cleared before the check, so that a failure can't leave this test's recorder as the default
  // for later tests. The recorder still lists the sound begun on frame 3.
  ClipSoundHost::setDefaultHost(nullptr);
  EXPECT_TRUE(sounds->playing("s_bgm"));
}

// A picture file that is a folder (or unreadable) stands as a placeholder; nothing is left half made.
TEST_F(ClipTest, APictureThatIsAFolderStandsAsAPlaceholder) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "moa_clip_folder_picture";
  // Creates pic.png itself as a folder, so the path exists but can't be read as a picture.
  fs::create_directories(dir / "img" / "pic.png");
  std::ofstream(dir / "lib.json") << R"({"symbols": {
    "pic": {"kind": "bitmap", "file": "img/pic.png", "width": 30, "height": 20},
    "inner": {"frames": 2, "children": [{"name": "p", "symbol": "pic"}]},
    "outer": {"frames": 3, "children": [{"name": "in", "symbol": "inner"}, {"name": "p2", "symbol": "pic"}]}}})";
  auto folderLib = Library::load(dir / "lib.json");
  ASSERT_TRUE(folderLib);
  // Baseline for the leak check: the clips made in the block below are released at its end, and
  // the count must come back to this number.
  size_t before = ClipScheduler::instance().liveClips();
  std::string logged;
  log::captureInto(&logged);
  {
    auto clip = folderLib->createClip("outer");
    ASSERT_TRUE(clip);
    clip->play();
    frames(4);
    auto inner = clip->child<Clip>("in");
    ASSERT_TRUE(inner);
    auto pic = inner->child<Bitmap>("p");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->bitmapData()->width(), 30);
    EXPECT_EQ(pic->bitmapData()->getPixel32(0, 0), 0xFF808080u);
  }
  log::captureInto(nullptr);
  frames(2);
  EXPECT_EQ(ClipScheduler::instance().liveClips(), before);
  EXPECT_NE(logged.find("is a folder"), std::string::npos) << logged;
  fs::remove_all(dir);
}

}  // namespace cliptest
