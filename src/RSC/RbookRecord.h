// What the book loaders make of a book: one record per page, the book information record, and why a
// book could not be read.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/sound/Sound.h"

namespace moa {

// One page of a book, in reading order.
struct BookPage {
  int idx = 0;                               // page number from 1 (position in the guide)
  unsigned cnt = 0;                          // number of pictures: 1 or 2
  std::vector<platform::BitmapDataPtr> img;  // decoded pictures, left first
  double w = 0;                              // sum of the pictures' widths
  double h = 0;                              // greatest height among the pictures
  double s = 0;      // uniform scale fitting the pictures, side by side, into 1920 x 1080
  bool snd = false;  // whether the page has a narration segment
  std::string b;     // segment start in ms, as written in the guide
  std::string c;     // segment end in ms, as written in the guide
};

using BookPages = std::vector<BookPage>;

// The book information record.
struct BookInfo {
  std::string snd;  // the guide's `sound` text; not empty for a narrated book
  bool all = false;
  std::shared_ptr<platform::Sound> track;  // the narration track, once RbookSND has loaded it

  bool narrated() const { return !snd.empty(); }
};

// Why a book cannot be opened; what() is one log line naming the file and the reason.
class BookError : public std::runtime_error {
 public:
  enum class Kind {
    Name,     // a base name outside [A-Za-z0-9_]+ or a folder outside the asset root
    Guide,    // the guide is missing, unreadable or malformed
    Limits,   // a page count or picture count outside the limits
    Archive,  // the image archive is missing or no readable ZIP
    Entry,    // a picture's entry is missing or damaged
    Picture,  // a picture that is no JPEG, is broken or too large
    Track,    // the narration track is missing, broken or too long
  };
  BookError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

using BookFailed = std::function<void(const BookError&)>;

// The limits every book is held to; a book outside them is refused before its pictures are decoded.
struct BookLimits {
  static constexpr size_t kMinPages = 2;
  static constexpr size_t kMaxPages = 200;
  static constexpr unsigned kMinPictures = 1;
  static constexpr unsigned kMaxPictures = 2;
  static constexpr int kMaxPictureSide = 4096;                // pixels, either side
  static constexpr uint64_t kMaxDecodedBytes = 512ull << 20;  // all pictures of a book, decoded
  static constexpr uint64_t kMaxGuideBytes = 1ull << 20;
  static constexpr uint64_t kMaxArchiveBytes = 256ull << 20;
  static constexpr uint64_t kMaxTrackBytes = 64ull << 20;
  static constexpr double kMaxTrackMs = 30.0 * 60.0 * 1000.0;
};

// Whether `name` is a book base name: one or more of A-Z, a-z, 0-9 and "_".
bool isBookName(std::string_view name);

// A segment time text as whole milliseconds: a number (fractions dropped) or 0 for anything else.
int64_t bookMs(std::string_view text);

// The packaged path of one book file: folder + name + extension (".XML", ".IMG", ".SND").
std::string bookFilePath(std::string_view folder, std::string_view name, std::string_view extension);

}  // namespace moa
