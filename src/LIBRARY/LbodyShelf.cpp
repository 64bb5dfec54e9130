/*
 * Holds the tap handling and navigation that the shelf screens share. A subclass's init() must
 * create topA_ and call initItems() before listen() runs, as listen() uses topA_ unchecked. One
 * handler serves the widgets: the top button leads back, and a cover's name is turned into the
 * index that picks the player.
 */
#include "LIBRARY/LbodyShelf.h"

#include "AG/cGlobal.h"
#include "RSC/RlibraryIMG.h"

namespace moa {

// Starting from a std::string makes + join text; a bare literal plus a char would move a pointer.
// Letter E with index 5 gives code LE and page _LA + 4.
LbodyShelf::LbodyShelf(ScreenView& main, platform::Container& ui, char letter, unsigned index, int tab)
    : _CODE(std::string("L") + letter),
      _PAGE(cGlobal::_LA + index - 1),
      _INDEX(index),
      main_(main),
      ui_(ui),
      items_(ui),
      tab_(tab) {}

LbodyShelf::~LbodyShelf() = default;

void LbodyShelf::initItems(const std::vector<Place>& places, const std::function<cItemData(int)>& record) {
  std::vector<cCoverTags::Item> items;
  for (std::size_t n = 0; n < places.size(); ++n) {
    const char letter = static_cast<char>('A' + n);
    const Place& at = places[n];
    const int i = static_cast<int>(n);
    items.push_back({std::string("mnu") + letter, std::string("tag") + letter,
                     RlibraryIMG::getUnit(_INDEX, i + 1), at.x, at.y, at.tagX, at.tagY,
                     [&record, i] { return record(i); }});
  }
  items_.init(
      items,
      {RlibraryIMG::getButton(11, "N"), RlibraryIMG::getButton(11, "C"), RlibraryIMG::getButton(11, "D")},
      cGlobal::beep.getSound(1, "A"));
}

void LbodyShelf::listen() {
  cHandler proc = [this](platform::Event& e, unsigned key, const std::string& name, const cItemData& item) {
    handler(e, key, name, item);
  };
  topA_->listen(proc);
  items_.listen(proc);
}

void LbodyShelf::block() {
  items_.block();
}

void LbodyShelf::clear() {
  if (topA_) topA_->clear();
  items_.clear();
}

void LbodyShelf::back() {
  main_.push("uiLibrary", platform::NavData::make({{"page", tab_}}), cGlobal::change);
}

void LbodyShelf::handler(platform::Event&, unsigned, const std::string& name, const cItemData& item) {
  if (name == "topA") {
    back();
    return;
  }
  for (std::size_t n = 0; n < items_.size(); ++n) {
    if (name != items_.cover(n).name()) continue;
    // The tapped widget's record is handed on unchanged.
    main_.push(player(n), platform::NavData::make({{"from", _CODE}, {"arg", item}}), cGlobal::cross);
  }
}

}  // namespace moa
