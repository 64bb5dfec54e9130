// Reading book guides: page records, segment times, the book information record and the limits.
#include <gtest/gtest.h>

#include "BookFixtures.h"
#include "RSC/RbookXML.h"

namespace {

using moa::BookError;
using moa::BookInfo;
using moa::BookPages;
using moa::RbookXML;

// The last field is the end and the one before it the start, so in "0:300:900" the leading 0 is
// dropped. A single field is an end whose start is "0". The split works on text alone: "abc"
// passes through unchanged, and "300:" yields an empty end.
TEST(GuideSounds, FieldsGiveStartAndEnd) {
  struct Case {
    const char* sounds;
    const char* start;
    const char* end;
  } cases[] = {
      {"300:900", "300", "900"}, {"0:300:900", "300", "900"}, {"900", "0", "900"},
      {"abc", "0", "abc"},       {"5:abc:12", "abc", "12"},   {"300:", "300", ""},
  };
  for (const Case& c : cases) {
    auto [b, e] = RbookXML::splitSounds(c.sounds);
    EXPECT_EQ(b, c.start) << c.sounds;
    EXPECT_EQ(e, c.end) << c.sounds;
  }
}

// Blanks around a number are skipped and a fraction is cut off, so "12.7" gives 12. A negative
// number gives 0, and so does text that is not wholly a plain decimal number: "12x" does not
// become 12, nor "1e3" 1000.
TEST(GuideSounds, TextsBecomeWholeMilliseconds) {
  struct Case {
    const char* text;
    int64_t ms;
  } cases[] = {{"900", 900}, {"0", 0},  {"abc", 0}, {"", 0},   {" 12 ", 12},
               {"12.7", 12}, {"-5", 0}, {"1e3", 0}, {"12x", 0}};
  for (const Case& c : cases) EXPECT_EQ(moa::bookMs(c.text), c.ms) << "\"" << c.text << "\"";
}

// Page 4 gets an empty string, for which guide() writes no sounds attribute, so that page is
// silent inside a narrated book. Page 5 shows that an attribute is enough to set snd, even when
// its text is no number; b and c keep the text, and bookMs turns it into a time later.
TEST(GuideRead, NarratedPagesCarryTheirSegments) {
  BookPages pages;
  BookInfo info = RbookXML::parse(
      booktest::guide({1, 2, 1, 1, 1}, "X.SND", {"300:900", "0:300:900", "900", "", "abc"}), pages);
  EXPECT_EQ(info.snd, "X.SND");
  EXPECT_TRUE(info.narrated());
  ASSERT_EQ(pages.size(), 5u);
  struct Want {
    bool snd;
    const char* b;
    const char* c;
  } want[] = {
      {true, "300", "900"}, {true, "300", "900"}, {true, "0", "900"}, {false, "", ""}, {true, "0", "abc"}};
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(pages[i].idx, static_cast<int>(i) + 1);
    EXPECT_EQ(pages[i].snd, want[i].snd) << "page " << i + 1;
    EXPECT_EQ(pages[i].b, want[i].b) << "page " << i + 1;
    EXPECT_EQ(pages[i].c, want[i].c) << "page " << i + 1;
    // Reading the guide leaves the pictures, the width and the scale unset; they are filled when
    // the archive is loaded. The picture count in cnt is what the archive loader goes by.
    EXPECT_TRUE(pages[i].img.empty());
    EXPECT_EQ(pages[i].w, 0);
    EXPECT_EQ(pages[i].s, 0);
  }
  EXPECT_EQ(pages[1].cnt, 2u);
}

// A book is narrated only through a non-empty sound attribute of its meta element. Without one the
// pages' own sounds are ignored, and a guide with no meta element at all is still accepted.
TEST(GuideRead, NoSoundMeansNoSegmentsAnywhere) {
  for (const char* meta : {"<meta isbn=\"0\" all=\"1\"/>", "<meta sound=\"\"/>", ""}) {
    BookPages pages;
    std::string text = std::string("<guide>") + meta +
                       "<page images=\"1\" sounds=\"0:500\"/><page images=\"1\" sounds=\"500:900\"/></guide>";
    BookInfo info = RbookXML::parse(text, pages);
    EXPECT_FALSE(info.narrated()) << meta;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_FALSE(pages[0].snd);
    EXPECT_FALSE(pages[1].snd);
  }
}

// idx is the position in the document, counted from 1, whatever the index attribute says. The end
// times 3, 1, 2 repeat the written indexes, so they would come out sorted if the pages had been
// reordered. The cover and the page nested in the group add nothing, and the root may have another
// name than guide.
TEST(GuideRead, IndexIsIgnoredAndOnlyDirectPagesCount) {
  BookPages pages;
  RbookXML::parse(
      "<book><meta sound=\"s\"/><page index=\"3\" images=\"2\" sounds=\"1:3\"/><cover images=\"2\"/>"
      "<page index=\"1\" images=\"1\" sounds=\"1:1\" extra=\"x\"/><group><page images=\"2\"/></group>"
      "<page index=\"2\" images=\"1\" sounds=\"1:2\"/></book>",
      pages);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].idx, 1);
  EXPECT_EQ(pages[0].cnt, 2u);
  EXPECT_EQ(pages[0].c, "3");
  EXPECT_EQ(pages[1].idx, 2);
  EXPECT_EQ(pages[1].c, "1");
  EXPECT_EQ(pages[2].idx, 3);
  EXPECT_EQ(pages[2].c, "2");
}

// The attribute is read as a number and compared with 1, so "01" and " 1 " count as set while "2"
// and "-1" do not.
TEST(GuideRead, AllIsTrueOnlyForOne) {
  struct Case {
    const char* all;
    bool flag;
  } cases[] = {{"1", true},  {" 1 ", true}, {"01", true},   {"0", false},
               {"2", false}, {"", false},   {"yes", false}, {"-1", false}};
  for (const Case& c : cases) {
    BookPages pages;
    BookInfo info = RbookXML::parse(
        std::string("<guide><meta all=\"") + c.all + "\"/><page images=\"1\"/><page images=\"1\"/></guide>",
        pages);
    EXPECT_EQ(info.all, c.flag) << c.all;
  }
}

TEST(GuideRead, EncodingsOfOtherTools) {
  const std::string ascii =
      "<?xml version=\"1.0\"?>\n<!-- made elsewhere -->\n<guide><meta sound=\"S\"/>"
      "<page images=\"1\" sounds=\"0:10\"/><page images=\"2\"/></guide>";
  // Each character of the ASCII text becomes a pair of bytes, one of them zero, after the
  // byte-order mark: '<' is 3C 00 in little-endian order and 00 3C in big-endian order. The braces
  // build a two-character string, so the zero byte is kept.
  auto utf16 = [&](bool little) {
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char ch : ascii) out += little ? std::string{ch, '\0'} : std::string{'\0', ch};
    return out;
  };
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + ascii},
      {"UTF-16LE", utf16(true)},
      {"UTF-16BE", utf16(false)},
      {"CRLF line ends",
       "<guide>\r\n<meta sound=\"S\"/>\r\n<page images=\"1\" sounds=\"0:10\"/>\r\n"
       "<page images=\"2\"/>\r\n</guide>\r\n"},
  };
  for (const Case& c : cases) {
    BookPages pages;
    try {
      BookInfo info = RbookXML::parse(c.bytes, pages);
      EXPECT_EQ(info.snd, "S") << c.what;
    } catch (const BookError& e) {
      // A refused encoding is recorded and the loop goes on to the next case, because the checks
      // below need the pages that parse() would have added.
      ADD_FAILURE() << c.what << ": " << e.what();
      continue;
    }
    ASSERT_EQ(pages.size(), 2u) << c.what;
    EXPECT_TRUE(pages[0].snd) << c.what;
    EXPECT_EQ(pages[1].cnt, 2u) << c.what;
  }
}

// Two kinds of refusal are told apart. Text that is not well-formed XML is a Guide error; XML that
// can be read but breaks a bound is a Limits error. The bounds seen here are at least two pages,
// at most kMaxPages, and one or two pictures on a page. A picture count that is missing, not a
// number or too big for an integer is also a Limits error.
TEST(GuideRefused, MalformedAndOutsideTheLimits) {
  struct Case {
    std::string text;
    BookError::Kind kind;
  } cases[] = {
      {"", BookError::Kind::Guide},
      {"<guide><page images=\"1\"/>", BookError::Kind::Guide},
      {"not xml at all", BookError::Kind::Guide},
      {booktest::guide({1}), BookError::Kind::Limits},
      {"<guide/>", BookError::Kind::Limits},
      {booktest::guide({1, 0}), BookError::Kind::Limits},
      {booktest::guide({1, 3}), BookError::Kind::Limits},
      {"<guide><page images=\"1\"/><page images=\"x\"/></guide>", BookError::Kind::Limits},
      {"<guide><page images=\"1\"/><page/></guide>", BookError::Kind::Limits},
      {"<guide><page images=\"1\"/><page images=\"99999999999999999999\"/></guide>", BookError::Kind::Limits},
      {booktest::guide(std::vector<int>(moa::BookLimits::kMaxPages + 1, 1)), BookError::Kind::Limits},
  };
  for (const Case& c : cases) {
    BookPages pages;
    try {
      RbookXML::parse(c.text, pages);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const BookError& e) {
      EXPECT_EQ(e.kind(), c.kind) << c.text << ": " << e.what();
      // The page list is filled completely or not at all, even when the bad page comes after a
      // good one, as in guide({1, 3}).
      EXPECT_TRUE(pages.empty()) << "a refused guide adds no page";
    }
  }
  // The upper bound is inclusive: exactly kMaxPages pages are read, while one more is refused in
  // the cases above.
  BookPages most;
  RbookXML::parse(booktest::guide(std::vector<int>(moa::BookLimits::kMaxPages, 2)), most);
  EXPECT_EQ(most.size(), moa::BookLimits::kMaxPages);
}

}  // namespace
