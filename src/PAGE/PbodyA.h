// A page layer of the strip: shows one page's pictures side by side, centred in the layer.
#pragma once

#include <memory>
#include <vector>

#include "AG/cImageB.h"
#include "RSC/RbookRecord.h"

namespace moa {

class PgroupA;

class PbodyA {
 public:
  // `ui` is the layer's horizontal group, which spans the design space.
  PbodyA(platform::Container& main, platform::Container& ui, PgroupA* proc);
  ~PbodyA();

  // Builds `slots` picture holders.
  void init(unsigned slots = 2);
  // Empties the group, then shows picture i of the page at the page's scale in holder i.
  void view(const BookPage& page);
  // Empties the group: the layer shows black.
  void clean();
  void listen() {}
  void clear() {}

  const BookPage* page() const { return page_; }
  const std::vector<std::unique_ptr<cImageB>>& grp() const { return grp_; }

 private:
  // Side by side with no gap, centred horizontally and vertically.
  void layout();

  platform::Container& ui_;
  const BookPage* page_ = nullptr;
  std::vector<std::unique_ptr<cImageB>> grp_;
};

}  // namespace moa
