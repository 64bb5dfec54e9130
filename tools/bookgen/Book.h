// The listing of the packaged picture books, and what one book's files hold.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bookgen {

struct Picture {
  int width = 0, height = 0;
};

struct Page {
  std::vector<Picture> pictures;  // 1 or 2, left first
  std::string say;                // narration of the page; empty: no segment
};

struct Book {
  std::string name;   // base name, [A-Za-z0-9_]+
  std::string title;  // drawn on every picture, spoken first
  uint32_t color = 0x88AACC;
  bool narrated = false;
  std::vector<Page> pages;
  std::string key;  // everything the book's files depend on, for the cache
};

// Page kinds of the listing: "full" one picture of 1920 x 1080, "small" one of 960 x 540, "pair" two of
// 1000 x 800. A page is a kind, or an object {"kind": ..., "say": ...}; in a narrated book a page
// without "say" says the title and its page number, and "say": "" leaves it silent.
// Throws std::runtime_error naming the file and the book.
std::vector<Book> readBooks(const std::filesystem::path& file);

// The guide text of a book whose narrated pages have the segments `segments` (start, end in ms; an
// end of 0 marks a page without narration).
std::string guideText(const Book& book, const std::vector<std::pair<int64_t, int64_t>>& segments);

}  // namespace bookgen
