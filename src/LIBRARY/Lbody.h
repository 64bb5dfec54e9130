// The library: two tab pages of four shelf buttons each, with their guide narrations.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "AG/cButtonO.h"
#include "AG/cImageA.h"
#include "AG/cSoundB.h"
#include "platform/nav/NavData.h"
#include "views/Body.h"
#include "views/ScreenView.h"

namespace moa {

class Lbody : public Body {
 public:
  static constexpr unsigned _PAGEA = 21;  // tab page 1, shelves A to D
  static constexpr unsigned _PAGEB = 22;  // tab page 2, shelves E to H

  Lbody(ScreenView& main, platform::Container& ui, platform::NavDataPtr data);
  ~Lbody() override;

  void init() override;
  void view() override;
  void listen() override;
  void block() override;
  void clear() override;
  void back() override;

  // The tab page shown, 1 or 2.
  int tab() const { return tab_; }
  const cSoundB* guideA() const { return sndA_.get(); }
  const cSoundB* guideB() const { return sndB_.get(); }

 private:
  void toggle(int page);
  void handler(platform::Event& event, unsigned key, const std::string& name, const cItemData& item);
  // Every button in wiring order: topA, topB, topC, mnuA .. mnuH.
  std::array<cButtonO*, 11> buttons() const;

  ScreenView& main_;
  platform::Container& ui_;
  platform::NavDataPtr data_;
  std::unique_ptr<cImageA> bgA_, bgB_;
  std::unique_ptr<cButtonO> topA_, topB_, topC_;
  std::array<std::unique_ptr<cButtonO>, 8> mnu_;
  std::unique_ptr<cImageA> tagA_, tagB_;
  std::unique_ptr<cSoundB> sndA_, sndB_;
  bool usableA_ = false;
  bool usableB_ = false;
  int tab_ = 0;
};

}  // namespace moa
