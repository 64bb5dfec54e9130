/*
 * Starts the logo and its sound when the root reaches the stage or the host calls contentsStart(),
 * then on frame 101 of the logo either closes the module or opens the questions. start() reads the
 * survey flag and wires the age items; decide() acts on that flag and wires the choice and start
 * buttons. Taps only fill m_strAge and m_nChoIndex, which onStart() reads through result() and
 * sends with the close. attachClasses() has to come before the constructor, which looks up m_Age
 * as a DragStrip.
 */
#include "content/intro/entry.h"

#include <cmath>

#include "content/lib/SoundEffectManager.h"
#include "platform/display/TextField.h"
#include "platform/event/Event.h"
#include "platform/input/PointerEvent.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"

namespace moa::intro {

using platform::Event;

namespace {

const char* kTag = "intro";

// Stops a clip on its first frame and hides its child `hidden`.
platform::Library::SymbolScript stopAndHide(const char* hidden) {
  // The closure keeps the pointer, not a copy of the text, so pass a string that lives as long as
  // the script, such as a literal.
  return [hidden](platform::Clip& c) {
    c.stop();
    if (auto h = c.getChildByName(hidden)) h->setVisible(false);
  };
}

// The current target is the object the listener was put on, so the handlers get the item or button
// itself; null when that is no display object.
platform::DisplayObject* objectOf(const Event& e) {
  return dynamic_cast<platform::DisplayObject*>(e.currentTarget());
}

}  // namespace

void entry::attachClasses(platform::Library& library) {
  // The strip's class also marks the library as done, so a second call adds no script twice.
  if (library.hasClass(kStripSymbol)) return;
  library.attachClass(kStripSymbol, [](const platform::ClipInit& init) -> std::shared_ptr<platform::Clip> {
    return std::make_shared<content::DragStrip>(init, content::DragStrip::introAge());
  });
  // The list symbols of the library: no logic of the intro uses them.
  if (library.has("list")) library.addSymbolScript("list", 1, stopAndHide("mask_rect"));
  if (library.has("listBox")) library.addSymbolScript("listBox", 1, stopAndHide("height_mc"));
  if (library.has("listRow")) library.addSymbolScript("listRow", 1, stopAndHide("height_mc"));
}

std::string entry::ageLabel(int k) {
  return std::to_string(k) + " 세";
}

// Pads to two digits: 5 gives "05", 12 gives "12".
std::string entry::ageValue(int k) {
  return (k < 10 ? "0" : "") + std::to_string(k);
}

// An index other than 1 or 2 gives an empty string.
std::string entry::choiceValue(int index) {
  return index == 1 ? "01" : index == 2 ? "02" : std::string();
}

entry::entry(const platform::ClipInit& init, const platform::ModuleContext& context)
    : ContentRoot(init, context) {
  intro_ = child<platform::Clip>("_intro");
  age_ = child<content::DragStrip>("m_Age");
  choice_ = child<platform::Container>("m_Choice");
  start_ = getChildByName("b_start");
  if (!intro_) platform::log::warn(kTag, "the root has no logo clip _intro");
  if (!age_) platform::log::warn(kTag, "the root has no age strip m_Age");
  if (!choice_) platform::log::warn(kTag, "the root has no m_Choice");
  if (!start_) platform::log::warn(kTag, "the root has no b_start");
  // The logo waits on its first frame for the start; the choice buttons stand on their normal frame.
  if (intro_) intro_->stop();
  if (choice_) {
    for (const char* name : {"btn1", "btn2"}) {
      if (auto b = choice_->child<platform::Clip>(name)) b->stop();
    }
  }
  // Both this event and contentsStart() lead to start(); whichever comes first does the work, and
  // started_ turns the other into a no-op.
  on(platform::events::kAddedToStage, [this](Event&) { start(); });
}

entry::~entry() = default;

void entry::contentsStart() {
  start();
}

void entry::start() {
  if (started_) return;
  started_ = true;

  platform::Value survey(query().get("survey"));
  double n = survey.number();
  // Only the number 1 skips the questions; a value that does not parse as a number leaves them on.
  // The flag is used later, in decide().
  b_inData = !std::isnan(n) && n == 1;

  if (age_) {
    for (int k = 1; k <= 13; ++k) {
      auto item = age_->item(k);
      if (!item) {
        platform::log::warn(kTag, "the age strip has no mcPos", k);
        continue;
      }
      if (auto ttt = item->child<platform::TextField>("ttt")) {
        ttt->setText(ageLabel(k));
        ttt->setMouseEnabled(false);
      }
      // The item itself is the target of its taps; its name gives its number.
      item->setMouseChildren(false);
      // Wired before the questions open, yet a tap has no effect until decide() calls Init():
      // without press listening the strip records no gap, and IsButtonClick() stays false.
      item->on(platform::events::kClick, [this](Event& e) { onAge(e); });
    }
  }

  Utils::SoundEffectManager::play(*this, kLogoSound, false);
  if (intro_) {
    // The script is in place before playback starts, so the logo cannot pass its decision frame
    // unnoticed.
    intro_->addFrameScript(kDecisionFrame, [this] { decide(); });
    intro_->gotoAndPlay(2);
  }
}

void entry::decide() {
  if (intro_) intro_->stop();
  if (b_inData) {
    sendClose();
    return;
  }
  if (age_) {
    age_->Init();
    // The strip listens for moves and releases on the stage of this object, so a drag goes on when
    // the finger leaves the strip.
    age_->setMain(hostMain());
  }
  if (intro_) {
    platform::tween::to(*intro_, 0.5, {{"alpha", 0}}, {}, &scope());
    // The faded logo stays in the display tree, so its pointer switches go off to keep it from
    // taking taps meant for the questions.
    intro_->setMouseEnabled(false);
    intro_->setMouseChildren(false);
  }
  if (choice_) {
    for (const char* name : {"btn1", "btn2"}) {
      auto btn = choice_->child<platform::Clip>(name);
      if (!btn) {
        platform::log::warn(kTag, "m_Choice has no ", name);
        continue;
      }
      btn->setMouseChildren(false);
      btn->on(platform::events::kClick, [this](Event& e) { onChoice(e); });
    }
  }
  if (auto* c = dynamic_cast<platform::Container*>(start_.get())) c->setMouseChildren(false);
  if (start_) start_->on(platform::events::kClick, [this](Event& e) { onStart(e); });
  Utils::SoundEffectManager::play(*this, kQuestionSound, false);
  asking_ = true;
}

void entry::onAge(Event& e) {
  auto* item = objectOf(e);
  if (!item || !age_) return;
  const std::string& name = item->name();
  // Item names are mcPos plus a number: "mcPos5" has 6 characters and gives "5", "mcPos12" has 7
  // and gives "12".
  std::string digits = name.size() > 6 ? name.substr(name.size() - 2) : name.substr(name.size() - 1);
  int k = std::atoi(digits.c_str());
  if (!age_->IsButtonClick()) return;  // the click ended a drag
  age_->Selected(k);
  if (k >= 1 && k <= 13) m_strAge = ageValue(k);
}

void entry::onChoice(Event& e) {
  auto* btn = objectOf(e);
  if (!btn || !choice_) return;
  // Both buttons go back to normal first, so at most one shows as chosen; a later tap replaces the
  // earlier choice.
  for (const char* name : {"btn1", "btn2"}) {
    if (auto b = choice_->child<platform::Clip>(name)) b->gotoAndStop(1);
  }
  if (auto* clip = dynamic_cast<platform::Clip*>(btn)) clip->gotoAndStop(2);
  const std::string& name = btn->name();
  // The digit follows "btn": for "btn2", name[3] is '2' and the index becomes 2.
  if (name.size() >= 4) m_nChoIndex = name[3] - '0';
}

std::string entry::result() const {
  // Index 0 means no choice yet. With age "12" and button 2 the result is "12#02#".
  if (m_strAge.empty() || m_nChoIndex == 0) return {};
  return m_strAge + "#" + choiceValue(m_nChoIndex) + "#";
}

void entry::onStart(Event&) {
  std::string data = result();
  // With an answer still missing the tap is ignored and the module stays open.
  if (data.empty()) return;
  sendClose(data);
}

}  // namespace moa::intro
