/*
 * Fills a ten-row score sheet from the marks of five questions, then waits for one click to
 * finish. Setting writes the rows and totals and arms the button; the click disarms it and sends
 * the completion, while Reset blanks the sheet and disarms it too. Rows, fields and a button that
 * are not found are skipped.
 */
#include "content/activities/EN_C_10/Timeline_55.h"

#include <string>

#include "content/activities/frame/ClipHabits.h"
#include "platform/display/TextField.h"
#include "platform/input/PointerEvent.h"

namespace moa::activities {

namespace {

void setText(const platform::Container* box, const char* name, const std::string& value) {
  if (!box) return;
  if (auto t = box->child<platform::TextField>(name)) t->setText(value);
}

}  // namespace

Timeline_55::Timeline_55(const platform::ClipInit& init) : Clip(init) {
  addFrameScript(1, [this] { stop(); });
}

Timeline_55::~Timeline_55() {
  // The listener holds a bare pointer to this clip, so it comes off the button before the clip
  // goes.
  wireComplete(false);
}

void Timeline_55::Setting(const std::vector<bool>& arr, int goodCount) {
  for (int i = 0; i < kRows; ++i) {
    if (i >= kAsked) {
      writeRow(i, kNotAsked, "10");
    } else if (static_cast<size_t>(i) < arr.size() && arr[static_cast<size_t>(i)]) {
      writeRow(i, kRight, "10");
    } else {
      writeRow(i, kWrong, "0");
    }
  }
  setText(this, "txtNum", std::to_string(kRows));
  // Marks right, wrong, right with goodCount 2 give 7 right and 70 points: 20 from rows 1 to 5 and
  // 50 from the rest. goodCount is taken as given and must match the marks.
  setText(this, "txtResult", std::to_string(kAsked + goodCount));
  setText(this, "txtScore", std::to_string(50 + 10 * goodCount));
  wireComplete(true);
}

void Timeline_55::Reset() {
  for (int i = 0; i < kRows; ++i) writeRow(i, kRight, "");
  for (const char* total : {"txtNum", "txtResult", "txtScore"}) setText(this, total, "");
  wireComplete(false);
}

void Timeline_55::writeRow(int i, int mark, const char* points) {
  auto row = child<platform::Container>("mcAns" + std::to_string(i));
  if (!row) return;
  setText(row.get(), "txtNum", std::to_string(i + 1));
  setText(row.get(), "txtJumsu", points);
  if (auto ox = row->child<platform::Clip>("mcOX")) ox->gotoAndStop(mark);
}

void Timeline_55::wireComplete(bool on) {
  auto button = getChildByName("btnComplete");
  // The earlier listener goes first, so a second Setting still leaves one.
  if (completeHandle_ && button) button->removeEventListener(platform::events::kClick, completeHandle_);
  completeHandle_.reset();
  if (!on || !button) return;
  completeHandle_ = platform::makeListener([this](platform::Event&) {
    // Disarmed before sending, so a completion handler that calls Setting again keeps its new
    // listener.
    wireComplete(false);
    habits::sendComplete(*this);
  });
  button->addEventListener(platform::events::kClick, completeHandle_);
}

}  // namespace moa::activities
