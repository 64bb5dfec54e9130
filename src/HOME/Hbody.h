// The home screen body of both editions: frame, twelve menu buttons, tag image and greeting.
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

class Hbody : public Body {
 public:
  // One menu button: its letter's key (mnuA = 1 .. mnuM = 13) and its place in the design space.
  struct Menu {
    unsigned key;
    const char* name;
    double x, y;
  };

  ~Hbody() override;

  void init() override;
  void view() override;
  void listen() override;
  void block() override;
  void clear() override;
  void back() override;

  // The home of an edition: "uiHomeA" for _INFANT, "uiHomeB" for _PRIMARY, null for any other value.
  static const char* viewOf(unsigned entry);

  const std::string& code() const { return _CODE; }
  // The buttons in key order (the edition's third study-hub button third).
  const std::array<std::unique_ptr<cButtonO>, 12>& buttons() const { return mnu_; }
  const cSoundB* greeting() const { return sndA_.get(); }

 protected:
  // `infant`: mnuC (the Korean hub) in place of mnuD (the arithmetic hub), and the A screens.
  Hbody(ScreenView& main, platform::Container& ui, platform::NavDataPtr data, std::string code, bool infant);

 private:
  void handler(platform::Event& event, unsigned key, const std::string& name, const cItemData& item);
  void push(const std::string& view, platform::NavDataPtr data, double ms);
  platform::NavDataPtr playerData(const cItemData& item) const;

  const std::string _CODE;
  const bool infant_;
  ScreenView& main_;
  platform::Container& ui_;
  platform::NavDataPtr data_;
  std::unique_ptr<cImageA> bg_;
  std::array<std::unique_ptr<cButtonO>, 12> mnu_;
  std::unique_ptr<cImageA> tagA_;
  std::unique_ptr<cSoundB> sndA_;
};

// The infant edition's home ("HA").
class HbodyA : public Hbody {
 public:
  HbodyA(ScreenView& main, platform::Container& ui, platform::NavDataPtr data)
      : Hbody(main, ui, std::move(data), "HA", true) {}
};

// The primary edition's home ("HB").
class HbodyB : public Hbody {
 public:
  HbodyB(ScreenView& main, platform::Container& ui, platform::NavDataPtr data)
      : Hbody(main, ui, std::move(data), "HB", false) {}
};

}  // namespace moa
