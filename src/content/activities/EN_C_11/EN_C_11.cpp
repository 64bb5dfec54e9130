/*
 * Sets up the word module and hands its words to the controller. attachClasses binds the two scene
 * classes and puts stops, loops and completions on the drawn clips, which the scenes rely on to
 * know when an animation has ended. The constructor hides both scenes; once the controller is
 * built the root listens for the host's start and exit commands, and startController passes the
 * words on before the start.
 */
#include "content/activities/EN_C_11/EN_C_11.h"

#include "content/activities/EN_C_11/VocalirClip_SceneQuiz.h"
#include "content/activities/EN_C_11/VocalirClip_SceneStudy.h"
#include "content/activities/EN_C_11/VocalisClip.h"
#include "content/activities/frame/ClipHabits.h"
#include "content/lib/DorvanEvent.h"

namespace moa::activities {

const WordSetting& EN_C_11::words() {
  // Built on the first call and shared afterwards. The English and Korean lists pair by index:
  // entry 1 is "afternoon" and "낮, 오후", so both must keep the same order.
  static const WordSetting setting{7,
                                   {"morning", "afternoon", "evening"},
                                   {"아침", "낮, 오후", "저녁"},
                                   {"night", "hello", "hi", "bye"},
                                   {"밤", "반가워", "안녕", "잘가"},
                                   kCode};
  return setting;
}

void EN_C_11::attachClasses(platform::Library& lib) {
  // A library that already has the classes is left alone, so a second call does not add the frame
  // scripts twice.
  if (lib.hasClass("QIR47_mcSceneStudy")) return;
  lib.attachClass<VocalirClip_SceneStudy>("QIR47_mcSceneStudy");
  lib.attachClass<VocalirClip_SceneQuiz>("QIR47_mcSceneQuiz");
  for (const char* s : {"mcWord_0", "mcWord_1", "mcWord_2", "study_img", "study_wordE_black",
                        "study_wordE_pink", "study_mask", "study_wordK", "study_writing", "quiz_img"}) {
    habits::stopAt(lib, s, 1);
    habits::stopAt(lib, s, kViewEnd);
  }
  // One frame per word, or two looks of a button.
  for (const char* s : {"study_img_mc", "study_writing_mc", "quiz_img_mc", "mcSceneQuiz_tf", "btnQuiz_44",
                        "study_btnPlayPause", "study_btnKor"})
    habits::stopAt(lib, s, 1);
  habits::loopAt(lib, "btnStudy_43", 40, "ready");
  habits::stopAt(lib, "btnOut_43", 1);
  // The quiz's popup handlers choose by the name of the tapped target, which therefore has to be
  // the button itself and not a shape drawn inside it.
  for (const char* s : {"btnOut_43", "mcDimm_45", "btnQuiz_44", "study_btnPlayPause", "study_btnKor",
                        "study_btnQuizGo", "study_btnReStudy", "study_btnStudyOut", "quiz_btnQuizOut",
                        "quiz_btnQuizResume", "quiz_btnReQuiz", "quiz_btnLeave"})
    habits::tapAsWhole(lib, s);
  // The choice box: "ok" ends on 44 and "no" on 90, each with "complete"; "answer" stops on 61.
  habits::stopAt(lib, "mcSceneQuiz_box_50", 1);
  // The quiz waits for this completion after a tap before it speaks the word. "answer" needs none,
  // because the end of the narration moves the quiz on.
  habits::completeAt(lib, "mcSceneQuiz_box_50", 44, false);
  habits::stopAt(lib, "mcSceneQuiz_box_50", 61);
  habits::completeAt(lib, "mcSceneQuiz_box_50", 90, false);
  // This completion is the quiz's time limit: it leads to timeOut unless a box was tapped first.
  habits::completeAt(lib, "mcSceneQuiz_Gauge_47", 262, false);
  habits::stopAt(lib, "quiz_outPop", 1);
  habits::stopAt(lib, "quiz_outPop", 15);
}

EN_C_11::EN_C_11(const platform::ClipInit& init, platform::ModuleContext context)
    : ActivityRoot(init, std::move(context)) {
  if (auto study = getChildByName("mcSceneStudy")) study->setVisible(false);
  if (auto quiz = child<VocalirClip_SceneQuiz>("mcSceneQuiz")) {
    // Puts the popups away and closes the boxes before the scene is first opened.
    quiz->Init();
    quiz->setVisible(false);
  }
}

EN_C_11::~EN_C_11() = default;

std::shared_ptr<ActivityClip> EN_C_11::makeController() {
  return std::make_shared<VocalisClip>(*this);
}

void EN_C_11::controllerBuilt() {
  startHandle_ = on(content::DorvanEvent::CONTENTS_START, [this](platform::Event&) { contentsStart(); });
  exitHandle_ = on(content::DorvanEvent::EXIT_CONTENTS, [this](platform::Event& e) { fnExitContents(&e); });
}

void EN_C_11::startController() {
  // The cast is unchecked, so makeController must go on building a VocalisClip.
  auto controller = std::static_pointer_cast<VocalisClip>(mClip());
  const WordSetting& w = words();
  controller->Setting(w.studyLength, w.english, w.korean, w.englishWrong, w.koreanWrong);
  controller->contentsStart(w.prefix);
}

void EN_C_11::fnRemoveEventListener(platform::Event* e) {
  if (startHandle_) removeEventListener(content::DorvanEvent::CONTENTS_START, startHandle_);
  if (exitHandle_) removeEventListener(content::DorvanEvent::EXIT_CONTENTS, exitHandle_);
  // Cleared handles make a second call skip the removal.
  startHandle_.reset();
  exitHandle_.reset();
  ActivityRoot::fnRemoveEventListener(e);
}

}  // namespace moa::activities
