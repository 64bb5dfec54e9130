#include "content/activities/EN_C_10/EN_C_10.h"

#include "content/activities/EN_C_10/Quizbolt_MotionClip.h"
#include "content/activities/EN_C_10/Timeline_23.h"
#include "content/activities/EN_C_10/Timeline_55.h"
#include "content/activities/frame/ClipHabits.h"
#include "content/activities/frame/EndPopup.h"
#include "content/lib/DorvanEvent.h"

namespace moa::activities {

namespace {

// Drawn buttons answer a tap as one object, so that routing by name sees the button.
const char* const kButtons[] = {"btn_out",         "btn_check",      "btn_complete",
                                "btn_retry_wrong", "btn_sheet_next", "btn_retry_first",
                                "btn_retry",       "btn_next",       "btn_exit"};
// Drawn clips of several frames that the code moves and stops.
const char* const kStills[] = {"mc_pictures", "mc_num", "mc_navi", "mc_ox"};

}  // namespace

EN_C_10::EN_C_10(const platform::ClipInit& init, const platform::ModuleContext& context)
    : ActivityRoot(init, context) {
  if (auto pop = child<platform::Clip>("mcEndPop")) {
    pop->stop();
    pop->setVisible(false);
  }
  if (auto hurry = getChildByName("mcHurryUp")) hurry->setVisible(false);
  if (auto character = child<platform::Clip>("mcChar")) character->gotoAndStop("ready");
}

EN_C_10::~EN_C_10() = default;

void EN_C_10::attachClasses(platform::Library& library) {
  if (library.hasClass("Timeline_23")) return;
  library.attachClass<Timeline_23>("Timeline_23");
  library.attachClass<Timeline_55>("Timeline_55");
  EndPopup::attach(library, "mc_69", true);
  // The sentence: each question on its own frame; the blanks and the flying word start hidden.
  if (library.has("Timeline_6")) {
    library.addSymbolScript("Timeline_6", 1, [](platform::Clip& c) {
      c.stop();
      for (const char* name : {"box0", "box1", "box"}) {
        if (auto b = c.getChildByName(name)) b->setVisible(false);
      }
    });
  }
  // The character: resting at "ready", its intro from "view" to its last frame; never a pointer target.
  habits::playFlags(library, "mcDubo03", true);
  habits::completeAt(library, "mcDubo03", kCharEnd);
  if (library.has("mcDubo03")) {
    library.addSymbolScript("mcDubo03", 1, [](platform::Clip& c) {
      c.setMouseEnabled(false);
      c.setMouseChildren(false);
    });
  }
  // The end popup's feedback clips.
  for (std::string feed : {std::string("fb_default")}) {
    habits::stopAt(library, feed, 1);
    habits::completeAt(library, feed, kFeedEnd, false);
  }
  for (int k = 0; k < EndPopup::kGoodVariants; ++k) {
    const std::string feed = "fb_good" + std::to_string(k);
    habits::stopAt(library, feed, 1);
    habits::completeAt(library, feed, kFeedEnd, false);
  }
  for (const char* still : kStills) habits::stopAt(library, still, 1);
  for (const char* button : kButtons) habits::tapAsWhole(library, button);
}

std::shared_ptr<ActivityClip> EN_C_10::makeController() {
  // The root's listeners come before the controller's own EXIT_CONTENTS listener.
  startHandle_ = on(content::DorvanEvent::CONTENTS_START, [this](platform::Event&) { contentsStart(); });
  exitHandle_ = on(content::DorvanEvent::EXIT_CONTENTS, [this](platform::Event& e) { fnExitContents(&e); });
  return std::make_shared<Quizbolt_MotionClip>(*this);
}

void EN_C_10::placeInStart() {
  if (auto pop = getChildByName("mcEndPop")) {
    pop->setScaleY(1);
    pop->setY(0);
  }
}

void EN_C_10::fnRemoveEventListener(platform::Event* e) {
  if (startHandle_) removeEventListener(content::DorvanEvent::CONTENTS_START, startHandle_);
  if (exitHandle_) removeEventListener(content::DorvanEvent::EXIT_CONTENTS, exitHandle_);
  startHandle_.reset();
  exitHandle_.reset();
  ActivityRoot::fnRemoveEventListener(e);
}

}  // namespace moa::activities
