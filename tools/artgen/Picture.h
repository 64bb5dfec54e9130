// Draws a placeholder picture (a filled shape with a centred label) and writes it as PNG.
#pragma once

#include <filesystem>
#include <string>

#include "Listing.h"

namespace artgen {

class PictureMaker {
 public:
  // `fontDir` holds NanumGothic.ttf and NanumGothicBold.ttf.
  explicit PictureMaker(std::filesystem::path fontDir);
  ~PictureMaker();
  PictureMaker(const PictureMaker&) = delete;
  PictureMaker& operator=(const PictureMaker&) = delete;

  // Throws std::runtime_error with the reason.
  void make(const BitmapItem& item, const std::filesystem::path& out);

 private:
  std::filesystem::path fontDir_;
  bool ttfReady_ = false;
  bool warned_ = false;
};

// The folder of the Hangul font: the first of the usual places that holds it.
std::filesystem::path findFontDir();

}  // namespace artgen
