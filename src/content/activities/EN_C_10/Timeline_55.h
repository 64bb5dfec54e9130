// The sentence test's result sheet: ten rows of marks and points, the totals, and a complete button.
#pragma once

#include <vector>

#include "platform/clip/Clip.h"
#include "platform/event/EventDispatcher.h"

namespace moa::activities {

class Timeline_55 : public platform::Clip {
 public:
  static constexpr int kRows = 10;
  static constexpr int kAsked = 5;
  // Frames of a row's mark clip `mcOX`.
  static constexpr int kRight = 1;
  static constexpr int kWrong = 2;
  static constexpr int kNotAsked = 3;

  explicit Timeline_55(const platform::ClipInit& init);
  ~Timeline_55() override;

  // Rows 1..5 from the marks (a question without a mark counts wrong), rows 6..10 the third state with
  // "10"; totals 10, 5 + goodCount and 50 + 10 x goodCount; then the complete button takes one click.
  void Setting(const std::vector<bool>& arr, int goodCount);
  // Row numbers only, marks at frame 1, no points, empty totals, the button off.
  void Reset();

  bool completeLive() const { return completeHandle_ != nullptr; }

 private:
  void writeRow(int i, int mark, const char* points);
  void wireComplete(bool on);

  platform::ListenerHandle completeHandle_;
};

}  // namespace moa::activities
