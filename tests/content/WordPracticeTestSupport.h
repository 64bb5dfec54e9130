// The word practice hosted in a recording hub, with the steps of a game on the virtual clock.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "HostedModule.h"
#include "content/activities/EN_C_05/EN_C_05.h"
#include "content/activities/EN_C_05/Timeline_3.h"
#include "content/activities/EN_C_05/WordsPracticeClip.h"
#include "content/activities/EN_C_05/WordsPractice_TimeScoreClip.h"
#include "content/activities/frame/EndPopup.h"
#include "platform/display/TextField.h"

namespace contenttest {

using moa::activities::EN_C_05;
using moa::activities::EndPopup;
using moa::activities::Timeline_3;
using moa::activities::WordsPractice_TimeScoreClip;
using moa::activities::WordsPracticeClip;
namespace habits = moa::activities::habits;

class WordPracticeTest : public HostedModuleTest {
 protected:
  void SetUp() override {
    HostedModuleTest::SetUp();
    if (IsSkipped()) return;
    shell.seedRandom(12);
  }

  // Loaded in the hub and started; the controller is built at the first tick.
  void open() {
    root = host<EN_C_05>("STUDY/EN/EN_C_05", "", true);
    ASSERT_TRUE(root);
    frames(1);
    game = std::dynamic_pointer_cast<WordsPracticeClip>(root->mClip());
    ASSERT_TRUE(game);
    subject = root->child<Timeline_3>("mcSubject");
    panel = root->child<WordsPractice_TimeScoreClip>("mcTimeAndScore");
    popup = root->child<EndPopup>("mcEndPop");
    ASSERT_TRUE(subject && panel && popup);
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
  ClipPtr card(int i) const { return subject->child<Clip>("mcAns" + std::to_string(i)); }
  DisplayObject& named(const std::string& name) const { return *root->getChildByName(name); }
  DisplayObject& inSubject(const std::string& name) const { return *subject->getChildByName(name); }
  std::string panelText(const std::string& field) const {
    auto t = panel->child<TextField>(field);
    return t ? t->text() : "?";
  }
  std::string cardText(int i, const char* field) const {
    auto sub = card(i)->child<Container>("mcSub");
    auto t = sub ? std::dynamic_pointer_cast<TextField>(sub->getChildByName(field)) : nullptr;
    return t ? t->text() : "?";
  }
  bool hintShown(int i) const {
    auto sub = card(i)->child<Container>("mcSub");
    return sub && sub->getChildByName("txtHint")->visible();
  }
  bool popupOpen() const { return popup->visible(); }

  // Skip the intro, press start, and wait for the first question to open.
  void toFirstQuestion() {
    ASSERT_TRUE(game->introShown());
    tap(named("mcSkip"));
    ASSERT_FALSE(game->introShown());
    tap(inSubject("btnStart"));
    ASSERT_TRUE(until([&] { return game->cardsWired(); }));
  }
  // Taps the right card or a wrong one and waits for what follows the feedback.
  void choose(bool right) {
    int pick = right ? game->answer() : (game->answer() + 1) % 3;
    tap(*card(pick));
    ASSERT_FALSE(game->cardsWired());
    ASSERT_TRUE(until([&] { return game->cardsWired() || popupOpen(); }));
  }
  // Until the threefold narration of the question word has ended.
  void untilWordSpoken() {
    ASSERT_TRUE(until([&] { return !game->wordSounding(); }));
  }

  std::shared_ptr<EN_C_05> root;
  std::shared_ptr<WordsPracticeClip> game;
  std::shared_ptr<Timeline_3> subject;
  std::shared_ptr<WordsPractice_TimeScoreClip> panel;
  std::shared_ptr<EndPopup> popup;
};

}  // namespace contenttest
