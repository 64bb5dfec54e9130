// Shelves A to D: three books on a panel over a dimmed copy of the library's tab page 1.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "AG/cButtonF.h"
#include "AG/cButtonO.h"
#include "AG/cImageA.h"
#include "AG/cImageD.h"
#include "views/Body.h"
#include "views/ScreenView.h"

namespace moa {

class LbodyPanel : public Body {
 public:
  static constexpr int kItems = 3;

  ~LbodyPanel() override;

  void init() override;
  void view() override;
  void listen() override;
  void block() override;
  void clear() override;
  void back() override;
  void exit();

  const std::string& code() const { return _CODE; }
  unsigned page() const { return _PAGE; }
  // The book of item n (1..3), such as "LA_1".
  std::string book(int n) const;

 protected:
  // `letter`: "A" .. "D"; the caller code is "L" + letter, the page code 30 + index, the shelf index
  // picks the title and the covers.
  LbodyPanel(ScreenView& main, platform::Container& ui, char letter, unsigned index);

 private:
  void handler(platform::Event& event, unsigned key, const std::string& name, const cItemData& item);

  const std::string _CODE;
  const unsigned _PAGE;
  const unsigned _INDEX;
  ScreenView& main_;
  platform::Container& ui_;
  std::unique_ptr<cImageD> bg_, bgA_, bgB_, bgC_;
  std::unique_ptr<cImageA> pop_, txt_;
  std::unique_ptr<cButtonO> topA_;
  std::array<std::unique_ptr<cButtonF>, kItems> mnu_;
  std::array<std::unique_ptr<cButtonO>, kItems> tag_;
  std::array<std::unique_ptr<cImageA>, kItems> icon_;
  bool usable_ = false;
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
