// Reads a book's guide (folder + name + ".XML") into page records and the book information record.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "RSC/RbookLoad.h"

namespace moa {

class RbookXML : public RbookLoad {
 public:
  using Done = std::function<void(std::shared_ptr<BookInfo>)>;

  // `pages` gets one record per page element, appended once the guide has been read whole.
  RbookXML(std::string folder, std::string name, std::shared_ptr<BookPages> pages);

  // Reads on a later loop turn; then calls `done` with the book information record, or `failed`
  // (either may be absent). Only the first call starts a load.
  void load(Done done = {}, BookFailed failed = {});

  // Parses guide text into `pages` (appended) and returns the record; throws BookError on a guide that
  // is malformed or outside the limits. `subject` names the guide in messages.
  static BookInfo parse(std::string_view text, BookPages& pages, const std::string& subject = "guide");
  // The same from the file's bytes (the encoding from a byte-order mark or the declaration).
  static BookInfo parse(std::span<const uint8_t> bytes, BookPages& pages,
                        const std::string& subject = "guide");

  // A `sounds` value as segment start and end texts: "300:900" and "0:300:900" give "300", "900";
  // "900" gives "0", "900".
  static std::pair<std::string, std::string> splitSounds(std::string_view sounds);

 private:
  std::shared_ptr<BookPages> pages_;
};

}  // namespace moa
