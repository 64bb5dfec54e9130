// The exit popup of both editions: a frame with the exit button and the sign-up button.
#pragma once

#include <memory>
#include <string>

#include "AG/cButtonO.h"
#include "AG/cImageA.h"
#include "platform/nav/NavData.h"
#include "views/Body.h"
#include "views/ScreenView.h"

namespace moa {

class ExitPopup : public Body {
 public:
  ~ExitPopup() override;

  void init() override;
  void view() override;
  void listen() override;
  void block() override;
  void clear() override;
  // Back to the popup's own home, silent and instant.
  void back() override;

  const std::string& code() const { return _CODE; }
  const cButtonO& exitButton() const { return *btnA_; }
  const cButtonO& signButton() const { return *btnB_; }

 protected:
  // `infant`: the popup of the infant home ("HA"), else of the primary home ("HB").
  ExitPopup(ScreenView& main, platform::Container& ui, platform::NavDataPtr data, bool infant);

 private:
  void handler(platform::Event& event, unsigned key, const std::string& name, const cItemData& item);

  ScreenView& main_;
  const std::string _CODE;
  const bool infant_;
  platform::Container& ui_;
  platform::NavDataPtr data_;  // kept, never read
  std::unique_ptr<cImageA> frm_;
  std::unique_ptr<cButtonO> btnA_, btnB_;
};

class ExitPopupA : public ExitPopup {
 public:
  ExitPopupA(ScreenView& main, platform::Container& ui, platform::NavDataPtr data)
      : ExitPopup(main, ui, std::move(data), true) {}
};

class ExitPopupB : public ExitPopup {
 public:
  ExitPopupB(ScreenView& main, platform::Container& ui, platform::NavDataPtr data)
      : ExitPopup(main, ui, std::move(data), false) {}
};

}  // namespace moa
