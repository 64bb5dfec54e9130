/*
 * Fills prebuilt picture holders from a page and centres whatever the group then contains; init()
 * has to run before view(), since without holders nothing shows.
 */
#include "PAGE/PbodyA.h"

#include <algorithm>

#include "AG/cGlobal.h"

namespace moa {

PbodyA::PbodyA(platform::Container& /*main*/, platform::Container& ui, PgroupA* /*proc*/) : ui_(ui) {}

PbodyA::~PbodyA() = default;

void PbodyA::init(unsigned slots) {
  grp_.clear();
  for (unsigned i = 0; i < slots; ++i) {
    auto holder = std::make_unique<cImageB>(ui_);
    holder->init();
    grp_.push_back(std::move(holder));
  }
}

void PbodyA::view(const BookPage& page) {
  ui_.removeChildren();
  // Keeps the address only, so the page must outlive its stay here.
  page_ = &page;
  const std::size_t n = std::min<std::size_t>({page.cnt, page.img.size(), grp_.size()});
  for (std::size_t i = 0; i < n; ++i) grp_[i]->view(page.img[i], page.s);
  layout();
}

void PbodyA::clean() {
  ui_.removeChildren();
  page_ = nullptr;
}

void PbodyA::layout() {
  const auto& children = ui_.children();
  double total = 0;
  for (const auto& c : children) total += c->width();
  // Pictures 800 and 900 wide in a 1920 space start at (1920 - 1700) / 2 = 110, the second at 910.
  double x = (cGlobal::getRuleW() - total) / 2;
  for (const auto& c : children) {
    c->setPosition(x, (cGlobal::getRuleH() - c->height()) / 2);
    x += c->width();
  }
}

}  // namespace moa
