/*
 * Lets the user choose edition and sound without touching the global state until confirm is
 * pressed. The constructor copies the current settings into entry_ and effect_; taps on the four
 * boxes change only these copies and move a mark. Confirm stores the sound setting, then calls
 * back(), or proceed() if the edition changed; cancel calls back() and the copies are dropped.
 * init() must run before view(), listen() and block().
 */
#include "OPTION/Obody.h"

#include "AG/cGlobal.h"
#include "RSC/RbgIMG.h"
#include "RSC/RoptionIMG.h"
#include "platform/sound/Mixer.h"

namespace moa {
namespace {

// Two rows of two choice boxes: the edition row above the sound row; a mark sits 44 units right of
// and below the corner of the box it marks.
constexpr double kColumnX[2] = {703, 1023};
constexpr double kEditionY = 361, kSoundY = 571;
constexpr double kMark = 44;
// The text panel above the grid; cancel and confirm side by side below it.
constexpr double kPanelX = 510, kPanelY = 130;
constexpr double kCancelX = 713, kConfirmX = 1033, kButtonsY = 800;

}  // namespace

Obody::Obody(ScreenView& main, platform::Container& ui, bool infant)
    : infant_(infant), main_(main), ui_(ui), entry_(cGlobal::entry), effect_(cGlobal::effect) {}

Obody::~Obody() = default;

void Obody::init() {
  platform::Mixer::stopAll();

  frm_ = std::make_unique<cImageA>(ui_);
  frm_->init(RbgIMG::getWND(3), 0, 0);
  frm_->setName("frm");
  txtA_ = std::make_unique<cImageA>(ui_);
  txtA_->init(RoptionIMG::getStatic(infant_ ? 2u : 1u), kPanelX, kPanelY);
  txtA_->setName("txtA");

  btnA_ = std::make_unique<cButtonO>(ui_);
  btnA_->init(1, "btnA", RoptionIMG::getButton(1, "N"), RoptionIMG::getButton(1, "C"),
              RoptionIMG::getButton(1, "C"), nullptr, cAttr::at(kCancelX, kButtonsY));
  btnB_ = std::make_unique<cButtonO>(ui_);
  btnB_->init(2, "btnB", RoptionIMG::getButton(2, "N"), RoptionIMG::getButton(2, "C"),
              RoptionIMG::getButton(2, "C"), nullptr, cAttr::at(kConfirmX, kButtonsY));
  // The key also picks the box image, so both boxes of a column share it: 3 on the left, 4 on the
  // right. handler() therefore has to tell the buttons apart by name.
  auto box = [this](unsigned key, const char* name, int column, double y) {
    auto b = std::make_unique<cButtonL>(ui_);
    b->init(key, name, RoptionIMG::getButton(static_cast<int>(key), "N"), cAttr::at(kColumnX[column], y));
    return b;
  };
  btnC_ = box(3, "btnC", 0, kEditionY);
  btnE_ = box(3, "btnE", 0, kSoundY);
  btnD_ = box(4, "btnD", 1, kEditionY);
  btnF_ = box(4, "btnF", 1, kSoundY);

  // Both marks start at 0, 0 and get their real place from mark() below, before view() draws them.
  chkA_ = std::make_unique<cImageA>(ui_);
  chkA_->init(RoptionIMG::getButton(3, "C"), 0, 0);
  chkA_->setName("chkA");
  chkB_ = std::make_unique<cImageA>(ui_);
  chkB_->init(RoptionIMG::getButton(4, "C"), 0, 0);
  chkB_->setName("chkB");
  // The pending edition is the screen's own: a home is only reached while the edition is its own.
  mark(*chkA_, kEditionY, infant_);
  mark(*chkB_, kSoundY, effect_ == cGlobal::_EFFECT_ON);
}

// The infant mark lands at 703 + 44 = 747, 361 + 44 = 405, the primary one at x 1067. The place is
// absolute, so tapping the same box again changes nothing.
void Obody::mark(cImageA& chk, double y, bool first) {
  chk.locate(kColumnX[first ? 0 : 1] + kMark, y + kMark);
}

void Obody::view() {
  frm_->view();
  txtA_->view();
  btnA_->view();
  btnB_->view();
  btnC_->view();
  btnD_->view();
  btnE_->view();
  btnF_->view();
  chkA_->view();
  chkB_->view();
}

// The two button types are handed out through their base class, so one loop can wire, block or
// clear them all.
std::array<cButton*, 6> Obody::buttons() const {
  return {btnA_.get(), btnB_.get(), btnC_.get(), btnD_.get(), btnE_.get(), btnF_.get()};
}

void Obody::listen() {
  for (cButton* b : buttons()) {
    b->listen([this](platform::Event& e, unsigned key, const std::string& name, const cItemData& item) {
      handler(e, key, name, item);
    });
  }
}

void Obody::block() {
  for (cButton* b : buttons()) b->block();
}

void Obody::clear() {
  for (cButton* b : buttons()) {
    if (b) b->clear();
  }
}

void Obody::back() {
  main_.push(infant_ ? "uiHomeA" : "uiHomeB", platform::NavData::make({{"update", false}}), cGlobal::change);
}

// The home is chosen by infant_, not entry_, so call this only when the pending edition differs
// from the screen's own; otherwise the stored edition and the opened home would disagree.
void Obody::proceed() {
  cGlobal::entry = entry_;
  main_.push(infant_ ? "uiHomeB" : "uiHomeA", nullptr, cGlobal::cross);
}

void Obody::handler(platform::Event&, unsigned, const std::string& name, const cItemData&) {
  if (name == "btnA") {
    back();
  } else if (name == "btnB") {
    cGlobal::effect = effect_;
    // Choosing the other edition and then the first one again leaves both values equal and counts
    // as no change.
    if (entry_ == cGlobal::entry) {
      back();
    } else {
      proceed();
    }
  } else if (name == "btnC") {
    entry_ = cGlobal::_INFANT;
    mark(*chkA_, kEditionY, true);
  } else if (name == "btnD") {
    entry_ = cGlobal::_PRIMARY;
    mark(*chkA_, kEditionY, false);
  } else if (name == "btnE") {
    effect_ = cGlobal::_EFFECT_ON;
    mark(*chkB_, kSoundY, true);
  } else if (name == "btnF") {
    effect_ = cGlobal::_EFFECT_OFF;
    mark(*chkB_, kSoundY, false);
  }
}

}  // namespace moa
