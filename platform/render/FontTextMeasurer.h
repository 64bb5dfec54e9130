// Measures TextField text with the same fonts and layout as the renderer; needs SDL_ttf only (no video).
#pragma once

#include <memory>

#include "platform/display/TextField.h"

namespace platform {

class FontLibrary;

class FontTextMeasurer : public TextMeasurer {
 public:
  explicit FontTextMeasurer(std::shared_ptr<FontLibrary> fonts);
  ~FontTextMeasurer() override;
  Point measure(const std::string& text, const TextFormat& format, double wrapWidth) override;

  // Makes a process-wide measurer the current one (once; later calls do nothing). Throws
  // std::runtime_error naming the font file when one is missing.
  static void install();

 private:
  std::shared_ptr<FontLibrary> fonts_;
};

}  // namespace platform
