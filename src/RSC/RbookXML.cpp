/*
 * Turns a book's XML guide into page records and a BookInfo. load() reads the file through
 * RbookLoad and passes the bytes to the static parse(), which also works alone on text or bytes.
 * Pages are gathered in a local list and appended only after the last one has passed, so a refused
 * guide adds none; broken XML and counts outside the limits come out as a BookError.
 */
#include "RSC/RbookXML.h"

#include <charconv>

#include "platform/io/Xml.h"

namespace moa {
namespace {

// An unsigned whole number with optional blanks around it; none for anything else.
bool parseUnsigned(std::string_view text, uint64_t& out) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return false;
  // Must use up the whole text: " 2 " gives 2, but "2x" fails, as does "-2", because no minus sign
  // is accepted for an unsigned type. A number too large for 64 bits fails through `ec`.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

RbookXML::RbookXML(std::string folder, std::string name, std::shared_ptr<BookPages> pages)
    : RbookLoad(std::move(folder), std::move(name)), pages_(std::move(pages)) {}

// Takes the last two fields between colons: "a:100:250" and "100:250" both give 100 and 250, and
// "250" alone gives "0" and "250". The parts stay text and are not checked as numbers.
std::pair<std::string, std::string> RbookXML::splitSounds(std::string_view sounds) {
  const size_t last = sounds.rfind(':');
  if (last == std::string_view::npos) return {"0", std::string(sounds)};
  std::string end(sounds.substr(last + 1));
  std::string_view before = sounds.substr(0, last);
  const size_t prev = before.rfind(':');
  std::string start(prev == std::string_view::npos ? before : before.substr(prev + 1));
  return {std::move(start), std::move(end)};
}

BookInfo RbookXML::parse(std::string_view text, BookPages& pages, const std::string& subject) {
  return parse(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), pages,
               subject);
}

BookInfo RbookXML::parse(std::span<const uint8_t> bytes, BookPages& pages, const std::string& subject) {
  platform::XmlDocument doc = [&] {
    try {
      return platform::XmlDocument::parse(bytes, subject);
    } catch (const platform::IoError& e) {
      throw BookError(BookError::Kind::Guide, e.what());
    }
  }();
  const platform::XmlElement root = doc.root();
  BookInfo info;
  if (const platform::XmlElement meta = root.child("meta")) {
    uint64_t all = 0;
    // Just the number 1 sets it; a missing attribute reads as empty text, which parseUnsigned()
    // refuses.
    info.all = parseUnsigned(meta.attribute("all", ""), all) && all == 1;
    // Has to be read before the pages, whose narration depends on it.
    info.snd = meta.attribute("sound", "");
  }
  const std::vector<platform::XmlElement> elements = root.children("page");
  if (elements.size() < BookLimits::kMinPages || elements.size() > BookLimits::kMaxPages) {
    throw BookError(BookError::Kind::Limits, subject + ": " + std::to_string(elements.size()) +
                                                 " pages, outside " + std::to_string(BookLimits::kMinPages) +
                                                 ".." + std::to_string(BookLimits::kMaxPages));
  }
  BookPages read;
  read.reserve(elements.size());
  for (size_t i = 0; i < elements.size(); ++i) {
    const platform::XmlElement& el = elements[i];
    BookPage page;
    page.idx = static_cast<int>(i) + 1;
    uint64_t images = 0;
    const std::string imagesText = el.attribute("images", "");
    if (!parseUnsigned(imagesText, images) || images < BookLimits::kMinPictures ||
        images > BookLimits::kMaxPictures) {
      throw BookError(BookError::Kind::Limits, subject + ": page " + std::to_string(page.idx) +
                                                   " has images \"" + imagesText + "\", not 1 or 2");
    }
    // Narrowed only after the range check on the 64-bit value; cast first, 4294967297 would pass
    // as 1.
    page.cnt = static_cast<unsigned>(images);
    const std::string sounds = el.attribute("sounds", "");
    // A page is narrated only if the guide names a sound and the page has a segment; otherwise
    // `snd` stays false and both times stay empty.
    if (!info.snd.empty() && !sounds.empty()) {
      page.snd = true;
      std::tie(page.b, page.c) = splitSounds(sounds);
    }
    read.push_back(std::move(page));
  }
  // Appends to what the caller already holds, while `idx` counts from 1 within this guide.
  pages.insert(pages.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
  return info;
}

void RbookXML::load(Done done, BookFailed failed) {
  if (!begin(".XML", std::move(failed))) return;
  readFile(BookLimits::kMaxGuideBytes, BookError::Kind::Guide,
           [this, done = std::move(done)](std::vector<uint8_t>& bytes) {
             auto info = std::make_shared<BookInfo>();
             try {
               BookPages parsed;
               *info = parse(std::span<const uint8_t>(bytes), parsed, path_);
               // Without a page list the guide is still checked in full, and its BookInfo still
               // reaches `done`.
               if (pages_) {
                 pages_->insert(pages_->end(), std::make_move_iterator(parsed.begin()),
                                std::make_move_iterator(parsed.end()));
               }
             } catch (const BookError& e) {
               fail(e);
               return;
             }
             if (!deliver()) return;
             if (done) done(std::move(info));
           });
}

}  // namespace moa
