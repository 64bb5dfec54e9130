// The word study and quiz hosted in a recording hub, with the steps of its scenes on the virtual clock.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "HostedModule.h"
#include "content/activities/EN_C_11/EN_C_11.h"
#include "content/activities/EN_C_11/VocalirClip_SceneQuiz.h"
#include "content/activities/EN_C_11/VocalirClip_SceneStudy.h"
#include "content/activities/EN_C_11/VocalisClip.h"
#include "platform/display/TextField.h"
#include "platform/sound/Mixer.h"

namespace contenttest {

using moa::activities::EN_C_11;
using moa::activities::VocalirClip_SceneQuiz;
using moa::activities::VocalirClip_SceneStudy;
using moa::activities::VocalisClip;

class WordStudyTest : public HostedModuleTest {
 protected:
  void SetUp() override {
    HostedModuleTest::SetUp();
    if (IsSkipped()) return;
    shell.seedRandom(7);
  }

  // Loaded in the hub and started; the controller is built at the first tick.
  void open() {
    root = host<EN_C_11>("STUDY/EN/EN_C_11", "", true);
    ASSERT_TRUE(root);
    frames(1);
    game = std::dynamic_pointer_cast<VocalisClip>(root->mClip());
    ASSERT_TRUE(game);
    study = root->child<VocalirClip_SceneStudy>("mcSceneStudy");
    quiz = root->child<VocalirClip_SceneQuiz>("mcSceneQuiz");
    ASSERT_TRUE(study && quiz);
  }
  // Frame turns until `done` holds (at most `limit`); false when it never did.
  bool until(const std::function<bool()>& done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  ClipPtr rootClip(const std::string& name) const { return root->child<Clip>(name); }
  ClipPtr inStudy(const std::string& name) const { return study->child<Clip>(name); }
  ClipPtr inQuiz(const std::string& name) const { return quiz->child<Clip>(name); }
  ClipPtr box(int i) const { return inQuiz("mcBox" + std::to_string(i)); }
  // Taps through the real pointer, so that what covers the object gets the tap.
  void tapRoot(const std::string& name) { tap(*root->getChildByName(name)); }
  void tapStudy(const std::string& name) { tap(*study->getChildByName(name)); }
  void tapQuiz(const std::string& name) { tap(*quiz->getChildByName(name)); }
  void tapIn(const ClipPtr& holder, const std::string& name) { tap(*holder->getChildByName(name)); }

  std::string narration() const { return game->narrator().currentName(); }
  std::string pauseNarration() { return game->pauseNarrator().currentName(); }
  static std::string text(const ClipPtr& holder, const std::string& field) {
    auto tf = holder ? holder->child<TextField>(field) : nullptr;
    return tf ? tf->text() : "?";
  }
  std::string boxText(int i) const {
    auto mcTf = box(i)->child<Clip>("mcTf");
    auto tf = mcTf ? mcTf->child<TextField>("tf") : nullptr;
    return tf ? tf->text() : "?";
  }
  std::string studyNumber() const {
    auto tf = study->child<TextField>("tfNum");
    return tf ? tf->text() : "?";
  }
  std::string quizNumber() const {
    auto tf = quiz->child<TextField>("tfNum");
    return tf ? tf->text() : "?";
  }

  // The study opened from the board; its first word's run has started.
  void openStudy() {
    tapRoot("btnStudy");
    ASSERT_TRUE(study->visible());
  }
  // Until the study timeline stands on `frame` (or has passed it while running).
  bool untilStudyFrame(int frame) {
    return until([&] { return study->currentFrame() >= frame; });
  }
  // The quiz opened (the quiz button unlocked by hand, as the end of a word's run does).
  void openQuiz() {
    rootClip("btnQuiz")->gotoAndStop(2);
    tapRoot("btnQuiz");
    ASSERT_TRUE(quiz->visible());
  }
  bool untilAsked(int q) {
    return until([&] { return quiz->question() == q && quiz->boxesOpen(); }, 2000);
  }
  bool endPopShown() const { return inQuiz("mcQuizEndPop")->visible(); }

  std::shared_ptr<EN_C_11> root;
  std::shared_ptr<VocalisClip> game;
  std::shared_ptr<VocalirClip_SceneStudy> study;
  std::shared_ptr<VocalirClip_SceneQuiz> quiz;
};

}  // namespace contenttest
