#include "LIBRARY/LbodyPage.h"

#include "AG/cGlobal.h"
#include "AG/cPath.h"
#include "RSC/RbgIMG.h"
#include "RSC/RlibraryIMG.h"
#include "RSC/RtopIMG.h"
#include "platform/app/AppShell.h"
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

const char* const kNames[6] = {"mnuA", "mnuB", "mnuC", "mnuD", "mnuE", "mnuF"};
const char* const kTags[6] = {"tagA", "tagB", "tagC", "tagD", "tagE", "tagF"};

double coverX(int i) {
  return kCoverX[i % 4];
}
double coverY(int i) {
  return kRowY[i / 4];
}

}  // namespace

LbodyPage::LbodyPage(ScreenView& main, platform::Container& ui, char letter, unsigned index, int background,
                     std::array<Slot, kSlots> slots, bool guide)
    : _CODE(std::string("L") + letter),
      _PAGE(cGlobal::_LA + index - 1),
      _INDEX(index),
      background_(background),
      slots_(slots),
      guided_(guide),
      main_(main),
      ui_(ui) {}

LbodyPage::~LbodyPage() = default;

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
  txtA_ = image(RlibraryIMG::getStatic(index + 2), kTitleAX, kTitleAY, "txtA");
  txtB_ = image(RlibraryIMG::getStatic(index + 6), kTitleBX, kTitleBY, "txtB");
  const bool two = _INDEX == 8;  // shelf H marks both rows
  iconA_ = image(RlibraryIMG::getStatic(index + 10), kIconX, kRowY[0] + kIconDY, two ? "iconA" : "icon");
  if (two) iconB_ = image(RlibraryIMG::getStatic(index + 11), kIconX, kRowY[1] + kIconDY, "iconB");

  topA_ = std::make_unique<cButtonO>(ui_);
  topA_->init(1, "topA", RtopIMG::getButton(4, "N"), RtopIMG::getButton(4, "C"), RtopIMG::getButton(4, "D"),
              nullptr, cAttr::at(kBackX, kTopY));

  auto click = cGlobal::beep.getSound(1, "A");
  for (int i = 0; i < kSlots; ++i) {
    mnu_[i] = std::make_unique<cButtonF>(ui_);
    mnu_[i]->init(static_cast<unsigned>(i + 1), kNames[i], RlibraryIMG::getUnit(_INDEX, i + 1), click,
                  cAttr::at(coverX(i), coverY(i)), item(i + 1));
  }
  for (int i = 0; i < kSlots; ++i) {
    tag_[i] = std::make_unique<cButtonO>(ui_);
    tag_[i]->init(static_cast<unsigned>(kSlots + i + 1), kNames[i], RlibraryIMG::getButton(11, "N"),
                  RlibraryIMG::getButton(11, "C"), RlibraryIMG::getButton(11, "D"), click,
                  cAttr::at(coverX(i) + kTagDX, coverY(i) + kTagDY), item(i + 1));
    // The handler hears the cover's name; the display object bears the tag's own.
    tag_[i]->get()->setName(kTags[i]);
  }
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
  for (auto& m : mnu_) m->view();
  for (auto& t : tag_) t->view();
  if (usable_) cGlobal::table.page.used(_PAGE, true);
  usable_ = false;
}

void LbodyPage::listen() {
  cHandler proc = [this](platform::Event& e, unsigned key, const std::string& name, const cItemData& data) {
    handler(e, key, name, data);
  };
  topA_->listen(proc);
  for (auto& m : mnu_) m->listen(proc);
  for (auto& t : tag_) t->listen(proc);
}

void LbodyPage::block() {
  for (auto& m : mnu_) m->block();
  for (auto& t : tag_) t->block();
}

void LbodyPage::clear() {
  if (sndA_) sndA_->stop();
  if (topA_) topA_->clear();
  for (auto& m : mnu_) {
    if (m) m->clear();
  }
  for (auto& t : tag_) {
    if (t) t->clear();
  }
}

void LbodyPage::back() {
  main_.push("uiLibrary", platform::NavData::make({{"page", 2}}), cGlobal::change);
}

void LbodyPage::exit() {
  platform::AppShell::current().exit();
}

void LbodyPage::handler(platform::Event&, unsigned, const std::string& name, const cItemData& data) {
  if (name == "topA") {
    back();
    return;
  }
  for (int i = 0; i < kSlots; ++i) {
    if (name != kNames[i]) continue;
    // The slot's kind decides the target; the tapped widget's record is handed on unchanged.
    const char* target = slots_[static_cast<std::size_t>(i)].video ? "uiPlayV" : "uiPageA";
    main_.push(target, platform::NavData::make({{"from", _CODE}, {"arg", data}}), cGlobal::cross);
  }
}

}  // namespace moa
