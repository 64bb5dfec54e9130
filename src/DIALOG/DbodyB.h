// The end-of-book dialog's body: a dim mask, the frame, read again ("btnA") and leave ("btnB").
#pragma once

#include <memory>

#include "AG/cButtonL.h"
#include "AG/cButtonO.h"
#include "AG/cImageA.h"
#include "platform/display/Shape.h"
#include "platform/nav/NavData.h"

namespace moa {

class uiDialogB;

class DbodyB {
 public:
  static constexpr const char* _TYPE = "B";

  DbodyB(uiDialogB& main, platform::Container& ui, platform::NavDataPtr data);
  ~DbodyB();
  DbodyB(const DbodyB&) = delete;
  DbodyB& operator=(const DbodyB&) = delete;

  void init();
  // Adds the mask, the frame, btnA and btnB in that order.
  void view();
  // With keep false both buttons are wired to the body's handler; with keep true they keep theirs.
  void listen(bool keep = false);
  void block();
  // Unwires, removes the popup, then answers the view's callback with the flag.
  void back(bool flag = false);
  // Unwires and removes the popup without an answer.
  void close();
  void clear();

  cButtonO& btnA() { return *btnA_; }
  cButtonL& btnB() { return *btnB_; }
  const std::shared_ptr<platform::Shape>& mask() const { return mask_; }

 private:
  void handler(platform::Event& e, unsigned key, const std::string& name, const cItemData& data);

  uiDialogB& main_;
  platform::Container& ui_;
  platform::NavDataPtr data_;
  std::shared_ptr<platform::Shape> mask_;
  std::unique_ptr<cImageA> frm_;
  std::unique_ptr<cButtonO> btnA_;
  std::unique_ptr<cButtonL> btnB_;
};

}  // namespace moa
