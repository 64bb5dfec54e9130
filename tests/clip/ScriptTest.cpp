#include "ClipTestSupport.h"
#include "platform/log/Log.h"

namespace cliptest {

TEST_F(ClipTest, GoToInsideAScriptRunsTheFinalFrame) {
  auto clip = make("anim");
  std::vector<int> ran;
  for (int f = 1; f <= 10; ++f) clip->addFrameScript(f, [&, f] { ran.push_back(f); });
  clip->clearFrameScripts(2);
  clip->addFrameScript(2, [&] {
    ran.push_back(2);
    clip->gotoAndStop(5);
    clip->gotoAndStop(8);  // only the frame it rests on runs
    ran.push_back(-2);     // the rest of this script runs before frame 8's
  });
  clip->clearFrameScripts(8);
  clip->addFrameScript(8, [&] {
    ran.push_back(8);
    EXPECT_TRUE(clip->getChildByName("mcC"));
    clip->gotoAndPlay("end");
  });
  clip->gotoAndPlay(2);
  EXPECT_EQ(ran, (std::vector<int>{2, -2, 8, 9}));
  EXPECT_EQ(clip->currentFrame(), 9);
  EXPECT_TRUE(clip->isPlaying());
  frames(1);
  EXPECT_EQ(clip->currentFrame(), 10);
}

TEST_F(ClipTest, EndlessGoToChainsAreCut) {
  std::string logged;
  log::captureInto(&logged);
  auto a = make("anim");
  auto b = make("anim");
  // Within one clip: frame 3 and frame 4 send each other back and forth.
  int bounces = 0;
  a->addFrameScript(3, [&] { ++bounces, a->gotoAndStop(4); });
  a->addFrameScript(4, [&] { ++bounces, a->gotoAndStop(3); });
  // Across two clips: each one's script sends the other to the frame that sends it back.
  b->addFrameScript(6, [&] { a->gotoAndStop(7); });
  a->addFrameScript(7, [&] { b->gotoAndStop(5); });
  b->addFrameScript(5, [&] { a->gotoAndStop(6); });
  a->addFrameScript(6, [&] { b->gotoAndStop(6); });
  a->gotoAndStop(3);
  EXPECT_GT(bounces, 10);
  EXPECT_LE(bounces, 1001);
  a->gotoAndStop(6);
  log::captureInto(nullptr);
  EXPECT_NE(logged.find("did not settle"), std::string::npos);
  // Still working afterwards.
  a->gotoAndStop(1);
  EXPECT_EQ(a->currentFrame(), 1);
}

TEST_F(ClipTest, ClipDestroyedInsideItsOwnFrameScript) {
  auto holder = std::make_shared<Container>();
  std::weak_ptr<Clip> weak;
  {
    auto clip = make("anim");
    holder->addChild(clip);
    clip->addFrameScript(3, [holder, raw = clip.get()] {
      holder->removeChild(raw);  // the last owner lets it go
      raw->setAlpha(0.5);        // still alive until its script returns
    });
    weak = clip;
  }
  frames(2);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(holder->numChildren(), 0);
  frames(3);
}

TEST_F(ClipTest, ScriptsThatAddAndRemoveClipsDuringATurn) {
  auto holder = std::make_shared<Container>();
  auto first = make("anim");
  auto second = make("anim");
  holder->addChild(first);
  holder->addChild(second);
  std::vector<ClipPtr> made;
  int madeRuns = 0;
  first->addFrameScript(2, [&] {
    // Drops the other clip (its last owner) before its turn comes, and makes new ones.
    holder->removeChild(second.get());
    second.reset();
    for (int i = 0; i < 50; ++i) {
      auto c = lib->createClip("anim");
      c->addFrameScript(1, [&] { ++madeRuns; });
      holder->addChild(c);
      made.push_back(c);
    }
  });
  // A clip that removes a whole subtree holding clips during the parent's own entry.
  auto root = make("root");
  root->addFrameScript(2, [&] { root->removeChildren(); });
  frames(1);
  EXPECT_EQ(holder->numChildren(), 51);
  EXPECT_EQ(madeRuns, 0);  // made by a script during the turn: their first frame runs on the next one
  EXPECT_EQ(root->numChildren(), 0);
  frames(1);
  EXPECT_EQ(madeRuns, 50);
  EXPECT_EQ(made.front()->currentFrame(), 1);
  frames(3);
  EXPECT_EQ(made.front()->currentFrame(), 4);
}

TEST_F(ClipTest, AClipMakingClipsInItsFirstFrameDoesNotHoldTheTurn) {
  auto holder = std::make_shared<Container>();
  int made = 0;
  std::function<void()> spawn = [&] {
    auto c = lib->createClip("anim");
    ++made;
    c->addFrameScript(1, spawn);
    holder->addChild(c);
  };
  spawn();
  frames(5);
  EXPECT_EQ(made, 6);  // one generation a turn
}

TEST_F(ClipTest, ExceptionInAScriptIsLoggedAndTheClipGoesOn) {
  std::string logged;
  log::captureInto(&logged);
  auto clip = make("anim");
  clip->addFrameScript(2, [] { throw std::runtime_error("boom"); });
  frames(2);
  log::captureInto(nullptr);
  EXPECT_EQ(clip->currentFrame(), 3);
  EXPECT_NE(logged.find("boom"), std::string::npos);
}

TEST_F(ClipTest, ScriptsMayAddScriptsAndChangeFields) {
  auto clip = make("anim");
  clip->addFrameScript(2, [&] {
    clip->fields().set("isPlay", true);
    clip->addFrameScript(2, [&] { clip->fields().set("late", true); });
  });
  frames(1);
  EXPECT_TRUE(clip->fields().get("isPlay").boolean());
  EXPECT_FALSE(clip->fields().has("late"));  // added during the run: from the next visit on
  clip->gotoAndStop(1);
  clip->gotoAndStop(2);
  EXPECT_TRUE(clip->fields().has("late"));
}

}  // namespace cliptest
