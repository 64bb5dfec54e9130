/*
 * Stores text settings, reporting real changes, and asks the installed measurer for layout sizes
 * on demand.
 */
#include "platform/display/TextField.h"

namespace platform {
namespace {
// Held as a plain pointer and never deleted here; while it is null, sizes read as 0.
TextMeasurer* gMeasurer = nullptr;
}

TextMeasurer* TextMeasurer::current() { return gMeasurer; }
void TextMeasurer::setCurrent(TextMeasurer* m) { gMeasurer = m; }

void TextField::setText(std::string utf8) {
  if (text_ != utf8) text_ = std::move(utf8), changed();
}
void TextField::setFormat(const TextFormat& f) {
  if (!(format_ == f)) format_ = f, changed();
}
void TextField::setMultiline(bool m) {
  if (multiline_ != m) multiline_ = m, changed();
}
void TextField::setBoxSize(double w, double h) {
  if (boxWidth_ != w || boxHeight_ != h) boxWidth_ = w, boxHeight_ = h, changed();
}
double TextField::textWidth() const {
  // Wrap width 0 means no wrapping, so the box width affects multi-line fields alone.
  return gMeasurer ? gMeasurer->measure(text_, format_, multiline_ ? boxWidth_ : 0).x : 0;
}
double TextField::textHeight() const {
  return gMeasurer ? gMeasurer->measure(text_, format_, multiline_ ? boxWidth_ : 0).y : 0;
}
void TextField::fitBoxToText() {
  if (!gMeasurer) return;
  // Measured without wrapping even for a multi-line field, so the old box width cannot influence
  // the new one.
  Point s = gMeasurer->measure(text_, format_, 0);
  setBoxSize(s.x, s.y);
}

}  // namespace platform
