// A box of UTF-8 text in the Hangul font: size, colour, bold, alignment, single or multi line.
#pragma once

#include <functional>

#include "platform/display/DisplayObject.h"

namespace platform {

struct TextFormat {
  enum class Align { Left, Center, Right };
  double size = 24;
  uint32_t color = 0x000000;
  bool bold = false;
  Align align = Align::Left;
  bool operator==(const TextFormat& o) const {
    return size == o.size && color == o.color && bold == o.bold && align == o.align;
  }
};

// Measures laid-out text; the renderer installs one that uses the real font.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Size of `text` laid out with `format`, wrapped at `wrapWidth` when it is above 0.
  virtual Point measure(const std::string& text, const TextFormat& format, double wrapWidth) = 0;
  static TextMeasurer* current();
  static void setCurrent(TextMeasurer* m);
};

class TextField : public DisplayObject {
 public:
  TextField() : DisplayObject(Kind::Text) {}

  const std::string& text() const { return text_; }
  void setText(std::string utf8);
  const TextFormat& format() const { return format_; }
  void setFormat(const TextFormat& f);
  // Multi-line fields wrap at the box width and break at "\n"; single-line fields do neither.
  bool multiline() const { return multiline_; }
  void setMultiline(bool m);
  // The box; text outside it is clipped.
  double boxWidth() const { return boxWidth_; }
  double boxHeight() const { return boxHeight_; }
  void setBoxSize(double w, double h);
  // Size of the laid-out text (0 without a measurer).
  double textWidth() const;
  double textHeight() const;
  // Makes the box the size of the text.
  void fitBoxToText();

  Rect contentBounds() const override { return Rect{0, 0, boxWidth_, boxHeight_}; }
  bool hitContent(Point local) const override { return contentBounds().contains(local.x, local.y); }

 private:
  std::string text_;
  TextFormat format_;
  bool multiline_ = false;
  double boxWidth_ = 100;
  double boxHeight_ = 30;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace platform
