/*
 * Builds both library tab pages at once and switches between them by showing and hiding widgets,
 * so a tab change opens no new view. init() creates everything and ends in toggle(), which shows
 * the page asked for by the record; view() then draws the widgets and listen() wires the buttons
 * to one handler. That handler goes by widget name: the tab buttons call toggle(), the rest push a
 * view on main_. init() has to run before view(), listen() and block(), which use the widgets
 * unchecked.
 */
#include "LIBRARY/Lbody.h"

#include "AG/cGlobal.h"
#include "HOME/Hbody.h"
#include "RSC/RbgIMG.h"
#include "RSC/RlibraryIMG.h"
#include "RSC/RtopIMG.h"
#include "platform/sound/Mixer.h"

namespace moa {
namespace {

// The top bar: the tab of tab page 2 on the left, the tab of tab page 1 on the right, the back button.
constexpr double kTabLeftX = 665, kTabRightX = 962, kTopY = 17;
constexpr double kBackX = 30;

// Four shelf buttons in a row on each tab page.
constexpr double kShelfX[4] = {80, 540, 1000, 1460};
constexpr double kShelfY[2] = {330, 390};  // tab page 1 (taller buttons), tab page 2

const char* const kShelfNames[8] = {"mnuA", "mnuB", "mnuC", "mnuD", "mnuE", "mnuF", "mnuG", "mnuH"};
// Parallel to kShelfNames: the index of a tapped name picks the view, so mnuC at index 2 opens
// uiLibraryC.
const char* const kShelfViews[8] = {"uiLibraryA", "uiLibraryB", "uiLibraryC", "uiLibraryD",
                                    "uiLibraryE", "uiLibraryF", "uiLibraryG", "uiLibraryH"};

}  // namespace

Lbody::Lbody(ScreenView& main, platform::Container& ui, platform::NavDataPtr data)
    : main_(main), ui_(ui), data_(std::move(data)) {}

Lbody::~Lbody() = default;

void Lbody::init() {
  platform::Mixer::stopAll();

  bgA_ = std::make_unique<cImageA>(ui_);
  bgA_->init(RbgIMG::getBG(8), 0, 0);
  bgA_->setName("bgA");
  bgA_->hide();
  bgB_ = std::make_unique<cImageA>(ui_);
  bgB_->init(RbgIMG::getBG(9), 0, 0);
  bgB_->setName("bgB");

  auto click = cGlobal::beep.getSound(1, "A");
  topA_ = std::make_unique<cButtonO>(ui_);
  topA_->init(1, "topA", RlibraryIMG::getButton(1, "N"), RlibraryIMG::getButton(1, "C"),
              RlibraryIMG::getButton(1, "D"), click, cAttr::at(kTabLeftX, kTopY));
  topB_ = std::make_unique<cButtonO>(ui_);
  topB_->init(2, "topB", RlibraryIMG::getButton(2, "N"), RlibraryIMG::getButton(2, "C"),
              RlibraryIMG::getButton(2, "D"), click, cAttr::at(kTabRightX, kTopY));
  topC_ = std::make_unique<cButtonO>(ui_);
  topC_->init(3, "topC", RtopIMG::getButton(4, "N"), RtopIMG::getButton(4, "C"), RtopIMG::getButton(4, "D"),
              nullptr, cAttr::at(kBackX, kTopY));

  // For i = 5 this makes mnuF with key 9 and button image 8, at x 540 (5 % 4 = 1) and y 390 (5 / 4
  // = 1).
  for (int i = 0; i < 8; ++i) {
    const int n = i + 3;  // buttons 3..6 are shelves A..D, 7..10 shelves E..H
    mnu_[i] = std::make_unique<cButtonO>(ui_);
    mnu_[i]->init(static_cast<unsigned>(4 + i), kShelfNames[i], RlibraryIMG::getButton(n, "N"),
                  RlibraryIMG::getButton(n, "C"), RlibraryIMG::getButton(n, "D"), click,
                  cAttr::at(kShelfX[i % 4], kShelfY[i / 4]));
  }

  // Each tag shares its place with a tab button, tagA with topA and tagB with topB. toggle() shows
  // one of the two, so the current page's tab is an image that listen() does not wire.
  tagA_ = std::make_unique<cImageA>(ui_);
  tagA_->init(RlibraryIMG::getStatic(1), kTabLeftX, kTopY);
  tagA_->setName("tagA");
  tagB_ = std::make_unique<cImageA>(ui_);
  tagB_->init(RlibraryIMG::getStatic(2), kTabRightX, kTopY);
  tagB_->setName("tagB");

  sndA_ = std::make_unique<cSoundB>(cGlobal::beep.getSound(1, "E"));
  sndB_ = std::make_unique<cSoundB>(cGlobal::beep.getSound(2, "E"));

  // Negated: true means the page's first showing is still to come. Both flags must be set before
  // toggle() below, which reads usableA_.
  usableA_ = !cGlobal::table.page.usable(_PAGEA);
  usableB_ = !cGlobal::table.page.usable(_PAGEB);

  // A shelf names the tab page to show again; a home sends nothing, which shows tab page 2.
  toggle(data_ && data_->number("page") == 1 ? 1 : 2);
}

// Both narrations are stopped first, so a switch of tab cuts off the one that is playing.
void Lbody::toggle(int page) {
  sndA_->stop();
  sndB_->stop();
  const bool first = page == 1;
  if (first && usableA_ && cGlobal::effect == cGlobal::_EFFECT_ON) sndA_->play();

  auto shown = [](cWidget& w, bool visible) { visible ? w.show() : w.hide(); };
  shown(*bgA_, first);
  shown(*topA_, first);
  shown(*tagB_, first);
  shown(*bgB_, !first);
  shown(*topB_, !first);
  shown(*tagA_, !first);
  // On page 1, i = 5 gives false == true and is hidden; on page 2 it gives false == false and is
  // shown.
  for (int i = 0; i < 8; ++i) shown(*mnu_[i], (i < 4) == first);
  tab_ = page;

  // The flag falls even if the sound setting kept the narration silent, so a later switch back to
  // page 1 does not play it.
  if (first) {
    if (usableA_) cGlobal::table.page.used(_PAGEA, true);
    usableA_ = false;
  }
}

void Lbody::view() {
  if (usableB_ && cGlobal::effect == cGlobal::_EFFECT_ON) sndB_->play();
  bgA_->view();
  bgB_->view();
  topA_->view();
  topB_->view();
  topC_->view();
  for (auto& m : mnu_) m->view();
  tagA_->view();
  tagB_->view();
  if (usableB_) cGlobal::table.page.used(_PAGEB, true);
  usableB_ = false;
}

// The members keep ownership. The pointers are null until init() has run, which is why clear()
// tests each one.
std::array<cButtonO*, 11> Lbody::buttons() const {
  return {topA_.get(),   topB_.get(),   topC_.get(),   mnu_[0].get(), mnu_[1].get(), mnu_[2].get(),
          mnu_[3].get(), mnu_[4].get(), mnu_[5].get(), mnu_[6].get(), mnu_[7].get()};
}

void Lbody::listen() {
  for (cButtonO* b : buttons()) {
    b->listen([this](platform::Event& e, unsigned key, const std::string& name, const cItemData& item) {
      handler(e, key, name, item);
    });
  }
}

void Lbody::block() {
  for (cButtonO* b : buttons()) b->block();
}

void Lbody::clear() {
  if (sndA_) sndA_->stop();
  for (cButtonO* b : buttons()) {
    if (b) b->clear();
  }
}

void Lbody::back() {
  // If viewOf() gives null for the current edition, nothing is pushed and the library stays.
  if (const char* home = Hbody::viewOf(cGlobal::entry)) main_.push(home, nullptr, cGlobal::cross);
}

void Lbody::handler(platform::Event&, unsigned, const std::string& name, const cItemData&) {
  if (name == "topA") {
    toggle(2);
  } else if (name == "topB") {
    toggle(1);
  } else if (name == "topC") {
    back();
  } else {
    for (int i = 0; i < 8; ++i) {
      if (name == kShelfNames[i]) main_.push(kShelfViews[i], nullptr, cGlobal::change);
    }
  }
}

}  // namespace moa
