/*
 * Parses short documents held in strings or byte vectors and checks what comes back. A good
 * document is walked from its root through child elements to attributes and text, and its elements
 * are read again after the document object is gone. Bad ones must throw an error whose offset,
 * line and column point at a known place in the text.
 */
#include <gtest/gtest.h>

#include "platform/io/Xml.h"

using namespace platform;

namespace {

// The page indexes run 3, 1, 2, so a list sorted by index would differ from document order. The
// page inside other would show up if a search for children went deeper than one level.
const char* kGuide = R"(<?xml version="1.0" encoding="UTF-8"?>
<guide>
  <meta isbn="0" all="1" sound="LA_1.SND"/>
  <page index="3" images="1" sounds="0:300:900"/>
  <page index="1" images="2" sounds=""/>
  <other><page images="9"/></other>
  <page index="2" images="1"><note>박새롬 &amp; <![CDATA[<친구>]]></note></page>
</guide>
)";

TEST(Xml, GuideLikeDocumentReadsBack) {
  XmlDocument doc = XmlDocument::parse(std::string_view(kGuide), "books/LA_1.XML");
  XmlElement root = doc.root();
  ASSERT_TRUE(root);
  EXPECT_EQ(root.name(), "guide");
  XmlElement meta = root.child("meta");
  EXPECT_EQ(meta.attribute("all"), "1");
  EXPECT_EQ(meta.attribute("sound", ""), "LA_1.SND");
  EXPECT_EQ(meta.attribute("missing"), std::nullopt);
  EXPECT_EQ(meta.attribute("missing", "fallback"), "fallback");
  EXPECT_TRUE(meta.hasAttribute("isbn"));
  EXPECT_EQ(meta.attributes().size(), 3u);
  EXPECT_EQ(meta.attributes()[1], (std::pair<std::string, std::string>{"all", "1"}));

  // Only direct children, in document order.
  auto pages = root.children("page");
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].attribute("index"), "3");
  EXPECT_EQ(pages[0].attribute("sounds"), "0:300:900");
  EXPECT_EQ(pages[1].attribute("sounds"), "");  // present but empty
  EXPECT_TRUE(pages[1].hasAttribute("sounds"));
  EXPECT_FALSE(pages[2].hasAttribute("sounds"));
  EXPECT_EQ(pages[2].child("note").text(), "박새롬 & <친구>");
  EXPECT_EQ(pages[2].child("note").parent().attribute("index"), "2");
  // The five are meta, other and three pages; the line breaks between them are not counted as
  // children.
  EXPECT_EQ(root.children().size(), 5u);

  // Missing elements read as empty all the way down.
  XmlElement none = root.child("cover").child("title");
  EXPECT_FALSE(none);
  EXPECT_EQ(none.name(), "");
  EXPECT_EQ(none.text(), "");
  EXPECT_EQ(none.attribute("x"), std::nullopt);
  EXPECT_TRUE(none.children().empty());
  EXPECT_FALSE(root.parent());
}

TEST(Xml, ElementsKeepTheirDocumentAlive) {
  std::vector<XmlElement> pages;
  {
    // doc is destroyed at the closing brace, so the elements kept in pages must hold the parsed
    // tree alive themselves.
    XmlDocument doc = XmlDocument::parse(std::string_view(kGuide));
    pages = doc.root().children("page");
  }
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[2].child("note").text(), "박새롬 & <친구>");
}

TEST(Xml, EncodingFromByteOrderMark) {
  // <a x="박"/> in UTF-16LE with its mark.
  std::u16string src = u"<a x=\"\uBC15\"/>";
  std::vector<uint8_t> bytes = {0xFF, 0xFE};
  for (char16_t c : src) {
    // Low byte first, to match the mark: U+BC15 goes in as 0x15, 0xBC.
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  XmlDocument doc = XmlDocument::parse(std::span<const uint8_t>(bytes));
  EXPECT_EQ(doc.root().attribute("x"), "박");
}

TEST(Xml, MalformedDocumentsReportWhere) {
  struct C {
    std::string text;
    size_t offset;
    int line;
    int column;
  };
  const std::vector<C> cases = {
      {"<guide>\n  <meta/>\n  <page></guide>", 28, 3, 11},  // at the name of the wrong end tag
      {"<guide><page images=\"1></guide>", 21, 1, 22},      // at the unclosed value
      {"<guide>", 6, 1, 7},
      {"<박 x=1/>", 7, 1, 6},  // columns count characters, not bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      XmlDocument::parse(c.text, "bad.XML");
      ADD_FAILURE() << "parsed";
    } catch (const XmlError& e) {
      EXPECT_EQ(e.offset(), c.offset) << e.what();
      EXPECT_EQ(e.line(), c.line) << e.what();
      EXPECT_EQ(e.column(), c.column) << e.what();
      EXPECT_FALSE(e.description().empty());
      EXPECT_EQ(e.kind(), IoError::Kind::Damaged);
      std::string what = e.what();
      EXPECT_EQ(what.find("bad.XML: "), 0u) << what;
      EXPECT_NE(what.find("offset " + std::to_string(c.offset)), std::string::npos) << what;
    }
  }
  // None of these holds an element, so there is no root to return and parsing must throw.
  for (std::string text : {"", "   ", "just words", "<!-- only a comment -->"}) {
    EXPECT_THROW(XmlDocument::parse(text), XmlError) << text;
  }
}

}  // namespace
