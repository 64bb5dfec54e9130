/*
 * Builds a popup of one frame and two buttons, with a single infant flag choosing the code, the
 * frame picture, the button row and the home that back() returns to. init() has to run before
 * view(), listen() and block(), which use the widgets unchecked; clear() tests the buttons first
 * and may come earlier. Both buttons report to one handler, which tells them apart by name: btnA
 * ends the app and btnB pushes the next screen.
 */
#include "POPUP/ExitPopup.h"

#include "AG/cGlobal.h"
#include "AG/cPath.h"
#include "RSC/RbgIMG.h"
#include "RSC/RpopupIMG.h"
#include "platform/app/AppShell.h"
#include "platform/sound/Mixer.h"

namespace moa {
namespace {

// One row, the exit button left of the sign-up button; the primary popup's row is a little higher and
// its buttons closer together.
struct Row {
  double exitX, signX, y;
};
constexpr Row kInfant{560, 1000, 700};
constexpr Row kPrimary{590, 970, 660};

}  // namespace

ExitPopup::ExitPopup(ScreenView& main, platform::Container& ui, platform::NavDataPtr data, bool infant)
    : main_(main), _CODE(infant ? "HA" : "HB"), infant_(infant), ui_(ui), data_(std::move(data)) {}

ExitPopup::~ExitPopup() = default;

void ExitPopup::init() {
  // Stopped before anything is built, so that sound already playing does not run on behind the
  // popup.
  platform::Mixer::stopAll();
  const Row& row = infant_ ? kInfant : kPrimary;
  frm_ = std::make_unique<cImageA>(ui_);
  frm_->init(RbgIMG::getWND(infant_ ? 4 : 5), 0, 0);
  frm_->setName("frm");
  btnA_ = std::make_unique<cButtonO>(ui_);
  btnA_->init(1, "btnA", RpopupIMG::getButton(1, "N"), RpopupIMG::getButton(1, "C"),
              RpopupIMG::getButton(1, "C"), nullptr, cAttr::at(row.exitX, row.y));
  btnB_ = std::make_unique<cButtonO>(ui_);
  btnB_->init(2, "btnB", RpopupIMG::getButton(2, "N"), RpopupIMG::getButton(2, "C"),
              RpopupIMG::getButton(2, "C"), nullptr, cAttr::at(row.signX, row.y),
              platform::NavData::make({{"url", cPath::sign("B")}}));
}

void ExitPopup::view() {
  frm_->view();
  btnA_->view();
  btnB_->view();
}

void ExitPopup::listen() {
  // Captures `this`, which holds because the popup owns the buttons that keep the callback.
  cHandler proc = [this](platform::Event& e, unsigned key, const std::string& name, const cItemData& item) {
    handler(e, key, name, item);
  };
  btnA_->listen(proc);
  btnB_->listen(proc);
}

void ExitPopup::block() {
  btnA_->block();
  btnB_->block();
}

void ExitPopup::clear() {
  if (btnA_) btnA_->clear();
  if (btnB_) btnB_->clear();
}

void ExitPopup::back() {
  main_.push(infant_ ? "uiHomeA" : "uiHomeB", platform::NavData::make({{"update", false}}), cGlobal::change);
}

void ExitPopup::handler(platform::Event&, unsigned, const std::string& name, const cItemData& item) {
  if (name == "btnA") {
    // No question and nothing stored: the run's edition and sound setting end with it.
    platform::AppShell::current().exit();
  } else if (name == "btnB") {
    // `from` is "HA" or "HB", so the pushed screen can tell which popup it was opened from.
    main_.push("uiPlayW", platform::NavData::make({{"from", _CODE}, {"arg", item}}), cGlobal::cross);
  }
}

}  // namespace moa
