// The key-video screen: five videos, each a thumbnail tile with a play button under it.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "AG/cButtonO.h"
#include "AG/cCoverTags.h"
#include "AG/cImageA.h"
#include "AG/cSoundB.h"
#include "platform/nav/NavData.h"
#include "views/Body.h"
#include "views/ScreenView.h"

namespace moa {

class KbodyA : public Body {
 public:
  static inline const std::string _CODE = "KA";
  static constexpr unsigned _PAGE = 11;
  static constexpr unsigned _CONTENT = 5;

  KbodyA(ScreenView& main, platform::Container& ui, platform::NavDataPtr data);
  ~KbodyA() override;

  void init() override;
  void view() override;
  void listen() override;
  void block() override;
  void clear() override;
  void back() override;

  const cSoundB* guide() const { return sndA_.get(); }

 private:
  void handler(platform::Event& event, unsigned key, const std::string& name, const cItemData& item);

  ScreenView& main_;
  platform::Container& ui_;
  platform::NavDataPtr data_;  // kept, never read
  std::unique_ptr<cImageA> bg_;
  std::unique_ptr<cButtonO> topB_;
  cCoverTags items_;  // the tiles and their play buttons, mnuA .. mnuE and mnuA_2 .. mnuE_2
  std::array<std::unique_ptr<cImageA>, _CONTENT> tag_;
  std::unique_ptr<cSoundB> sndA_;
  bool usable_ = false;
};

}  // namespace moa
