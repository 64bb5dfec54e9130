// Shelves A to D: three books on a panel over a dimmed copy of the library's tab page 1.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "AG/cImageA.h"
#include "AG/cImageD.h"
#include "LIBRARY/LbodyShelf.h"

namespace moa {

class LbodyPanel : public LbodyShelf {
 public:
  static constexpr int kItems = 3;

  ~LbodyPanel() override;

  void init() override;
  void view() override;

  // The book of item n (1..3), such as "LA_1".
  std::string book(int n) const;

 protected:
  // `letter`: "A" .. "D"; the shelf index picks the title and the covers.
  LbodyPanel(ScreenView& main, platform::Container& ui, char letter, unsigned index);

 private:
  const char* player(std::size_t) const override { return "uiPageA"; }

  std::unique_ptr<cImageD> bg_, bgA_, bgB_, bgC_;
  std::unique_ptr<cImageA> pop_, txt_;
  std::array<std::unique_ptr<cImageA>, kItems> icon_;
};

class LbodyA : public LbodyPanel {
 public:
  LbodyA(ScreenView& main, platform::Container& ui) : LbodyPanel(main, ui, 'A', 1) {}
};
class LbodyB : public LbodyPanel {
 public:
  LbodyB(ScreenView& main, platform::Container& ui) : LbodyPanel(main, ui, 'B', 2) {}
};
class LbodyC : public LbodyPanel {
 public:
  LbodyC(ScreenView& main, platform::Container& ui) : LbodyPanel(main, ui, 'C', 3) {}
};
class LbodyD : public LbodyPanel {
 public:
  LbodyD(ScreenView& main, platform::Container& ui) : LbodyPanel(main, ui, 'D', 4) {}
};

}  // namespace moa
