/*
 * Lays out a full-page shelf from the slots, background and guide flag that a subclass hands to
 * the constructor. init() builds the images and the top button, then gives the places and a record
 * maker to initItems() of the base class, which creates the covers and tags. The base class also
 * handles taps: it asks player() for the view and hands on the record made by item().
 */
#include "LIBRARY/LbodyPage.h"

#include "AG/cGlobal.h"
#include "AG/cPath.h"
#include "RSC/RbgIMG.h"
#include "RSC/RlibraryIMG.h"
#include "RSC/RtopIMG.h"
#include "platform/sound/Mixer.h"

namespace moa {
namespace {

// The back button stands where the library's does; the titles follow it along the top bar.
constexpr double kBackX = 30, kTopY = 17;
constexpr double kTitleAX = 200, kTitleAY = 22;
constexpr double kTitleBX = 790, kTitleBY = 32;

// Slots 1 to 4 form the upper row, slots 5 and 6 the lower row under slots 1 and 2; the icons stand at
// the left edge beside the rows.
constexpr double kCoverX[4] = {200, 640, 1080, 1520};
constexpr double kRowY[2] = {170, 600};
constexpr double kTagDX = 40, kTagDY = 315;  // the tag button, under its cover
constexpr double kIconX = 40, kIconDY = 90;

// i is 0-based: slot 6 has i = 5, so 5 % 4 = 1 gives x 640 and 5 / 4 = 1 gives y 600, with its tag
// button at 680, 915.
double coverX(int i) {
  return kCoverX[i % 4];
}
double coverY(int i) {
  return kRowY[i / 4];
}

}  // namespace

LbodyPage::LbodyPage(ScreenView& main, platform::Container& ui, char letter, unsigned index, int background,
                     std::array<Slot, kSlots> slots, bool guide)
    : LbodyShelf(main, ui, letter, index, 2), background_(background), slots_(slots), guided_(guide) {}

LbodyPage::~LbodyPage() = default;

// n is 1-based here but 0-based in player(); item(6) and player(5) read the same slot and must
// agree on its kind.
cItemData LbodyPage::item(int n) const {
  const Slot& s = slot(n);
  if (s.video) return platform::NavData::make({{"url", cPath::video(s.target)}});
  return platform::NavData::make({{"url", cPath::_BOOKS}, {"name", s.target}});
}

void LbodyPage::init() {
  platform::Mixer::stopAll();

  const int index = static_cast<int>(_INDEX);
  auto image = [this](const cBitmap& bitmap, double x, double y, const char* name) {
    auto i = std::make_unique<cImageA>(ui_);
    i->init(bitmap, x, y);
    i->setName(name);
    return i;
  };
  bg_ = image(RbgIMG::getBG(background_), 0, 0, "bg");
  // Static images run by shelf index: shelf E (5) takes 7, 11 and 15, shelf H (8) takes 10, 14, 18
  // and also 19.
  txtA_ = image(RlibraryIMG::getStatic(index + 2), kTitleAX, kTitleAY, "txtA");
  txtB_ = image(RlibraryIMG::getStatic(index + 6), kTitleBX, kTitleBY, "txtB");
  const bool two = _INDEX == 8;  // shelf H marks both rows
  iconA_ = image(RlibraryIMG::getStatic(index + 10), kIconX, kRowY[0] + kIconDY, two ? "iconA" : "icon");
  if (two) iconB_ = image(RlibraryIMG::getStatic(index + 11), kIconX, kRowY[1] + kIconDY, "iconB");

  topA_ = std::make_unique<cButtonO>(ui_);
  topA_->init(1, "topA", RtopIMG::getButton(4, "N"), RtopIMG::getButton(4, "C"), RtopIMG::getButton(4, "D"),
              nullptr, cAttr::at(kBackX, kTopY));

  std::vector<Place> places;
  for (int i = 0; i < kSlots; ++i)
    places.push_back({coverX(i), coverY(i), coverX(i) + kTagDX, coverY(i) + kTagDY});
  initItems(places, [this](int i) { return item(i + 1); });
  if (guided_) sndA_ = std::make_unique<cSoundB>(cGlobal::beep.getSound(3, "E"));

  usable_ = !cGlobal::table.page.usable(_PAGE);
}

void LbodyPage::view() {
  if (sndA_ && usable_ && cGlobal::effect == cGlobal::_EFFECT_ON) sndA_->play();
  bg_->view();
  txtA_->view();
  txtB_->view();
  iconA_->view();
  if (iconB_) iconB_->view();
  topA_->view();
  items_.view();
  // Marked even if nothing was played, so the narration's one chance passes with the first view,
  // whatever the sound setting.
  if (usable_) cGlobal::table.page.used(_PAGE, true);
  usable_ = false;
}

void LbodyPage::clear() {
  if (sndA_) sndA_->stop();
  LbodyShelf::clear();
}

}  // namespace moa
