/*
 * Prepares the word practice module: frame scripts and code classes for its library, then the
 * first state of the placed clips, then the controller that plays the game. attachClasses() has to
 * run before the root is constructed, because the constructor looks up the end popup by its code
 * class. The scripts stop, loop or complete the drawn clips at fixed frames, and those completions
 * are what the controller's steps wait for.
 */
#include "content/activities/EN_C_05/EN_C_05.h"

#include "content/activities/EN_C_05/Timeline_3.h"
#include "content/activities/EN_C_05/WordsPracticeClip.h"
#include "content/activities/EN_C_05/WordsPractice_TimeScoreClip.h"
#include "content/activities/frame/ClipHabits.h"
#include "content/activities/frame/EndPopup.h"

namespace moa::activities {

namespace {

// Instance names on the root, two for right and two for wrong answers; the controller picks one of
// each pair at random.
const char* const kFeedbacks[] = {"mcGood0", "mcGood1", "mcBad0", "mcBad1"};

// The intro ends when its inner clip `mc`, placed on its last scripted frame, completes.
void introEnd(platform::Clip& intro) {
  // The outer timeline rests here while `mc` plays on. With its play flag cleared, a pause and
  // resume of the game does not start it again.
  intro.stop();
  habits::setPlay(intro, false);
  auto inner = intro.child<platform::Clip>("mc");
  // Without the inner clip the intro completes at once, so that whoever waits for it still goes
  // on.
  if (!inner) {
    habits::sendComplete(intro);
    return;
  }
  // The registration owns the listener; the listener knows itself only weakly, so that an intro taken
  // away before its inner clip completes leaves nothing behind.
  auto self = std::make_shared<std::weak_ptr<platform::Listener>>();
  // Not a shared pointer: the intro holds its child, the child's registration holds the listener,
  // and a listener holding the intro would close the circle.
  platform::Clip* outer = &intro;
  std::weak_ptr<platform::Clip> weakInner = inner;
  *self = inner->on(platform::events::kComplete, [outer, weakInner, self](platform::Event&) {
    auto in = weakInner.lock();
    auto handle = self->lock();
    if (in && handle) in->removeEventListener(platform::events::kComplete, handle);
    habits::sendComplete(*outer);
  });
}

}  // namespace

void EN_C_05::attachClasses(platform::Library& lib) {
  // Timeline_3 stands for the whole set: once it is attached the rest is too, and a second run
  // would add the frame scripts twice.
  if (lib.hasClass("Timeline_3")) return;
  lib.attachClass<Timeline_3>("Timeline_3");
  lib.attachClass<WordsPractice_TimeScoreClip>("WordsPractice_TimeScoreClip");
  EndPopup::attach(lib, "mc_56", false);

  habits::playFlags(lib, "ENC05_mcAni1", false);
  if (lib.has("ENC05_mcAni1")) lib.addSymbolScript("ENC05_mcAni1", 161, introEnd);
  habits::completeAt(lib, "ENC05_intro_end", 36);

  habits::stopAt(lib, "MCglyphSmithwordCard_L_31", 1);
  habits::stopAt(lib, "MCglyphSmithwordCard_L_31", 2);
  habits::completeAt(lib, "MCglyphSmithwordCard_L_31", 26, false);

  habits::completeAt(lib, "aglyphSmith_Dubo_168", 68, false);
  habits::stopAt(lib, "aglyphSmith_Dubo_168", 107);

  // Drawn over the game and closed to the pointer: taps pass through it.
  if (lib.has("Timeline_38")) {
    lib.addSymbolScript("Timeline_38", 1, [](platform::Clip& c) {
      c.setMouseEnabled(false);
      c.setMouseChildren(false);
    });
  }

  habits::playFlags(lib, "aaaaaaaaaaaaaaaaaadfasd_51", true);
  // At frame 32 the clip goes back to its "ready" label with its play flag cleared, so a resume
  // leaves it at rest.
  if (lib.has("aaaaaaaaaaaaaaaaaadfasd_51")) {
    lib.addSymbolScript("aaaaaaaaaaaaaaaaaadfasd_51", 32, [](platform::Clip& c) {
      habits::setPlay(c, false);
      c.gotoAndStop("ready");
    });
  }

  habits::playFlags(lib, "bggmmmmm_1", false);
  // The loop returns to the label "view" and not to the first frame.
  habits::loopAt(lib, "bggmmmmm_1", 1356, "view");

  habits::playFlags(lib, "mcHurryUp_2", true);
  habits::loopAt(lib, "mcHurryUp_2", 153, 2);

  // Two symbols each for right and wrong share one set of frames: 60 for the right ones, 63 for
  // the wrong ones.
  for (const char* right : {"rightwrongsignal_Omv1_47", "mc_good_b"}) {
    habits::playFlags(lib, right, false);
    habits::completeAt(lib, right, 60);
  }
  for (const char* wrong : {"uuyugreiowe_6", "mc_bad_b"}) {
    habits::playFlags(lib, wrong, true);
    habits::completeAt(lib, wrong, 63);
  }

  const char* const popupFeedbacks[] = {"m_Goodjob_58", "m_Amazing_101", "m_Good_2", "m_Good_3",
                                        "m_Good_4",     "m_Good_5",      "m_Good_6", "m_Good_7"};
  for (const char* feedback : popupFeedbacks) {
    habits::stopAt(lib, feedback, 1);
    habits::completeAt(lib, feedback, 90, false);
  }
  habits::stopAt(lib, "m_btn_163", 1);
  habits::completeAt(lib, "m_btn_163", 99, false);

  habits::stopAt(lib, "mc_viewer", 1);
  // The controller recognises a button by its own name or pointer, which a part inside the button
  // would not match.
  for (const char* button :
       {"btn_start", "btn_replay", "btn_out", "btn_skip", "btn_retry", "btn_exit", "btn_next"})
    habits::tapAsWhole(lib, button);
}

EN_C_05::EN_C_05(const platform::ClipInit& init, platform::ModuleContext context)
    : ActivityRoot(init, std::move(context)) {
  // Each child is optional here; one that is not placed is passed over.
  if (auto popup = child<EndPopup>("mcEndPop")) {
    popup->Hide();
    popup->setVisible(false);
  }
  if (auto error = child<platform::Clip>("mcErrorMessage")) error->gotoAndStop("ready");
  if (auto hurry = getChildByName("mcHurryUp")) hurry->setVisible(false);
  if (auto bgm = child<platform::Clip>("mcBgm")) bgm->gotoAndStop(1);
  for (const char* name : kFeedbacks) {
    if (auto feedback = child<platform::Clip>(name)) feedback->gotoAndStop(1);
  }
}

// Sets the popup and the feedback clips to fixed values, whatever scale and y they were placed
// with.
void EN_C_05::placeInStart() {
  if (auto popup = getChildByName("mcEndPop")) {
    popup->setScaleY(1);
    popup->setY(0);
  }
  for (const char* name : kFeedbacks) {
    if (auto feedback = getChildByName(name)) feedback->setY(kFeedbackY);
  }
}

std::shared_ptr<ActivityClip> EN_C_05::makeController() {
  return std::make_shared<WordsPracticeClip>(*this);
}

}  // namespace moa::activities
