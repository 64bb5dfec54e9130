// The blinking highlight: a hidden image that shows and hides on a timer, `count` times or without end.
#pragma once

#include "AG/cButton.h"
#include "platform/time/Timer.h"

namespace moa {

class cImageF : public cButton {
 public:
  explicit cImageF(platform::Container& ui);
  ~cImageF() override;

  // Builds the group hidden at (attr.x, attr.y); it blinks every attr.delay ms and shows attr.count
  // times (0: without end). listen and block wire the click alone.
  void init(unsigned key, std::string name, const cBitmap& image, const cAttr& attr,
            cItemData data = nullptr);
  // Starts blinking (hidden until the first tick); nothing while the timer runs.
  void start();
  // Stops and rewinds the timer and hides the highlight.
  void stop();
  // stop, and the click is unwired for good.
  void clear() override;

  const std::shared_ptr<platform::Bitmap>& img() const { return img_; }
  const std::shared_ptr<platform::Timer>& clock() const { return clock_; }
  const cItemData& data() const { return data_; }
  int now() const { return now_; }

 protected:
  void onClick(platform::Event& e) override { call(e, data_); }

 private:
  void tick();

  std::shared_ptr<platform::Bitmap> img_;
  std::shared_ptr<platform::Timer> clock_;
  platform::ListenerHandle tick_;
  int limit_ = 0;  // ticks until the timer ends; 0 without end
  int now_ = 0;
  cItemData data_;
};

}  // namespace moa
