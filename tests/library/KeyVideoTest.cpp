/*
 * Checks the key screen: its five videos, its spoken guide, the sounds of its controls and its
 * ways out. Most tests arrive on a new KbodyA, act on a control, and read the resulting Move or
 * the mixer's playing count. The page flag in cGlobal outlives the screen and decides whether the
 * guide speaks, so tests that count sounds first bring that flag into a known state.
 */
#include "AG/cPath.h"
#include "KEY/KbodyA.h"
#include "ScreenFixture.h"

using namespace moa;
using namespace moa::test;

namespace {

class KeyVideoTest : public ScreenTest {
 protected:
  // The tile (0) or the play button (1) of a video, each by a name no other control bears: "mnuB"
  // and "mnuB_2".
  platform::DisplayObject* control(const std::string& name, int nth) {
    auto* view = dynamic_cast<platform::Container*>(nav_->activeView());
    auto layer =
        view ? std::dynamic_pointer_cast<platform::Container>(view->getChildByName("lyrBody")) : nullptr;
    if (!layer) return nullptr;
    const std::string own = nth == 0 ? name : name + "_2";
    platform::DisplayObject* found = nullptr;
    for (int i = 0; i < layer->numChildren(); ++i) {
      auto child = layer->getChildAt(i);
      if (child->name() != own) continue;
      // The scan goes on after the first hit so that a second object of the same name is reported
      // and not passed over.
      EXPECT_EQ(found, nullptr) << own << " named twice";
      found = child.get();
    }
    return found;
  }
};

}  // namespace

TEST_F(KeyVideoTest, TileAndPlayButtonOpenTheSameVideo) {
  const char* videos[] = {"PK/PK_1.MP4", "PK/PK_2.MP4", "PK/PK_3.MP4", "PK/PK_4.MP4", "PK/PK_5.MP4"};
  for (int v = 0; v < 5; ++v) {
    for (int nth : {0, 1}) {
      // The letter and the video advance together: v = 2 gives mnuC and PK/PK_3.MP4.
      const std::string name = std::string("mnu") + static_cast<char>('A' + v);
      SCOPED_TRACE(name + (nth ? " play" : " tile"));
      arrive<KbodyA>("uiKeyA");
      auto* c = control(name, nth);
      ASSERT_NE(c, nullptr);
      Move m = after([&] { tap(*c); });
      EXPECT_EQ(m.view, "uiPlayV");
      EXPECT_FALSE(m.instant);
      ASSERT_TRUE(m.data);
      EXPECT_EQ(m.data->text("from"), "KA");
      EXPECT_EQ(arg(m, "url"), cPath::video(videos[v]));
    }
  }
}

TEST_F(KeyVideoTest, GuideSpeaksOnTheFirstShowingAfterAHomeOnlyWithSoundOn) {
  struct Visit {
    bool home;  // a home arrival before (the flags cleared)
    unsigned effect;
    bool speaks;
  } visits[] = {
      {true, 1, true},    // first visit
      {false, 1, false},  // back from a video: a new screen, already shown
      {true, 2, false},   // sound off: silent, the flag is set all the same
      {false, 1, false}, {true, 1, true},
  };
  // The visits depend on their order, as the flag set by one is what silences the next. The third
  // sets it with the sound off, so the fourth stays silent although the sound is on again.
  for (const auto& v : visits) {
    if (v.home) cGlobal::clear();
    cGlobal::effect = v.effect;
    KbodyA& key = arrive<KbodyA>("uiKeyA");
    EXPECT_EQ(key.guide()->snd() && key.guide()->snd()->playing(), v.speaks);
    EXPECT_TRUE(cGlobal::table.page.usable(cGlobal::_KA));
  }
  // Leaving while the guide speaks stops it.
  ASSERT_EQ(platform::Mixer::playingCount(), 1);
  after([&] { tap(*control("mnuC", 0)); });
  EXPECT_EQ(platform::Mixer::playingCount(), 0);
}

TEST_F(KeyVideoTest, TheTileSoundsOnReleaseThePlayButtonOnPress) {
  cGlobal::clear();
  // With the page marked as already shown the guide keeps silent, and the counts below hold the
  // control's own sound alone.
  cGlobal::table.page.used(cGlobal::_KA, true);
  for (int nth : {0, 1}) {
    arrive<KbodyA>("uiKeyA");
    platform::Rect r = bounds(*control("mnuB", nth));
    input_.press(r.x + r.width / 2, r.y + r.height / 2);
    // The index doubles as the expected count: 0 while the tile is held, 1 while the play button
    // is held.
    EXPECT_EQ(platform::Mixer::playingCount(), nth) << nth;
    input_.release(r.x + r.width / 2, r.y + r.height / 2);
    // One sound in both cases: the tile has just started its own, and the play button has not
    // added a second.
    EXPECT_EQ(platform::Mixer::playingCount(), 1) << nth;
    // Lets the push caused by the release end before the next round arrives on the screen again.
    loop_.advance(600);
  }
}

TEST_F(KeyVideoTest, ATagOverATileCoversItsCorner) {
  arrive<KbodyA>("uiKeyA");
  EXPECT_EQ(tapping("tagD").view, "");
  platform::Rect tag = bounds(*find("tagD"));
  // The point lies 20 to the right of and below the tag's lower right corner, where the tile is no
  // longer covered. A tag ending at (140, 90) would give (160, 110).
  Move m = after([&] { tapAt(tag.right() + 20, tag.bottom() + 20); });
  EXPECT_EQ(m.view, "uiPlayV");
  EXPECT_EQ(arg(m, "url"), cPath::video("PK/PK_4.MP4"));
}

TEST_F(KeyVideoTest, CloseAndBackGoToTheHomeOfTheEdition) {
  struct Case {
    unsigned entry;
    bool key;
    const char* home;
  } cases[] = {
      {cGlobal::_INFANT, false, "uiHomeA"},
      {cGlobal::_INFANT, true, "uiHomeA"},
      {cGlobal::_PRIMARY, false, "uiHomeB"},
      {cGlobal::_PRIMARY, true, "uiHomeB"},
      {0, true, ""},
  };
  // Entry 0 is neither edition, so the back key pushes nothing and the Move keeps its empty view
  // and null data.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.entry) + (c.key ? " key" : " close"));
    cGlobal::entry = c.entry;
    arrive<KbodyA>("uiKeyA");
    // The close button bears the name "topA".
    Move m = c.key ? backKey() : tapping("topA");
    EXPECT_EQ(m.view, c.home);
    EXPECT_EQ(m.data, nullptr);
    if (!m.view.empty()) {
      EXPECT_FALSE(m.instant);
    }
  }
}
