// The three buttons under a real pointer: press, release, roll-out and click, sounds, wiring, disabling.
#include <cctype>
#include <functional>
#include <sstream>

#include "AG/cButtonF.h"
#include "AG/cButtonL.h"
#include "AG/cButtonO.h"
#include "RSC/RhomeIMG.h"
#include "RSC/RlibraryIMG.h"
#include "RSC/RoptionIMG.h"
#include "WidgetFixture.h"
#include "platform/input/PointerEvent.h"
#include "platform/log/Log.h"

namespace moa::test {
namespace {

using platform::Mixer;

// Builds buttons of three classes on the fixture's layer, drives them with simulated pointer input
// and checks three outcomes: the handler calls recorded in calls, the number of sounds playing in
// the Mixer, and which images or overlays are visible. A Kind value picks the class, and make then
// runs init, view and, unless told otherwise, listen, in that order. The gesture and feedback
// suites repeat one test body over a table of cases, while the remaining tests each examine a rule
// of wiring, disabling, stacking or lifetime. Buttons from make share one spot, so the one viewed
// last receives the pointer.
enum class Kind { O, F, L };

const char* kindName(Kind k) {
  return k == Kind::O ? "cButtonO" : k == Kind::F ? "cButtonF" : "cButtonL";
}

// Inside and outside of a button at (100, 100) with a 320 x 320 home image.
constexpr double kIn = 200, kOut = 1000;

// The look helpers downcast by Kind without a runtime check, so the Kind passed in must be the one
// the button was made with; a mismatch is undefined behaviour.
class Buttons : public WidgetTest {
 protected:
  // A button of the kind at (100, 100) named "mnuA", wired to the recorder unless told otherwise.
  std::unique_ptr<cButton> make(Kind kind, bool disable = false, cItemData data = nullptr, bool wire = true) {
    cAttr attr{.x = 100, .y = 100, .disable = disable};
    std::unique_ptr<cButton> b;
    switch (kind) {
      case Kind::O: {
        // cButtonO swaps whole images: N at rest, C while pressed, D when disabled.
        auto o = std::make_unique<cButtonO>(*layer);
        o->init(1, "mnuA", RhomeIMG::getButton(1), RhomeIMG::getButton(1, "C"), RhomeIMG::getButton(1, "D"),
                click, attr, data);
        b = std::move(o);
        break;
      }
      case Kind::F: {
        auto f = std::make_unique<cButtonF>(*layer);
        // cButtonF gets a single image; its pressed and disabled looks come from an overlay drawn
        // above it.
        f->init(1, "mnuA", RhomeIMG::getButton(1), click, attr, data);
        b = std::move(f);
        break;
      }
      case Kind::L: {
        auto l = std::make_unique<cButtonL>(*layer);
        // This init takes neither a sound nor item data, so the data argument is dropped here and
        // the handler of a cButtonL receives null.
        l->init(1, "mnuA", RhomeIMG::getButton(1), attr);
        b = std::move(l);
        break;
      }
    }
    b->view();
    // Tests that install their own handler pass wire = false, because a listen on a button that is
    // already wired is ignored.
    if (wire) b->listen(recorder());
    return b;
  }

  // The press feedback each kind shows.
  static bool pressedLook(Kind kind, cButton& b) {
    // For cButtonO both images are checked, so a swap that did only half its work counts as
    // neither pressed nor normal.
    switch (kind) {
      case Kind::O: {
        auto& o = static_cast<cButtonO&>(b);
        return o.imgC()->visible() && !o.imgN()->visible();
      }
      case Kind::F:
        return static_cast<cButtonF&>(b).mask()->visible();
      case Kind::L:
        return static_cast<cButtonL&>(b).mask()->visible();
    }
    // Reached only by a value outside the enum, which would otherwise run off the end of a
    // non-void function.
    return false;
  }
  // Not simply the opposite of pressedLook: a cButtonO with both images shown, or both hidden,
  // fails the two of them. A disabled cButtonO has neither image and must not be passed in; a
  // disabled cButtonF or cButtonL keeps its overlay visible and gives false.
  static bool normalLook(Kind kind, cButton& b) {
    switch (kind) {
      case Kind::O: {
        auto& o = static_cast<cButtonO&>(b);
        return o.imgN()->visible() && !o.imgC()->visible();
      }
      case Kind::F:
        return !static_cast<cButtonF&>(b).mask()->visible();
      case Kind::L:
        return !static_cast<cButtonL&>(b).mask()->visible();
    }
    return false;
  }
};

// One pointer gesture and what it must lead to, for every kind.
struct Gesture {
  // Goes into failure messages and, with other characters turned into underscores, into the
  // generated test name, so two rows must still differ after that replacement.
  const char* name;
  std::function<void(platform::PointerInput&)> run;
  bool clicks;
};

// Tests address the rows by index and the suite's range follows the array size, so a new row runs
// for all three kinds without further changes. Rows that end with a roll-out or a lost pointer
// send no release; the normal look has to come back from that event alone.
const Gesture kGestures[] = {
    {"press and release on it", [](auto& in) { in.press(kIn, kIn), in.release(kIn, kIn); }, true},
    {"press on it, release outside", [](auto& in) { in.press(kIn, kIn), in.release(kOut, kOut); }, false},
    {"press on it, roll out", [](auto& in) { in.press(kIn, kIn), in.move(kOut, kOut); }, false},
    {"press, roll out and back, release on it",
     [](auto& in) { in.press(kIn, kIn), in.move(kOut, kOut), in.move(kIn, kIn), in.release(kIn, kIn); },
     true},
    {"press outside, release on it", [](auto& in) { in.press(kOut, kOut), in.release(kIn, kIn); }, false},
    {"press on it, pointer lost", [](auto& in) { in.press(kIn, kIn), in.cancel(); }, false},
};

// The parameter pairs a kind with a row index of kGestures: 3 kinds times 6 rows give 18 tests.
class ButtonGestures : public Buttons, public ::testing::WithParamInterface<std::tuple<Kind, int>> {};

TEST_P(ButtonGestures, ClickOnlyForPressAndReleaseOnItAndTheNormalLookAfterwards) {
  auto [kind, index] = GetParam();
  const Gesture& g = kGestures[index];
  auto data = platform::NavData::make({{"url", "video?url=MC/MC_2.MP4&type=1"}});
  auto b = make(kind, false, data);
  g.run(input);
  // Fatal on a mismatch, because the checks below index calls[0].
  ASSERT_EQ(calls.size(), g.clicks ? 1u : 0u) << g.name;
  if (g.clicks) {
    EXPECT_EQ(calls[0].key, 1u);
    EXPECT_EQ(calls[0].name, "mnuA");
    EXPECT_EQ(calls[0].target, b->get().get()) << "the group is the target";
    EXPECT_EQ(calls[0].data, kind == Kind::L ? nullptr : data) << "item data is handed on unchanged";
  }
  EXPECT_TRUE(normalLook(kind, *b)) << g.name;
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ButtonGestures,
                         ::testing::Combine(::testing::Values(Kind::O, Kind::F, Kind::L),
                                            ::testing::Range(0, static_cast<int>(std::size(kGestures)))),
                         [](const auto& info) {
                           std::string n = std::string(kindName(std::get<0>(info.param))) + "_" +
                                           kGestures[std::get<1>(info.param)].name;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names. Comma and space are replaced one by one, so "press on it, roll
                           // out" becomes press_on_it__roll_out. The cast is needed because
                           // isalnum is undefined for negative char values.
                           for (char& c : n)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// What a press shows and sounds, and when each kind plays its sound.
struct Feedback {
  Kind kind;
  bool pressedLook;
  // Both counts are of sounds playing at that moment, not of sounds started by the step. The clock
  // stands still between press and release, so a press sound is still counted afterwards: 1 then 1
  // means the release added none, 0 then 1 means the sound came with the click.
  int soundsOnPress;
  int soundsOnClick;  // after the release as well
};

class ButtonFeedback : public Buttons, public ::testing::WithParamInterface<Feedback> {};

// An enabled cButtonL gives no feedback at all, so its row expects false and zero sounds, yet its
// click must still reach the handler.
TEST_P(ButtonFeedback, PressShowsAndSoundsAsTheKindDoes) {
  const Feedback& f = GetParam();
  auto b = make(f.kind);
  input.press(kIn, kIn);
  EXPECT_EQ(pressedLook(f.kind, *b), f.pressedLook);
  EXPECT_EQ(Mixer::playingCount(), f.soundsOnPress);
  input.release(kIn, kIn);
  EXPECT_TRUE(normalLook(f.kind, *b));
  EXPECT_EQ(Mixer::playingCount(), f.soundsOnClick);
  ASSERT_EQ(calls.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ButtonFeedback,
                         ::testing::Values(Feedback{Kind::O, true, 1, 1}, Feedback{Kind::F, true, 0, 1},
                                           Feedback{Kind::L, false, 0, 0}),
                         [](const auto& info) { return std::string(kindName(info.param.kind)); });

TEST_F(Buttons, PressThatLeavesHasPlayedOnlyForCButtonO) {
  auto o = make(Kind::O);
  input.press(kIn, kIn);
  input.release(kOut, kOut);
  EXPECT_EQ(Mixer::playingCount(), 1);
  // Drops the first button's press sound so that the next count belongs to the cButtonF alone. The
  // cButtonO is still wired underneath; had it taken the second press, the count would be 1.
  Mixer::stopAll();
  auto f = make(Kind::F);
  input.press(kIn, kIn);  // the F button lies on top
  input.release(kOut, kOut);
  EXPECT_EQ(Mixer::playingCount(), 0);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Buttons, QuickPressesOverlapTheirSounds) {
  auto b = make(Kind::O);
  tap(kIn, kIn);
  // After 30 ms the first sound must still be running; another 200 ms later the playbacks are 230
  // and 200 ms old and both must be over. The count of 2 shows that a second press starts its own
  // playback instead of restarting the first.
  loop.advance(30);
  tap(kIn, kIn);
  EXPECT_EQ(Mixer::playingCount(), 2);
  loop.advance(200);
  EXPECT_EQ(Mixer::playingCount(), 0);
}

TEST_F(Buttons, ButtonsAreBuiltAtTheirPlaceWithSmoothedImagesAndTheGroupAsTarget) {
  auto o = make(Kind::O);
  auto& bo = static_cast<cButtonO&>(*o);
  EXPECT_EQ(o->get()->x(), 100);
  EXPECT_EQ(o->get()->y(), 100);
  // With mouseChildren off, a hit on either image is reported with the group as target, which is
  // what handlers are given.
  EXPECT_FALSE(o->get()->mouseChildren());
  EXPECT_EQ(o->get()->parent(), layer.get());
  // Two children although init got three images: the D image is added only to a disabled button.
  ASSERT_EQ(o->get()->numChildren(), 2);
  EXPECT_EQ(o->get()->getChildAt(0), bo.imgN());
  EXPECT_EQ(o->get()->getChildAt(1), bo.imgC()) << "the pressed image lies above the normal one";
  EXPECT_TRUE(bo.imgN()->smoothing());
  ASSERT_TRUE(bo.imgN()->bitmapData());
  EXPECT_EQ(bo.imgN()->bitmapData(), RhomeIMG::getButton(1).data()) << "decoded once, shared";
  EXPECT_FALSE(bo.imgC()->visible());
  EXPECT_FALSE(bo.imgC()->bitmapData()) << "the pressed image is decoded on the first press";
  input.press(kIn, kIn);
  EXPECT_EQ(bo.imgC()->bitmapData(), RhomeIMG::getButton(1, "C").data());
  EXPECT_TRUE(bo.imgC()->visible());
  EXPECT_FALSE(bo.imgN()->visible());
  input.release(kIn, kIn);
  EXPECT_TRUE(bo.imgN()->visible());

  // Viewed at the same place as the cButtonO, which the hit test at the end relies on.
  auto f = make(Kind::F);
  auto& bf = static_cast<cButtonF&>(*f);
  ASSERT_EQ(bf.mask()->items().size(), 1u);
  const auto& r = bf.mask()->items()[0];
  EXPECT_EQ(r.rect.width, bf.img()->bitmapData()->width());
  EXPECT_EQ(r.rect.height, bf.img()->bitmapData()->height());
  EXPECT_EQ(r.fillColor, 0x000000u);
  EXPECT_DOUBLE_EQ(bf.mask()->alpha(), 0.2);
  EXPECT_EQ(input.hitTest(kIn, kIn), f->get().get()) << "later views lie on top";
}

// Disabled buttons: what shows and what reacts.
TEST_F(Buttons, DisabledCButtonOShowsOnlyItsDisabledImageAndGivesNoFeedback) {
  auto data = platform::NavData::make({{"url", "event"}});
  auto b = make(Kind::O, true, data);
  auto& o = static_cast<cButtonO&>(*b);
  // The N and C images are not even created, so pressedLook and normalLook would dereference null
  // for this button.
  ASSERT_EQ(b->get()->numChildren(), 1);
  EXPECT_EQ(b->get()->getChildAt(0), o.imgD());
  EXPECT_FALSE(o.imgN());
  EXPECT_FALSE(o.imgC());
  input.press(kIn, kIn);
  EXPECT_EQ(Mixer::playingCount(), 0);
  EXPECT_TRUE(o.imgD()->visible());
  input.release(kIn, kIn);
  ASSERT_EQ(calls.size(), 1u) << "a disabled cButtonO still calls its handler";
  EXPECT_EQ(calls[0].data, data);
}

TEST_F(Buttons, DisabledCButtonFIsNeverWiredWhateverListenOrBlockSay) {
  auto b = make(Kind::F, true);
  auto& f = static_cast<cButtonF&>(*b);
  EXPECT_TRUE(f.mask()->visible());
  EXPECT_DOUBLE_EQ(f.mask()->alpha(), 0.7);
  EXPECT_EQ(f.mask()->items()[0].fillColor, 0x444444u);
  EXPECT_FALSE(b->active());
  // Calling block first shows that unwiring does not clear the way for a later listen on the
  // disabled button.
  b->block();
  b->listen(recorder());
  tap(kIn, kIn);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Mixer::playingCount(), 0);
  EXPECT_TRUE(f.mask()->visible());
  // On an enabled cButtonF a roll-out hides the overlay; here the same gesture must leave it,
  // since it is the disabled look.
  input.press(kIn, kIn);
  input.move(kOut, kOut);
  EXPECT_TRUE(f.mask()->visible()) << "no reaction hides the grey overlay";
}

TEST_F(Buttons, DisabledCButtonLShowsItsGreyOverlayAndStillCalls) {
  // make has already wired it: unlike a disabled cButtonF, this kind accepts listen, and the tap
  // goes through.
  auto b = make(Kind::L, true);
  auto& l = static_cast<cButtonL&>(*b);
  EXPECT_TRUE(l.mask()->visible());
  EXPECT_DOUBLE_EQ(l.mask()->alpha(), 0.4);
  EXPECT_EQ(l.mask()->items()[0].fillColor, 0x444444u);
  tap(kIn, kIn);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].data, nullptr);
  EXPECT_TRUE(l.mask()->visible());
}

TEST_F(Buttons, SpecifiedDisableIsReadAgainOnlyByCButtonF) {
  // Left unwired because cButtonF reads the attribute when listen is called; wired by make, it
  // would have been active before specify ran.
  auto f = make(Kind::F, false, nullptr, false);
  static_cast<cButtonF&>(*f).specify("disable", "true");
  f->listen(recorder());
  EXPECT_FALSE(f->active());
  EXPECT_FALSE(static_cast<cButtonF&>(*f).mask()->visible()) << "the look built by init stays";
  tap(kIn, kIn);
  EXPECT_TRUE(calls.empty());
}

// Wiring: listen, block, clear.
TEST_F(Buttons, ListenWhileWiredKeepsTheFirstHandlerAndWiresOnce) {
  for (Kind kind : {Kind::O, Kind::F, Kind::L}) {
    // The recorder and the Mixer outlive one pass of the loop, so leftovers of the previous kind
    // would spoil the counts.
    calls.clear();
    Mixer::stopAll();
    // make has wired the recorder already, so both listens below must change nothing.
    auto b = make(kind);
    int other = 0;
    b->listen([&](platform::Event&, unsigned, const std::string&, const cItemData&) { ++other; });
    b->listen(recorder());
    tap(kIn, kIn);
    EXPECT_EQ(calls.size(), 1u) << kindName(kind);
    EXPECT_EQ(other, 0) << kindName(kind);
    if (kind == Kind::O) {
      EXPECT_EQ(Mixer::playingCount(), 1) << "one press sound, not one per listen";
    }
    if (kind == Kind::F) {
      EXPECT_EQ(Mixer::playingCount(), 1) << "one click sound, not one per listen";
    }
    // The unwired group stays on the layer; the next kind is viewed above it and takes the tap.
    b->clear();
  }
}

TEST_F(Buttons, BlockUnwiresAndListenWithoutAHandlerWiresTheKeptOneAgain) {
  for (Kind kind : {Kind::O, Kind::F, Kind::L}) {
    calls.clear();
    auto b = make(kind);
    b->block();
    EXPECT_FALSE(b->active());
    tap(kIn, kIn);
    EXPECT_TRUE(calls.empty()) << kindName(kind);
    b->block();  // on an unwired button: nothing
    // No argument means the handler given in make: block dropped the wiring but not the handler.
    b->listen();
    EXPECT_TRUE(b->active());
    tap(kIn, kIn);
    EXPECT_EQ(calls.size(), 1u) << kindName(kind);
    b->clear();
  }
}

TEST_F(Buttons, BlockDuringAPressKeepsThePressedLookUntilTheNextReleaseOnceWired) {
  auto b = make(Kind::O);
  auto& o = static_cast<cButtonO&>(*b);
  input.press(kIn, kIn);
  // block does not touch the images, and the release that follows is no longer heard, so the
  // pressed image stays.
  b->block();
  input.release(kIn, kIn);
  EXPECT_TRUE(pressedLook(Kind::O, o));
  EXPECT_TRUE(calls.empty());
  b->listen();
  input.move(kIn + 5, kIn + 5);
  EXPECT_TRUE(pressedLook(Kind::O, o)) << "moving over it changes nothing";
  input.move(kOut, kOut);
  EXPECT_TRUE(normalLook(Kind::O, o)) << "the roll-out after wiring again";
  EXPECT_TRUE(calls.empty());
}

TEST_F(Buttons, ListenWithoutAnyHandlerWiresAndClicksDoNothing) {
  // Feedback does not depend on a handler: the button is active and its press sounds, only the
  // call is left out.
  auto b = make(Kind::O, false, nullptr, false);
  b->listen();
  EXPECT_TRUE(b->active());
  tap(kIn, kIn);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Mixer::playingCount(), 1) << "the press still sounds";
}

TEST_F(Buttons, ClearUnwiresForGoodAndLetsGoOfTheHandler) {
  auto kept = std::make_shared<int>(0);
  std::weak_ptr<int> watch = kept;
  auto b = make(Kind::F, false, nullptr, false);
  b->listen([kept](platform::Event&, unsigned, const std::string&, const cItemData&) { ++*kept; });
  // From here the copy captured in the handler is the only owner, so watch expires exactly when
  // the button lets the handler go.
  kept.reset();
  b->clear();
  EXPECT_FALSE(b->active());
  EXPECT_TRUE(watch.expired()) << "the handler is released";
  // After block this would wire the button again; after clear it must not.
  b->listen(recorder());
  tap(kIn, kIn);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Mixer::playingCount(), 0);
}

TEST_F(Buttons, HiddenButtonTakesNoInputAndShowBringsItBack) {
  // Viewed first, so it lies below. A cButtonL is silent, so the count of 0 after the first tap
  // shows that the hidden cButtonO did not react.
  auto under = make(Kind::L);
  auto b = make(Kind::O);
  b->get()->setName("top");
  b->hide();
  tap(kIn, kIn);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].target, under->get().get()) << "the tap falls to what lies below";
  EXPECT_EQ(Mixer::playingCount(), 0);
  b->show();
  tap(kIn, kIn);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].target, b->get().get());
  b->toggle();
  EXPECT_FALSE(b->get()->visible());
}

TEST_F(Buttons, ViewKeepsAVisibilitySetBeforeAndViewFalseAddsHidden) {
  cButtonO hiddenFirst(*layer), hiddenByView(*layer);
  cAttr attr{.x = 0, .y = 0};
  hiddenFirst.init(1, "a", RhomeIMG::getButton(2), RhomeIMG::getButton(2, "C"), {}, nullptr, attr);
  hiddenByView.init(2, "b", RhomeIMG::getButton(3), RhomeIMG::getButton(3, "C"), {}, nullptr, attr);
  hiddenFirst.hide();
  hiddenFirst.view();
  hiddenByView.view(false);
  EXPECT_FALSE(hiddenFirst.get()->visible());
  EXPECT_FALSE(hiddenByView.get()->visible());
  // Index 1 shows that both groups joined the layer in view order although both are hidden.
  EXPECT_EQ(layer->getChildIndex(hiddenByView.get().get()), 1);
}

TEST_F(Buttons, TwoWidgetsWithOneNameLeadToTheSameAction) {
  // A shelf item's cover and its tag button.
  auto item = platform::NavData::make({{"url", "/assets/books/"}, {"name", "LC_2"}});
  // The same entries in a separate object, so the shared action rests on what the data holds and
  // not on which object carries it.
  auto itemCopy = item->copy();
  cButtonF cover(*layer);
  cButtonO tag(*layer);
  cover.init(2, "mnuB", RlibraryIMG::getUnit(3, 2), click, cAttr{.x = 500, .y = 200}, item);
  tag.init(5, "mnuB", RlibraryIMG::getButton(11), RlibraryIMG::getButton(11, "C"),
           RlibraryIMG::getButton(11, "D"), click, cAttr{.x = 500, .y = 740}, itemCopy);
  cover.view();
  tag.view();
  int opened = 0;
  std::string book;
  cHandler handler = [&](platform::Event&, unsigned, const std::string& name, const cItemData& data) {
    if (name == "mnuB") ++opened, book = data->text("name");
  };
  cover.listen(handler);
  tag.listen(handler);
  // 100 right and 100 down from the cover's corner at (500, 200); the next tap is 100 right and 30
  // down from the tag's corner at (500, 740).
  tap(600, 300);
  tap(600, 770);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(book, "LC_2");
}

TEST_F(Buttons, AHandlerMayClearOrDestroyItsOwnButton) {
  auto b = std::make_unique<cButtonO>(*layer);
  b->init(1, "mnuA", RhomeIMG::getButton(1), RhomeIMG::getButton(1, "C"), {}, click,
          cAttr{.x = 100, .y = 100}, platform::NavData::make({{"url", "x"}}));
  b->view();
  std::string seen;
  b->listen([&](platform::Event&, unsigned, const std::string& name, const cItemData& data) {
    // After these two calls the widget is gone while its handler is still running. name and data
    // are references, so something other than the widget must keep them, and the running handler
    // itself, alive until it returns.
    b->clear();
    b.reset();
    seen = name + ":" + data->text("url");
  });
  tap(kIn, kIn);
  EXPECT_EQ(seen, "mnuA:x");
  tap(kIn, kIn);  // the group stays on the layer, unwired
}

TEST_F(Buttons, AButtonWithoutBitmapsShowsNothingAndLogsOnce) {
  std::string log;
  platform::log::captureInto(&log);
  // Handed over as all three images, so the single log line expected below also shows that
  // repeated use is not logged again.
  cBitmap missing("RhomeIMG", "bmp_99N");
  cButtonO b(*layer);
  b.init(1, "mnuA", missing, missing, missing, click, cAttr{.x = 100, .y = 100});
  b.view();
  b.listen(recorder());
  cButtonF f(*layer);
  f.init(2, "mnuB", cBitmap(), nullptr, cAttr{});
  f.view();
  // Ends the capture before log goes out of scope, which would leave the logger with a dangling
  // pointer.
  platform::log::captureInto(nullptr);
  EXPECT_FALSE(b.imgN()->bitmapData());
  tap(kIn, kIn);
  EXPECT_TRUE(calls.empty()) << "an image without pixels has no hit area";
  size_t lines = 0;
  std::istringstream in(log);
  // The comparison adds 1 for a line that contains the name and 0 for any other, so unrelated log
  // lines do not disturb the count.
  for (std::string line; std::getline(in, line);) lines += line.find("bmp_99N") != std::string::npos;
  EXPECT_EQ(lines, 1u) << log;
}

TEST_F(Buttons, DestroyedWidgetLeavesItsGroupInert) {
  auto b = make(Kind::O);
  // Holds the group independently of the widget, whose destruction removes the reactions but
  // leaves the group on the layer.
  auto group = b->get();
  b.reset();
  tap(kIn, kIn);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(group->parent(), layer.get());
}

TEST_F(Buttons, OptionsButtonsKnowNoDisabledImage) {
  cButtonO cancel(*layer);
  // The options screens hand their pressed image over as the disabled one.
  cancel.init(1, "btnA", RoptionIMG::getButton(1), RoptionIMG::getButton(1, "C"),
              RoptionIMG::getButton(1, "C"), nullptr, cAttr{.x = 700, .y = 850});
  cancel.view();
  cancel.listen(recorder());
  tap(750, 880);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, "btnA");
  EXPECT_EQ(Mixer::playingCount(), 0) << "built without a sound";
}

}  // namespace
}  // namespace moa::test
