#include "LIBRARY/LbodyPanel.h"

#include "AG/cGlobal.h"
#include "AG/cPath.h"
#include "RSC/RbgIMG.h"
#include "RSC/RlibraryIMG.h"
#include "RSC/RtopIMG.h"
#include "platform/sound/Mixer.h"

namespace moa {
namespace {

// The dimmed library images stand where the library draws them.
constexpr double kDim = 0.3;
constexpr double kTabLeftX = 665, kTabRightX = 962, kTopY = 17, kBackX = 30;

// The panel, its title and close button, and the three covers with a tag button under each.
constexpr double kPanelX = 45, kPanelY = 200;
constexpr double kTitleX = 680, kTitleY = 228;
constexpr double kCloseX = 1715, kCloseY = 214;
constexpr double kCoverX[3] = {188, 750, 1313};
constexpr double kCoverY = 338;
constexpr double kTagDX = 80, kTagY = 874;        // the tag button, under its cover
constexpr double kBadgeDX = -14, kBadgeDY = -14;  // the badge, over the cover's upper left corner

}  // namespace

LbodyPanel::LbodyPanel(ScreenView& main, platform::Container& ui, char letter, unsigned index)
    : LbodyShelf(main, ui, letter, index, 1) {}

LbodyPanel::~LbodyPanel() = default;

std::string LbodyPanel::book(int n) const {
  return _CODE + "_" + std::to_string(n);
}

void LbodyPanel::init() {
  platform::Mixer::stopAll();

  auto dimmed = [this](const cBitmap& image, double x, double y, const char* name) {
    auto d = std::make_unique<cImageD>(ui_);
    d->init(image, x, y, kDim);
    d->setName(name);
    return d;
  };
  bg_ = dimmed(RbgIMG::getBG(8), 0, 0, "bg");
  bgA_ = dimmed(RlibraryIMG::getButton(1, "N"), kTabLeftX, kTopY, "bgA");
  bgB_ = dimmed(RlibraryIMG::getStatic(2), kTabRightX, kTopY, "bgB");
  bgC_ = dimmed(RtopIMG::getButton(4, "N"), kBackX, kTopY, "bgC");
  pop_ = std::make_unique<cImageA>(ui_);
  pop_->init(RbgIMG::getBG(10), kPanelX, kPanelY);
  pop_->setName("pop");
  txt_ = std::make_unique<cImageA>(ui_);
  txt_->init(RlibraryIMG::getStatic(static_cast<int>(_INDEX) + 2), kTitleX, kTitleY);
  txt_->setName("txt");

  topA_ = std::make_unique<cButtonO>(ui_);
  topA_->init(1, "topA", RtopIMG::getButton(3, "N"), RtopIMG::getButton(3, "C"), RtopIMG::getButton(3, "D"),
              nullptr, cAttr::at(kCloseX, kCloseY));

  // The cover and the tag button of one item each hold a record of their own.
  std::vector<Place> places;
  for (int i = 0; i < kItems; ++i) places.push_back({kCoverX[i], kCoverY, kCoverX[i] + kTagDX, kTagY});
  initItems(places, [this](int i) {
    return platform::NavData::make({{"url", cPath::_BOOKS}, {"name", book(i + 1)}});
  });
  const char* const badges[3] = {"iconA", "iconB", "iconC"};
  for (int i = 0; i < kItems; ++i) {
    icon_[i] = std::make_unique<cImageA>(ui_);
    icon_[i]->init(RlibraryIMG::getTag(1), kCoverX[i] + kBadgeDX, kCoverY + kBadgeDY);
    icon_[i]->setName(badges[i]);
  }

  usable_ = !cGlobal::table.page.usable(_PAGE);
}

void LbodyPanel::view() {
  bg_->view();
  bgA_->view();
  bgB_->view();
  bgC_->view();
  pop_->view();
  txt_->view();
  topA_->view();
  items_.view();
  for (auto& i : icon_) i->view();
  // These shelves have no guide narration; the first showing still sets the flag.
  if (usable_) cGlobal::table.page.used(_PAGE, true);
  usable_ = false;
}

}  // namespace moa
