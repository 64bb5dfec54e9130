#include "platform/render/FontTextMeasurer.h"

#include <cmath>

#include "platform/render/FontLibrary.h"

namespace platform {

FontTextMeasurer::FontTextMeasurer(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}

FontTextMeasurer::~FontTextMeasurer() {
  if (TextMeasurer::current() == this) TextMeasurer::setCurrent(nullptr);
}

Point FontTextMeasurer::measure(const std::string& text, const TextFormat& format, double wrapWidth) {
  int size = std::max(1, static_cast<int>(std::lround(format.size)));
  int wrap = wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(wrapWidth))) : 0;
  TextBlock b =
      fonts_->layout(text, format.bold, size, wrap, wrap > 0 || text.find('\n') != std::string::npos);
  // Sizes are in the object's units; the layout is made at one pixel per unit. The measurer is not told
  // whether the field is multi-line: text with a line break is measured as lines.
  return Point{static_cast<double>(b.width), static_cast<double>(b.height)};
}

void FontTextMeasurer::install() {
  static std::unique_ptr<FontTextMeasurer> instance;
  if (!instance) instance = std::make_unique<FontTextMeasurer>(FontLibrary::shared());
  if (TextMeasurer::current() == nullptr) TextMeasurer::setCurrent(instance.get());
}

}  // namespace platform
