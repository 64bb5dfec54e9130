// The static picture page: one full-screen picture and a close button that returns to the caller.
#pragma once

#include <memory>
#include <string>

#include "AG/cButtonO.h"
#include "AG/cImageA.h"
#include "platform/nav/NavData.h"
#include "views/Body.h"
#include "views/ScreenView.h"

namespace moa {

class CbodyA : public Body {
 public:
  CbodyA(ScreenView& main, platform::Container& ui, platform::NavDataPtr data);
  ~CbodyA() override;

  void init() override;
  void view() override;
  void listen() override;
  void block() override;
  void clear() override;
  // Returns by the caller code through the picture page's return table.
  void back() override;

  const cButtonO* close() const { return topA_.get(); }

 private:
  void handler(platform::Event& event, unsigned key, const std::string& name, const cItemData& item);

  ScreenView& main_;
  platform::Container& ui_;
  platform::NavDataPtr data_;
  std::unique_ptr<cImageA> bg_;
  std::unique_ptr<cButtonO> topA_;
  bool leaving_ = false;
};

}  // namespace moa
