/*
 * Builds the home screen for both editions from one button table and routes each press to the next
 * screen. init() creates the images, buttons and greeting, and view(), listen() and block() rely
 * on them. The address a player needs is fixed in init() and travels with its button as item data;
 * handler() picks the screen by button name and wraps that item through playerData(). The infant_
 * flag selects the background, the third button, and the exit and option screens.
 */
#include "HOME/Hbody.h"

#include "AG/cGlobal.h"
#include "AG/cPath.h"
#include "RSC/RbgIMG.h"
#include "RSC/RhomeIMG.h"
#include "platform/log/Log.h"
#include "platform/sound/Mixer.h"

namespace moa {
namespace {

// An upper row of five, a lower row of four, three along the top edge at the right.
constexpr Hbody::Menu kMenus[] = {
    {1, "mnuA", 90, 300},    {2, "mnuB", 440, 300},   {3, "mnuC", 790, 300},   {5, "mnuE", 1140, 300},
    {6, "mnuF", 1490, 300},  {7, "mnuG", 265, 680},   {8, "mnuH", 615, 680},   {9, "mnuI", 965, 680},
    {10, "mnuJ", 1315, 680}, {11, "mnuK", 1220, 40},  {12, "mnuL", 1440, 40},  {13, "mnuM", 1660, 40},
};

// The tag image sits over the buttons, at the same place on both homes.
constexpr double kTagX = 668, kTagY = 603;

}  // namespace

Hbody::Hbody(ScreenView& main, platform::Container& ui, platform::NavDataPtr data, std::string code, bool infant)
    : _CODE(std::move(code)), infant_(infant), main_(main), ui_(ui), data_(std::move(data)) {}

Hbody::~Hbody() = default;

const char* Hbody::viewOf(unsigned entry) {
  if (entry == cGlobal::_INFANT) return "uiHomeA";
  if (entry == cGlobal::_PRIMARY) return "uiHomeB";
  return nullptr;
}

void Hbody::init() {
  // Silences what the previous screen left playing. The global state is cleared before the paths
  // below are built, because they are taken from it.
  platform::Mixer::stopAll();
  cGlobal::clear();

  bg_ = std::make_unique<cImageA>(ui_);
  bg_->init(RbgIMG::getWND(infant_ ? 1 : 2), 0, 0);

  // Paths are built once, from the global state of this moment.
  auto module = [](std::string path) { return platform::NavData::make({{"url", std::move(path)}}); };
  for (std::size_t i = 0; i < mnu_.size(); ++i) {
    // m is a copy, so the swap on the next line leaves the shared table untouched.
    Menu m = kMenus[i];
    // The table lists the infant set. For the primary edition slot 2 becomes key 4 at the same
    // place (790, 300), so both editions fill twelve slots, with keys 1, 2, 3, 5 or 1, 2, 4, 5 at
    // the front.
    if (m.key == 3 && !infant_) m = Menu{4, "mnuD", m.x, m.y};
    cItemData item;
    // Keys 1, 2, 7 and 13 carry no item, as handler() opens their screens without one. A new
    // button that plays something needs a case here and its name in handler().
    switch (m.key) {
      case 3: item = module(cPath::study(cPath::_KORN)); break;
      case 4: item = module(cPath::study(cPath::_MATH)); break;
      case 5: item = module(cPath::study(cPath::_ENSP)); break;
      case 6: item = module(cPath::video("MC/MC_2.MP4")); break;
      case 8: item = module(cPath::video("MC/MC_3.MP4")); break;
      case 9: item = module(cPath::video("MC/MC_4.MP4")); break;
      case 10: item = module(cPath::event()); break;
      case 11: item = module(cPath::video("MC/MC_1.MP4")); break;
      case 12: item = module(cPath::sign("B")); break;
      default: break;
    }
    cAttr attr;
    attr.x = m.x;
    attr.y = m.y;
    mnu_[i] = std::make_unique<cButtonO>(ui_);
    // Images go by key, not by slot: slot 3 holds key 5 and loads the images of 5.
    mnu_[i]->init(m.key, m.name, RhomeIMG::getButton(static_cast<int>(m.key), "N"),
                  RhomeIMG::getButton(static_cast<int>(m.key), "C"), RhomeIMG::getButton(static_cast<int>(m.key), "D"),
                  cGlobal::beep.getSound(1, "A"), attr, item);
  }

  tagA_ = std::make_unique<cImageA>(ui_);
  tagA_->init(RhomeIMG::getStatic(1), kTagX, kTagY);
  sndA_ = std::make_unique<cSoundB>(cGlobal::beep.getSound(1, "B"));
  sndA_->init();
}

void Hbody::view() {
  // Only a plain arrival or one that asks for it greets.
  if (!data_ || data_->get("update").boolean()) sndA_->play();
  // The background goes first and the tag last, so that the buttons cover the one and the tag lies
  // over the buttons.
  bg_->view();
  for (auto& b : mnu_) b->view();
  tagA_->view();
}

void Hbody::listen() {
  for (auto& b : mnu_) {
    b->listen([this](platform::Event& e, unsigned key, const std::string& name, const cItemData& item) {
      handler(e, key, name, item);
    });
  }
}

void Hbody::block() {
  for (auto& b : mnu_) b->block();
}

void Hbody::clear() {
  // The null checks let clear() run before init() or after a partial one; view(), listen() and
  // block() have no such checks.
  if (sndA_) sndA_->stop();
  for (auto& b : mnu_) {
    if (b) b->clear();
  }
}

void Hbody::back() {
  // data_ is handed on under "arg" as it arrived, so it is null after a plain arrival.
  push(infant_ ? "uiExitPopA" : "uiExitPopB", platform::NavData::make({{"from", _CODE}, {"arg", data_}}),
       cGlobal::change);
}

platform::NavDataPtr Hbody::playerData(const cItemData& item) const {
  // The item is nested, not merged: a video button on the infant home gives "from" = "HA" and
  // "arg" = an object whose "url" is the video's path.
  return platform::NavData::make({{"from", _CODE}, {"arg", item}});
}

void Hbody::push(const std::string& view, platform::NavDataPtr data, double ms) {
  main_.push(view, std::move(data), ms);
}

void Hbody::handler(platform::Event&, unsigned, const std::string& name, const cItemData& item) {
  if (name == "mnuA") {
    // Tests the global entry at the time of the press, not infant_; with any other value the
    // button does nothing. The letters cross over here: the infant edition, whose home is uiHomeA,
    // opens uiMasterB.
    if (cGlobal::entry == cGlobal::_INFANT) {
      push("uiMasterB", platform::NavData::make({{"page", cGlobal::_MB}, {"entry", true}}), cGlobal::cross);
    } else if (cGlobal::entry == cGlobal::_PRIMARY) {
      push("uiMasterA", platform::NavData::make({{"page", cGlobal::_MA}, {"entry", true}}), cGlobal::cross);
    }
  } else if (name == "mnuB") {
    push("uiLibrary", nullptr, cGlobal::cross);
  } else if (name == "mnuC" || name == "mnuD" || name == "mnuE") {
    push("uiPlayS", playerData(item), cGlobal::cross);
  } else if (name == "mnuF" || name == "mnuH" || name == "mnuI" || name == "mnuK") {
    push("uiPlayV", playerData(item), cGlobal::cross);
  } else if (name == "mnuG") {
    push("uiKeyA", nullptr, cGlobal::cross);
  } else if (name == "mnuJ") {
    push("uiPlayE", playerData(item), cGlobal::cross);
  } else if (name == "mnuL") {
    push("uiPlayW", playerData(item), cGlobal::cross);
  } else if (name == "mnuM") {
    push(infant_ ? "uiOptionA" : "uiOptionB", nullptr, cGlobal::change);
  }
}

}  // namespace moa
