// Log lines stay one line of valid UTF-8, whatever text a message quotes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "tests/support/CleanLog.h"

namespace {

namespace log = platform::log;

TEST(LogText, PrintableEscapesControlsAndBytesThatAreNotUtf8) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain text", "plain text"},
      {"홈 화면", "홈 화면"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x7f\t\n", "\\x7f\\x09\\x0a"},
      {"1\n[error] forged\x1b[31m", "1\\x0a[error] forged\\x1b[31m"},
      {std::string("\xc2\x9b") + "31m", "\\xc2\\x9b31m"},  // U+009B, a terminal's escape too
      {"\xc2\xa0", "\xc2\xa0"},                            // U+00A0 stays
      {"\xa6", "\\xa6"},                                   // a stray continuation byte
      {"\xc3", "\\xc3"},                                   // a sequence cut short
      {"\xc0\xaf", "\\xc0\\xaf"},                          // an overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                 // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},        // past U+10FFFF
      {"\xf0\x9f\x98\x80!", "\xf0\x9f\x98\x80!"},          // U+1F600 stays
  };
  for (const Case& c : cases) EXPECT_EQ(log::printable(c.in), c.out) << c.out;
}

TEST(LogText, LongTextIsCutAtACharacterWithAMark) {
  EXPECT_EQ(log::printable(std::string(log::kMaxMessageChars, 'a')), std::string(log::kMaxMessageChars, 'a'));
  const std::string cut = log::printable(std::string(100000, 'a'));
  EXPECT_EQ(cut, std::string(log::kMaxMessageChars, 'a') + " [cut: 100000 bytes in all]");
  // Cut between characters, never inside one or inside an escape.
  std::string korean;
  for (int i = 0; i < 1000; ++i) korean += "홈\n";
  const std::string k = log::printable(korean);
  EXPECT_EQ(k.substr(0, 10), "홈\\x0a홈");
  EXPECT_NE(k.find(" [cut: 4000 bytes in all]"), std::string::npos) << k;
  EXPECT_EQ(k.rfind("\\x0a [cut", std::string::npos),
            k.size() - std::string("\\x0a [cut: 4000 bytes in all]").size());
}

// Every message, whoever writes it, comes out as one clean line.
TEST(LogLine, EveryMessageIsOneLineOfValidUtf8) {
  std::string sink;
  log::captureInto(&sink, false);
  log::error("book", "images=\"1\n[error] book: forged\x1b[31m\"");
  log::warn("hosts\n[error]", "host ", std::string(100000, 'h'));
  log::error("library", "bad byte \xa6 at 3");
  log::captureInto(nullptr);
  std::string bad;
  EXPECT_TRUE(moa::test::cleanLogLines(sink, &bad)) << bad;
  EXPECT_EQ(std::count(sink.begin(), sink.end(), '\n'), 3) << sink;
  EXPECT_EQ(sink.substr(0, sink.find('\n')), "[error] book: images=\"1\\x0a[error] book: forged\\x1b[31m\"");
  EXPECT_NE(sink.find("[warn] hosts\\x0a[error]: host hhh"), std::string::npos) << sink.substr(0, 200);
}

}  // namespace
