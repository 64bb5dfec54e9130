// The options screen of both editions: the edition and the sound setting as pending choices.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "AG/cButtonL.h"
#include "AG/cButtonO.h"
#include "AG/cImageA.h"
#include "views/Body.h"
#include "views/ScreenView.h"

namespace moa {

class Obody : public Body {
 public:
  ~Obody() override;

  void init() override;
  void view() override;
  void listen() override;
  void block() override;
  void clear() override;
  // Back to the screen's own home, silent and instant, with no change of edition.
  void back() override;
  // The other edition: written into the global state, and its home opened.
  void proceed();

  // The pending choices.
  unsigned entry() const { return entry_; }
  unsigned effect() const { return effect_; }
  const cImageA& editionMark() const { return *chkA_; }
  const cImageA& soundMark() const { return *chkB_; }

 protected:
  // `infant`: the screen of the infant home (uiOptionA), else of the primary home (uiOptionB).
  Obody(ScreenView& main, platform::Container& ui, bool infant);

 private:
  void handler(platform::Event& event, unsigned key, const std::string& name, const cItemData& item);
  void mark(cImageA& chk, double y, bool first);
  std::array<cButton*, 6> buttons() const;

  const bool infant_;
  ScreenView& main_;
  platform::Container& ui_;
  std::unique_ptr<cImageA> frm_, txtA_;
  std::unique_ptr<cButtonO> btnA_, btnB_;
  std::unique_ptr<cButtonL> btnC_, btnD_, btnE_, btnF_;
  std::unique_ptr<cImageA> chkA_, chkB_;
  unsigned entry_;
  unsigned effect_;
};

// The options screen of the infant home.
class ObodyA : public Obody {
 public:
  ObodyA(ScreenView& main, platform::Container& ui) : Obody(main, ui, true) {}
};

// The options screen of the primary home.
class ObodyB : public Obody {
 public:
  ObodyB(ScreenView& main, platform::Container& ui) : Obody(main, ui, false) {}
};

}  // namespace moa
