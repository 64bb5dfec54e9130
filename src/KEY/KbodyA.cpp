/*
 * Shows a page of video tiles, each with a cover, a play button and a tag image, and opens the
 * player for the one pressed. init() lays out the tiles from the constant tables and reads the
 * page flag into usable_; view() uses that once, to greet on a first showing and to mark the page
 * as shown. listen() gives the close button and the tiles one shared handler, which goes home or
 * pushes uiPlayV.
 */
#include "KEY/KbodyA.h"

#include "AG/cGlobal.h"
#include "AG/cPath.h"
#include "HOME/Hbody.h"
#include "RSC/RbgIMG.h"
#include "RSC/RkeyIMG.h"
#include "RSC/RtopIMG.h"
#include "platform/sound/Mixer.h"

namespace moa {
namespace {

// Videos 1 to 4 in the upper row, video 5 under video 1; each play button under its tile, each tag
// over its tile's upper left corner; the close button near the upper right.
constexpr double kTileX[4] = {64, 528, 992, 1456};
constexpr double kRowY[2] = {300, 690};
constexpr double kPlayDX = 80, kPlayDY = 275;
constexpr double kTagDX = -12, kTagDY = -12;
constexpr double kCloseX = 1750, kCloseY = 17;

// kNames, kVideos and kTags are read with the same index, so they must keep the same order and
// length, and _CONTENT must not exceed that length.
const char* const kNames[5] = {"mnuA", "mnuB", "mnuC", "mnuD", "mnuE"};
const char* const kVideos[5] = {"PK/PK_1.MP4", "PK/PK_2.MP4", "PK/PK_3.MP4", "PK/PK_4.MP4", "PK/PK_5.MP4"};
const char* const kTags[5] = {"tagA", "tagB", "tagC", "tagD", "tagE"};

// Index 4, the fifth video, gives column 4 % 4 = 0 and row 4 / 4 = 1, so its tile is at (64, 690),
// its play button at (144, 965) and its tag at (52, 678).
double tileX(std::size_t i) {
  return kTileX[i % 4];
}
double tileY(std::size_t i) {
  return kRowY[i / 4];
}

}  // namespace

KbodyA::KbodyA(ScreenView& main, platform::Container& ui, platform::NavDataPtr data)
    : main_(main), ui_(ui), data_(std::move(data)), items_(ui) {}

KbodyA::~KbodyA() = default;

void KbodyA::init() {
  platform::Mixer::stopAll();

  bg_ = std::make_unique<cImageA>(ui_);
  bg_->init(RbgIMG::getBG(7), 0, 0);
  bg_->setName("bg");
  topB_ = std::make_unique<cButtonO>(ui_);
  topB_->init(1, "topA", RtopIMG::getButton(3, "N"), RtopIMG::getButton(3, "C"), RtopIMG::getButton(3, "D"),
              nullptr, cAttr::at(kCloseX, kCloseY));

  std::vector<cCoverTags::Item> items;
  for (std::size_t i = 0; i < _CONTENT; ++i) {
    // Cover images start at number 3 because 1 and 2 are the play button's, so index 4 uses image
    // 7. The lambda copies i, as it is called after this loop step, and builds the path only then.
    items.push_back({kNames[i], std::string(kNames[i]) + "_2", RkeyIMG::getButton(static_cast<int>(i) + 3),
                     tileX(i), tileY(i), tileX(i) + kPlayDX, tileY(i) + kPlayDY, [i] {
                       return platform::NavData::make({{"url", cPath::video(kVideos[i])}});
                     }});
  }
  items_.init(items, {RkeyIMG::getButton(1), RkeyIMG::getButton(2), RkeyIMG::getButton(2)},
              cGlobal::beep.getSound(1, "A"));
  for (std::size_t i = 0; i < _CONTENT; ++i) {
    tag_[i] = std::make_unique<cImageA>(ui_);
    tag_[i]->init(RkeyIMG::getStatic(1), tileX(i) + kTagDX, tileY(i) + kTagDY);
    tag_[i]->setName(kTags[i]);
  }
  sndA_ = std::make_unique<cSoundB>(cGlobal::beep.getSound(1, "D"));
  // The sense is inverted: usable_ is true while the page's flag is still false, that is, before
  // the first showing.
  usable_ = !cGlobal::table.page.usable(_PAGE);
}

void KbodyA::view() {
  if (usable_ && cGlobal::effect == cGlobal::_EFFECT_ON) sndA_->play();
  bg_->view();
  topB_->view();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    items_.cover(i).view();
    items_.tag(i).view();
  }
  for (auto& t : tag_) t->view();
  // The flag is set even when effects are off, so switching them on later does not bring the
  // greeting back. Resetting usable_ keeps a second view() of this body silent.
  if (usable_) cGlobal::table.page.used(_PAGE, true);
  usable_ = false;
}

void KbodyA::listen() {
  cHandler proc = [this](platform::Event& e, unsigned key, const std::string& name, const cItemData& item) {
    handler(e, key, name, item);
  };
  topB_->listen(proc);
  items_.listen(proc);
}

void KbodyA::block() {
  topB_->block();
  items_.block();
}

void KbodyA::clear() {
  // The sound and the close button are null before init(); items_ is a direct member and needs no
  // check.
  if (sndA_) sndA_->stop();
  if (topB_) topB_->clear();
  items_.clear();
}

void KbodyA::back() {
  // An entry that is neither edition gives null, and the press is ignored. Passing no data makes
  // this a plain arrival, for which Hbody::view() plays its greeting.
  if (const char* home = Hbody::viewOf(cGlobal::entry)) main_.push(home, nullptr, cGlobal::cross);
}

void KbodyA::handler(platform::Event&, unsigned, const std::string& name, const cItemData& item) {
  if (name == "topA") {
    back();
    return;
  }
  // The names are distinct, so a press pushes at most one player; a name outside the list does
  // nothing.
  for (const char* n : kNames) {
    if (name == n)
      main_.push("uiPlayV", platform::NavData::make({{"from", _CODE}, {"arg", item}}), cGlobal::cross);
  }
}

}  // namespace moa
