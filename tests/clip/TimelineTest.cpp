/*
 * Checks how a clip's playhead moves and what follows from each move: labels, frame scripts,
 * placed children, masks and nested clips. Turns of the loop advance playing clips by one frame
 * and wrap at the end, while a go-to lands on its target at once and runs that frame's script
 * before returning. Children belong to placements, which span frames; an instance lives on while
 * the playhead stays within its placement. Clips from make() have run frame 1 already, whereas
 * those straight from createClip() still have it waiting.
 */
#include "ClipTestSupport.h"
#include "platform/display/Shape.h"

namespace cliptest {

TEST_F(ClipTest, LabelsExactAndLatest) {
  auto clip = make("anim");
  struct Case {
    int frame;
    std::string exact, latest;
  } cases[] = {{1, "start", "start"}, {2, "view", "view"}, {3, "", "view"},
               {8, "", "view"},       {9, "end", "end"},   {10, "", "end"}};
  // The exact label is empty on frames without one, while the latest label is the nearest at or
  // before the frame: frame 8 gives "view" from frame 2.
  for (auto& c : cases) {
    clip->gotoAndStop(c.frame);
    EXPECT_EQ(clip->currentFrameLabel(), c.exact) << "frame " << c.frame;
    EXPECT_EQ(clip->latestLabel(), c.latest) << "frame " << c.frame;
  }
  clip->gotoAndStop("view");
  EXPECT_EQ(clip->currentFrame(), 2);
  EXPECT_EQ(clip->frameOfLabel("end"), 9);
  // Frames count from 1, so 0 is free to mean that no such label exists.
  EXPECT_EQ(clip->frameOfLabel("nope"), 0);
  clip->gotoAndPlay("nope");  // unknown: nothing moves
  EXPECT_EQ(clip->currentFrame(), 2);
  // The play half of the call is dropped too: the clip stays stopped as the go-to to "view" left
  // it.
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_EQ(clip->totalFrames(), 10);
}

TEST_F(ClipTest, GoToRunsTargetScriptOnceWithItsChildrenInPlace) {
  auto clip = make("anim");
  clip->stop();
  int runs = 0;
  bool childThere = false;
  clip->addFrameScript(4, [&] {
    ++runs;
    childThere = clip->getChildByName("mcC") != nullptr;
  });
  clip->gotoAndStop(4);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(childThere);
  clip->gotoAndStop(4);  // already there: nothing runs
  EXPECT_EQ(runs, 1);
  frames(3);  // stopped: stays
  EXPECT_EQ(runs, 1);
  // Leaves frame 4 first, so that playing into it counts as a new visit and runs the script again.
  clip->gotoAndPlay(3);
  frames(1);  // plays into frame 4
  EXPECT_EQ(clip->currentFrame(), 4);
  EXPECT_EQ(runs, 2);
}

TEST_F(ClipTest, StopsAtLastScriptedFrameAndCompletes) {
  // Not make(), which would run frame 1 before the script that stops the clip there is added.
  auto clip = lib->createClip("anim");
  clip->addFrameScript(1, [&] { clip->stop(); });
  int completes = 0;
  clip->on(events::kComplete, [&](Event&) { ++completes; });
  clip->addFrameScript(7, [&] {
    clip->stop();
    Event e(events::kComplete);
    clip->dispatchEvent(e);
  });
  frames(5);
  EXPECT_EQ(clip->currentFrame(), 1);  // the first frame's script stopped it
  clip->gotoAndPlay(2);
  // Five turns lead from 2 to 7, where the script stops the clip. The other five change nothing,
  // so complete is sent once.
  frames(10);
  EXPECT_EQ(clip->currentFrame(), 7);
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_EQ(completes, 1);
}

TEST_F(ClipTest, WrapsAroundAndRunsFirstFrameAgain) {
  auto clip = make("anim");
  int firstFrameRuns = 0;
  clip->addFrameScript(1, [&] { ++firstFrameRuns; });
  clip->gotoAndPlay(2);
  frames(8);
  EXPECT_EQ(clip->currentFrame(), 10);
  frames(1);
  EXPECT_EQ(clip->currentFrame(), 1);
  // make() ran frame 1 before the script was added, so this first run comes from the wrap.
  EXPECT_EQ(firstFrameRuns, 1);
  // From 1, twelve turns go through 10, wrap on the tenth and end on 3, giving one more run.
  frames(12);
  EXPECT_EQ(clip->currentFrame(), 3);
  EXPECT_EQ(firstFrameRuns, 2);
}

TEST_F(ClipTest, NewClipRunsFirstFrameOnNextTurnThenAdvances) {
  auto clip = lib->createClip("anim");
  int runs = 0;
  clip->addFrameScript(1, [&] { ++runs; });
  EXPECT_EQ(runs, 0);
  // A new clip's first turn is spent on frame 1 without advancing; the playhead moves from the
  // second turn on.
  frames(1);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(clip->currentFrame(), 1);
  frames(1);
  EXPECT_EQ(clip->currentFrame(), 2);
}

TEST_F(ClipTest, PlacedInstancesPersistWhileTheirPlacementSpans) {
  auto clip = make("anim");
  clip->stop();
  auto a = clip->getChildByName("mcA");
  auto b1 = clip->getChildByName("mcB");
  ASSERT_TRUE(a && b1);
  EXPECT_EQ(a->x(), 10);
  a->setY(55);  // code moves it; no key before frame 5 touches y
  clip->gotoAndPlay(1);
  frames(2);
  ASSERT_EQ(clip->currentFrame(), 3);
  // Compares pointers, so this asks for the very same object and not just one of the same name.
  EXPECT_EQ(clip->getChildByName("mcA"), a);
  EXPECT_EQ(clip->getChildByName("mcB"), b1);
  EXPECT_EQ(a->y(), 55);
  frames(1);  // frame 4: mcB's placement ended, mcC begins
  EXPECT_EQ(clip->getChildByName("mcB"), nullptr);
  auto c1 = clip->getChildByName("mcC");
  ASSERT_TRUE(c1);
  EXPECT_TRUE(std::dynamic_pointer_cast<Shape>(c1));
  frames(1);  // frame 5: mcA's key
  EXPECT_EQ(clip->getChildByName("mcA"), a);
  EXPECT_EQ(a->x(), 100);
  // The key on frame 5 sets y as well, so it overrides the 55 that code had put there.
  EXPECT_EQ(a->y(), 20);
  frames(1);  // frame 6: a new mcB after the gap, mcC replaced at the same depth
  auto b2 = clip->getChildByName("mcB");
  auto c2 = clip->getChildByName("mcC");
  ASSERT_TRUE(b2 && c2);
  EXPECT_NE(b2, b1);
  EXPECT_NE(c2, c1);
  EXPECT_EQ(c2->x(), 5);
  // The test still holds the replaced child, which shows that it was detached from the clip.
  EXPECT_EQ(c1->parent(), nullptr);
  // Drawing order follows depth.
  EXPECT_LT(clip->getChildIndex(a.get()), clip->getChildIndex(b2.get()));
  EXPECT_LT(clip->getChildIndex(b2.get()), clip->getChildIndex(c2.get()));
}

TEST_F(ClipTest, CodeAddedChildrenStayAndNewInstancesGoAtTheirDepth) {
  auto clip = make("anim");
  clip->stop();
  auto mine = std::make_shared<Shape>();
  mine->setName("mine");
  clip->addChild(mine);
  auto a = clip->getChildByName("mcA");
  // Jumps over the frames between, yet the children must end up as frame 6 has them, with the
  // code-added one kept.
  clip->gotoAndStop(6);
  EXPECT_EQ(clip->getChildByName("mine"), mine);
  auto b = clip->getChildByName("mcB"), c = clip->getChildByName("mcC");
  EXPECT_LT(clip->getChildIndex(a.get()), clip->getChildIndex(b.get()));
  EXPECT_LT(clip->getChildIndex(b.get()), clip->getChildIndex(c.get()));
  // A placed child that code removed is not brought back while its placement lasts.
  clip->removeChild(b.get());
  // Frames 6 and 8 lie in the same placement of mcB, so the removal by code has to hold.
  clip->gotoAndStop(8);
  EXPECT_EQ(clip->getChildByName("mcB"), nullptr);
  // Going back before its placement and into it again makes a new one.
  clip->gotoAndStop(1);
  EXPECT_TRUE(clip->getChildByName("mcB"));
}

TEST_F(ClipTest, BackwardGoToKeepsInstanceOfTheSamePlacement) {
  auto clip = make("anim");
  clip->gotoAndStop(9);
  auto a = clip->getChildByName("mcA");
  clip->gotoAndStop(2);
  EXPECT_EQ(clip->getChildByName("mcA"), a);
  // Frame 5's key had moved it to 100. Going back applies the earlier key to the kept instance.
  EXPECT_EQ(a->x(), 10);  // the key in force at frame 2
}

TEST_F(ClipTest, TweenedKeysInterpolate) {
  auto clip = make("tweened");
  auto mover = clip->getChildByName("mover");
  ASSERT_TRUE(mover);
  frames(2);
  EXPECT_EQ(clip->currentFrame(), 3);
  // Frame 3 gives 20 and frame 5 gives 40, so the tween moves 10 a frame here.
  EXPECT_DOUBLE_EQ(mover->x(), 20);
  frames(2);
  EXPECT_DOUBLE_EQ(mover->x(), 40);
}

TEST_F(ClipTest, NestedClipsRunTheirOwnTimelines) {
  auto root = make("root");
  auto nested = root->child<Clip>("mcNested");
  ASSERT_TRUE(nested);
  auto inner = nested->child<Clip>("inner");
  ASSERT_TRUE(inner);
  EXPECT_EQ(root->getChildByName("mcCard"), nullptr);
  frames(1);
  EXPECT_EQ(root->currentFrame(), 2);
  EXPECT_EQ(nested->currentFrame(), 2);
  EXPECT_EQ(inner->currentFrame(), 2);
  auto card = root->child<Clip>("mcCard");
  ASSERT_TRUE(card);
  // The card was placed during this very turn, so it stands on its first frame while the older
  // clips have already advanced.
  EXPECT_EQ(card->currentFrame(), 1);
  // Stops the root alone; the clips placed in it keep playing.
  root->stop();
  frames(4);
  EXPECT_EQ(root->currentFrame(), 2);
  EXPECT_EQ(nested->currentFrame(), 1);  // 5 frames: wrapped
  // From 2, four turns lead to 6, even though the clip that holds it has wrapped to 1 meanwhile.
  EXPECT_EQ(inner->currentFrame(), 6);
  EXPECT_EQ(card->currentFrame(), 5);
  EXPECT_EQ(root->child<Clip>("mcNested"), nested);
}

TEST_F(ClipTest, ChildFirstFrameScriptsRunBeforeParentsInsideAGoTo) {
  lib->addSymbolScript("card", 1, [](Clip& c) {
    c.stop();
    c.fields().set("isPlay", false);
  });
  auto root = make("root");
  root->stop();
  std::string seen;
  root->addFrameScript(3, [&] {
    auto card = root->child<Clip>("mcCard");
    // If the root's script ran first, the new card would still be playing and would lack the
    // field. Both are tested, as they come from the card's own frame 1 script.
    seen = card && !card->isPlaying() && card->fields().has("isPlay") ? "card settled" : "card not settled";
    card->gotoAndPlay("show");
  });
  root->gotoAndStop(3);
  EXPECT_EQ(seen, "card settled");
  auto card = root->child<Clip>("mcCard");
  // The card stays on "show" and playing, so its frame 1 stop() did not run late and undo the
  // root's order.
  EXPECT_EQ(card->currentFrame(), 3);
  EXPECT_TRUE(card->isPlaying());
}

TEST_F(ClipTest, TimelineMasks) {
  auto clip = make("masked");
  auto content = clip->getChildByName("content");
  auto maskRect = clip->getChildByName("maskRect");
  ASSERT_TRUE(content && maskRect);
  // The mask is the sibling instance placed by the same timeline, not a separate copy.
  EXPECT_EQ(content->mask(), maskRect);
}

TEST_F(ClipTest, DebugStateNamesFrameAndLabel) {
  auto clip = make("anim");
  clip->gotoAndStop(3);
  // Frame 3 has no label of its own, so the text shows the latest one, set on frame 2.
  EXPECT_EQ(clip->debugState(), "frame 3/10 \"view\" stopped");
  EXPECT_EQ(clip->typeName(), "Clip:anim");
}

}  // namespace cliptest

namespace cliptest {

TEST_F(ClipTest, ChildClipsLeavingDuringTheAdvanceAreDestroyedSafely) {
  auto root = make("root");  // mcCard lives on frames 2..3 only
  // Weak pointers, so that the test itself doesn't keep a removed card alive.
  std::weak_ptr<Clip> firstCard, lastCard;
  int cards = 0;
  for (int turn = 0; turn < 9; ++turn) {
    frames(1);
    auto card = root->child<Clip>("mcCard");
    // lock() gives null once the old card is gone, so a new card counts as new even if it were
    // given the same address.
    if (card && card != lastCard.lock()) {
      if (cards == 0) firstCard = card;
      lastCard = card;
      ++cards;
    }
  }
  EXPECT_EQ(cards, 3);               // one new card per pass through frames 2..3
  EXPECT_TRUE(firstCard.expired());  // removed at the wrap and let go
}

}  // namespace cliptest
