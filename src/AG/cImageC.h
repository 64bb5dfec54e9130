// A bar's frame image that passes presses and releases on to its handler; once wired it stays wired.
#pragma once

#include "AG/cWidget.h"
#include "platform/event/EventDispatcher.h"

namespace moa {

class cImageC : public cWidget {
 public:
  explicit cImageC(platform::Container& ui);
  ~cImageC() override;

  // A smoothed image with its own alpha in a group at the container's origin.
  void init(unsigned key, std::string name, const cBitmap& image, double alpha = 0.9);
  // Keeps a given handler and wires press and release unless they are wired already.
  void listen(cHandler proc = {});
  // Has no effect: the frame keeps passing presses and releases on.
  void block() {}
  void clear() {}

  unsigned key() const { return key_; }
  const std::string& name() const { return name_; }
  bool active() const { return active_; }
  const std::shared_ptr<platform::Bitmap>& img() const { return img_; }

 private:
  void call(platform::Event& e);

  unsigned key_ = 0;
  std::string name_;
  std::shared_ptr<platform::Bitmap> img_;
  cHandler proc_;
  bool active_ = false;
  platform::ListenerHandle press_, release_;
};

}  // namespace moa
