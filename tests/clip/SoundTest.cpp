/*
 * Checks when a clip asks its sound host to play and stop, by reading the calls a recorder kept;
 * nothing is heard. make() has already run frame 1, so frames(n) leaves a playing clip n frames
 * further on. An event sound is asked for when its frame is entered, while a range sound lives as
 * long as the clip plays inside the range.
 */
#include "ClipTestSupport.h"

namespace cliptest {

TEST_F(ClipTest, RangeSoundPlaysThroughItsFramesOnly) {
  auto clip = make("anim");  // s_click on frame 2, s_bgm over frames 3..6
  frames(1);
  EXPECT_EQ(sounds->plays("s_click"), 1);
  EXPECT_FALSE(sounds->playing("s_bgm"));
  frames(1);  // 3
  EXPECT_TRUE(sounds->playing("s_bgm"));
  EXPECT_EQ(sounds->calls.back().startMs, 0);
  frames(3);  // 6
  EXPECT_TRUE(sounds->playing("s_bgm"));
  EXPECT_EQ(sounds->plays("s_bgm"), 1);
  frames(1);  // 7: left the range
  EXPECT_FALSE(sounds->playing("s_bgm"));
  // From 7, six turns pass 10 and wrap to 3, crossing frame 2 on the way, hence the second
  // s_click.
  frames(6);  // wraps to 3 again
  EXPECT_EQ(clip->currentFrame(), 3);
  EXPECT_TRUE(sounds->playing("s_bgm"));
  EXPECT_EQ(sounds->plays("s_bgm"), 2);
  EXPECT_EQ(sounds->plays("s_click"), 2);
}

TEST_F(ClipTest, RangeSoundStopsWithTheClipAndResumesAtItsPlace) {
  auto clip = make("anim");
  frames(2);  // 3
  ASSERT_TRUE(sounds->playing("s_bgm"));
  clip->stop();
  EXPECT_FALSE(sounds->playing("s_bgm"));
  frames(2);
  EXPECT_FALSE(sounds->playing("s_bgm"));
  clip->play();
  frames(1);  // 4: one frame into the range
  EXPECT_TRUE(sounds->playing("s_bgm"));
  // The start offset is the distance from the range's first frame at 30 frames a second: frame 4
  // is one frame in, about 33.3 ms.
  EXPECT_NEAR(sounds->calls.back().startMs, 1000.0 / 30, 0.01);
  // A go-to within the range starts it anew at the target's place.
  clip->gotoAndPlay(6);
  EXPECT_TRUE(sounds->playing("s_bgm"));
  EXPECT_NEAR(sounds->calls.back().startMs, 3 * 1000.0 / 30, 0.01);
  // Exactly one live handle: the go-to has stopped the earlier playback and not laid a second one
  // over it.
  EXPECT_EQ(std::count_if(sounds->live.begin(), sounds->live.end(),
                          [&](auto h) { return sounds->names[h] == "s_bgm"; }),
            1);
  clip->gotoAndStop(5);  // stopped inside the range: silent
  EXPECT_FALSE(sounds->playing("s_bgm"));
  clip->gotoAndPlay(8);
  EXPECT_FALSE(sounds->playing("s_bgm"));
}

TEST_F(ClipTest, DestroyedClipStopsItsRangeSound) {
  auto clip = make("anim");
  frames(2);
  ASSERT_TRUE(sounds->playing("s_bgm"));
  // This was the last owner, so the sound must end with the clip itself, without waiting for
  // another turn.
  clip.reset();
  EXPECT_FALSE(sounds->playing("s_bgm"));
}

TEST_F(ClipTest, WithoutASoundHostClipsStaySilent) {
  lib->setSoundHost(nullptr);
  auto clip = make("anim");
  frames(4);
  EXPECT_EQ(clip->currentFrame(), 5);
  EXPECT_TRUE(sounds->calls.empty());
}

}  // namespace cliptest
