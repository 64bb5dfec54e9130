/*
 * Builds and runs a day page from its Spec, a table of tiles with positions and targets. init()
 * creates the widgets and has to come before view(), listen(), block() and active(), which use
 * them directly. A click reaches handler() as a widget name, is matched to the home button or a
 * tile, and becomes a push on the group. Whether the page has had its first showing is kept in
 * cGlobal::table, so it outlasts the page object.
 */
#include "TODAY/Mbody.h"

#include "AG/cGlobal.h"
#include "AG/cPath.h"
#include "RSC/RbgIMG.h"
#include "RSC/RcontentIMG.h"
#include "RSC/RtopIMG.h"
#include "TODAY/Mgroup.h"
#include "platform/sound/Mixer.h"

namespace moa {
namespace {

using T = Mbody::Target;
constexpr double kHomeX = 20, kHomeY = 20;
constexpr double kEdgeY = 460, kEdgeLeftX = 30, kEdgeRightX = 1850;

}  // namespace

// "MA": a left column of two, an upper and a lower row of three to their right.
const Mbody::Spec MbodyA::kSpec{"MA",
                                cGlobal::_MA,
                                "uiHomeB",
                                {
                                    {"mnuA", 150, 190, T::Picture, "MA_1"},
                                    {"mnuB", 150, 550, T::Reader, "MA_2"},
                                    {"mnuC", 730, 190, T::Video, "MTC/MTC_3.MP4"},
                                    {"mnuD", 1110, 190, T::Video, "MTC/MTC_4.MP4"},
                                    {"mnuE", 1490, 190, T::Reader, "MA_3"},
                                    {"mnuF", 730, 550, T::Video, "MTC/MTC_6.MP4"},
                                    {"mnuG", 1110, 550, T::Reader, "MA_4"},
                                    {"mnuH", 1490, 550, T::Reader, "MA_5"},
                                },
                                3};

// "MB": a left column of two, an upper and a lower row of two to their right.
const Mbody::Spec MbodyB::kSpec{"MB",
                                cGlobal::_MB,
                                "uiHomeA",
                                {
                                    {"mnuA", 150, 190, T::Reader, "MB_1"},
                                    {"mnuB", 150, 490, T::Video, "MTU/MTU_1.MP4"},
                                    {"mnuC", 710, 190, T::Video, "MTU/MTU_2.MP4"},
                                    {"mnuD", 1270, 190, T::Video, "MTU/MTU_3.MP4"},
                                    {"mnuE", 710, 620, T::Video, "MTU/MTU_4.MP4"},
                                    {"mnuF", 1270, 620, T::Video, "MTU/MTU_5.MP4"},
                                },
                                1};

// "MC" and "MD": one tile alone at mid-height, a middle column of two with one to the right of the
// lower, a right column of two.
const Mbody::Spec MbodyC::kSpec{"MC",
                                cGlobal::_MC,
                                "uiHomeB",
                                {
                                    {"mnuA", 150, 375, T::Video, "TMATH/TMATH_1.MP4"},
                                    {"mnuB", 730, 190, T::Reader, "MC_1"},
                                    {"mnuC", 730, 550, T::Reader, "MC_2"},
                                    {"mnuD", 1110, 550, T::Video, "TMATH/TMATH_4.MP4"},
                                    {"mnuE", 1490, 190, T::Video, "TMATH/TMATH_5.MP4"},
                                    {"mnuF", 1490, 550, T::Video, "TMATH/TMATH_6.MP4"},
                                },
                                2};

// The last value counts from 0: 1 marks "mnuB", in step with the highlight name "bmpD_2_" in
// RcontentIMG. Moving tiles within the list means changing both.
const Mbody::Spec MbodyD::kSpec{"MD",
                                cGlobal::_MD,
                                "uiHomeA",
                                {
                                    {"mnuA", 150, 375, T::Video, "NU/NU_1.MP4"},
                                    {"mnuB", 730, 190, T::Video, "NU/NU_2.MP4"},
                                    {"mnuC", 730, 550, T::Reader, "MD_1"},
                                    {"mnuD", 1110, 550, T::Reader, "MD_2"},
                                    {"mnuE", 1490, 190, T::Video, "NU/NU_5.MP4"},
                                    {"mnuF", 1490, 550, T::Video, "NU/NU_6.MP4"},
                                },
                                1};

// The view comes with the body protocol; a day page draws on its group only.
Mbody::Mbody(ScreenView& /*view*/, platform::Container& ui, Mgroup& group, platform::NavDataPtr record,
             const Spec& spec)
    : _CODE(spec.code),
      _PAGE(spec.page),
      _CONTENT(static_cast<unsigned>(spec.tiles.size())),
      spec_(spec),
      ui_(ui),
      group_(group),
      record_(std::move(record)) {}

Mbody::~Mbody() = default;

// A video carries only its path as "url"; a book carries the shared books folder as "url" and its
// own name, such as "MD_1", as "name".
platform::NavDataPtr Mbody::itemData(const Tile& tile) {
  if (tile.target == Target::Video) return platform::NavData::make({{"url", cPath::video(tile.item)}});
  return platform::NavData::make({{"url", cPath::_BOOKS}, {"name", tile.item}});
}

const char* Mbody::targetView(Target target) {
  switch (target) {
    case Target::Reader:
      return "uiPageA";
    case Target::Video:
      return "uiPlayV";
    case Target::Picture:
      return "uiContentA";
  }
  // Reached only by a value outside the three enumerators, since every case returns.
  return "";
}

// Meant to run once per object: a second call would append the whole set of tiles to mnu_ again.
void Mbody::init() {
  bg_ = std::make_unique<cImageA>(ui_);
  bg_->init(RbgIMG::getBG(static_cast<int>(_PAGE)), 0, 0);
  bg_->setName("bg");

  topA_ = std::make_unique<cButtonO>(ui_);
  topA_->init(1, "topA", RtopIMG::getButton(1, "N"), RtopIMG::getButton(1, "C"), RtopIMG::getButton(1, "D"),
              nullptr, cAttr{.x = kHomeX, .y = kHomeY});

  for (std::size_t i = 0; i < spec_.tiles.size(); ++i) {
    const Tile& t = spec_.tiles[i];
    auto tile = std::make_unique<cButtonF>(ui_);
    // Keys and image numbers are the list index plus one, so the order in the Spec decides which
    // picture a tile gets: index 3 on page 1 is key 4 with "bmpA_4".
    tile->init(static_cast<unsigned>(i + 1), t.name, RcontentIMG::getButton(_PAGE, static_cast<int>(i + 1)),
               cGlobal::beep.getSound(1), cAttr{.x = t.x, .y = t.y}, itemData(t));
    mnu_.push_back(std::move(tile));
  }

  const Tile& marked = spec_.tiles[spec_.marked];
  pt_ = std::make_unique<cImageF>(ui_);
  // The highlight starts 8 units up and left of its tile: on page 1 "mnuD" at 1110, 190 puts it at
  // 1102, 182.
  pt_->init(0, marked.name, RcontentIMG::getPoint(_PAGE, 1),
            cAttr{.x = marked.x - ptData_.size,
                  .y = marked.y - ptData_.size,
                  .delay = ptData_.delay,
                  .count = ptData_.count});
  // Named after the tile it marks ("mnuD" gives "ptD"), apart from the tile itself.
  pt_->get()->setName(std::string("pt") + std::string(marked.name).substr(3));

  tagA_ = std::make_unique<cImageA>(ui_);
  tagA_->init(RcontentIMG::getStatic(1), kEdgeLeftX, kEdgeY);
  tagA_->setName("tagA");
  tagB_ = std::make_unique<cImageA>(ui_);
  tagB_->init(RcontentIMG::getStatic(2), kEdgeRightX, kEdgeY);
  tagB_->setName("tagB");

  // The page number doubles as the sound number in group "C", so page 2 gets "wavC_2".
  sndA_ = std::make_unique<cSoundB>(cGlobal::beep.getSound(_PAGE, "C"));
  sndA_->init();
}

void Mbody::view() {
  bg_->view();
  topA_->view();
  pt_->view();  // under the tiles
  for (auto& t : mnu_) t->view();
  tagA_->view();
  tagB_->view();
}

void Mbody::listen(bool again) {
  // Stays empty when wiring again, which tells the widgets to keep the handler they have. The
  // lambda below captures this, and the widgets it is given to are owned by this same object.
  cHandler proc;
  if (!again) {
    proc = [this](platform::Event& e, unsigned key, const std::string& name, const cItemData& item) {
      handler(e, key, name, item);
    };
  }
  topA_->listen(proc);
  for (auto& t : mnu_) t->listen(proc);
}

// The guide is not touched here; a narration under way is stopped by clear() or by the next
// active().
void Mbody::block() {
  topA_->block();
  for (auto& t : mnu_) t->block();
  pt_->stop();
}

void Mbody::active() {
  // Has to be read before used() below sets the mark, or no showing would count as the first.
  const bool first = !cGlobal::table.page.usable(_PAGE);
  // Runs on every showing, also a repeated one, and before play(), because afterwards it would
  // silence the guide just started.
  platform::Mixer::stopAll();
  if (!first) return;
  if (cGlobal::effect == cGlobal::_EFFECT_ON) {
    sndA_->play();
    pt_->start();
  }
  // Marked even with effects off, so switching them on later does not bring the guide to a page
  // already shown.
  cGlobal::table.page.used(_PAGE, true);
}

// The null checks let this run before init(). The widget objects themselves stay owned until the
// page is destroyed, and mnu_ keeps its entries.
void Mbody::clear() {
  if (sndA_) sndA_->stop();
  if (topA_) topA_->clear();
  for (auto& t : mnu_) t->clear();
  if (pt_) pt_->clear();
}

// Only the name decides; event and key are ignored. "topA" cannot clash with a tile, as the tile
// names all begin with "mnu", and a name that matches nothing does nothing.
void Mbody::handler(platform::Event&, unsigned, const std::string& name, const cItemData& item) {
  if (name == "topA") {
    group_.push(spec_.home, nullptr, cGlobal::cross);
    return;
  }
  for (const Tile& t : spec_.tiles) {
    if (name != t.name) continue;
    // The opened view learns where it came from: "mnuC" on page "MB" pushes "uiPlayV" with "from"
    // "MB", that page's number, and the tile's url as "arg".
    group_.push(targetView(t.target),
                platform::NavData::make({{"from", _CODE}, {"page", _PAGE}, {"arg", item}}), cGlobal::cross);
    return;
  }
}

}  // namespace moa
