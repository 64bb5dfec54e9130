/*
 * Turns the JSON listing into checked Book values and later writes the guide XML for one of them.
 * readBooks stops at the first bad entry with an exception, so a caller gets either the whole list
 * or nothing. Each page entry passes through pageOfKind for its picture sizes and then gets its
 * narration text. guideText needs those finished pages together with the segment times, which are
 * known only once the narration has been made.
 */
#include "Book.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

namespace bookgen {
namespace {

// Fills in only the picture sizes; the caller sets the narration. A missing kind arrives as an
// empty string and is refused like any unknown one.
Page pageOfKind(const std::string& kind, const std::string& where) {
  Page page;
  if (kind == "full") {
    page.pictures = {{1920, 1080}};
  } else if (kind == "small") {
    page.pictures = {{960, 540}};
  } else if (kind == "pair") {
    page.pictures = {{1000, 800}, {1000, 800}};
  } else {
    throw std::runtime_error(where + ": unknown page kind \"" + kind + "\"");
  }
  return page;
}

uint32_t parseColor(const std::string& text, const std::string& where) {
  static const std::regex hex("#[0-9A-Fa-f]{6}");
  // The whole text must match, so the conversion below gets exactly six hex digits and can neither
  // throw nor exceed 24 bits. "#88AACC" becomes 0x88AACC, red in the highest byte.
  if (!std::regex_match(text, hex))
    throw std::runtime_error(where + ": colour \"" + text + "\" is not #RRGGBB");
  return static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16));
}

}  // namespace

std::vector<Book> readBooks(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(in);
  } catch (const std::exception& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
  // The object test comes first because looking up a text key in a JSON array or number throws. A
  // missing "books" reads as null and fails the array test.
  if (!doc.is_object() || !doc["books"].is_array())
    throw std::runtime_error(file.string() + ": no \"books\" list");
  static const std::regex nameRule("[A-Za-z0-9_]+");
  std::vector<Book> books;
  std::set<std::string> names;
  for (const auto& item : doc["books"]) {
    Book book;
    book.name = item.value("name", "");
    const std::string where = file.string() + ": book \"" + book.name + "\"";
    // The name becomes part of file names and goes unescaped into an XML attribute, so separators,
    // quotes and the empty name are refused.
    if (!std::regex_match(book.name, nameRule)) throw std::runtime_error(where + ": name not [A-Za-z0-9_]+");
    if (!names.insert(book.name).second) throw std::runtime_error(where + ": listed twice");
    book.title = item.value("title", book.name);
    book.color = parseColor(item.value("color", "#88AACC"), where);
    book.narrated = item.value("narrated", false);
    const auto& pages = item["pages"];
    if (!pages.is_array() || pages.size() < 2) throw std::runtime_error(where + ": fewer than two pages");
    for (size_t i = 0; i < pages.size(); ++i) {
      const auto& p = pages[i];
      const std::string number = std::to_string(i + 1);
      Page page;
      if (p.is_string()) {
        page = pageOfKind(p.get<std::string>(), where);
        page.say = book.title + ". " + number + "쪽.";
      } else if (p.is_object()) {
        page = pageOfKind(p.value("kind", ""), where);
        // contains() tells a missing "say" from an empty one; value() alone would give "" for
        // both.
        page.say = p.contains("say") ? p.value("say", "") : book.title + ". " + number + "쪽.";
      } else {
        throw std::runtime_error(where + ": page " + number + " is neither a kind nor an object");
      }
      // From here on a non-empty say implies a narrated book.
      if (!book.narrated) page.say.clear();
      book.pages.push_back(std::move(page));
    }
    // dump() writes the keys sorted and without layout, so reindenting the listing keeps the key
    // while a changed value alters it. The sizes in pageOfKind are not part of it.
    book.key = item.dump();
    books.push_back(std::move(book));
  }
  return books;
}

std::string guideText(const Book& book, const std::vector<std::pair<int64_t, int64_t>>& segments) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<guide>\n";
  out << "  <meta isbn=\"0\" all=\"1\"";
  if (book.narrated) out << " sound=\"" << book.name << ".SND\"";
  out << "/>\n";
  for (size_t i = 0; i < book.pages.size(); ++i) {
    out << "  <page index=\"" << i + 1 << "\" images=\"" << book.pages[i].pictures.size() << "\"";
    // Segments run parallel to the pages. With {0, 1900} for the first page the attribute is
    // sounds="0:1900"; a page with an end of 0, or beyond the list, gets none.
    if (book.narrated && i < segments.size() && segments[i].second > 0) {
      out << " sounds=\"" << segments[i].first << ":" << segments[i].second << "\"";
    }
    out << "/>\n";
  }
  out << "</guide>\n";
  return out.str();
}

}  // namespace bookgen
