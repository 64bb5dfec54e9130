// Log lines stay one line of valid UTF-8, whatever text a message quotes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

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

// What reorders or breaks a line on a terminal is written byte by byte, as the C1 controls are.
TEST(LogText, PrintableEscapesBidirectionalControlsAndSeparators) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a\xe2\x80\xaez", "a\\xe2\\x80\\xaez"},                  // U+202E, the right-to-left override
      {"\xe2\x80\xaa", "\\xe2\\x80\\xaa"},                      // U+202A, the first embedding
      {"\xe2\x80\xac", "\\xe2\\x80\\xac"},                      // U+202C, the pop
      {"\xe2\x81\xa6", "\\xe2\\x81\\xa6"},                      // U+2066, the first isolate
      {"\xe2\x81\xa9", "\\xe2\\x81\\xa9"},                      // U+2069, the isolate's pop
      {"\xe2\x80\x8e", "\\xe2\\x80\\x8e"},                      // U+200E, the left-to-right mark
      {"\xe2\x80\x8f", "\\xe2\\x80\\x8f"},                      // U+200F, the right-to-left mark
      {"\xd8\x9c", "\\xd8\\x9c"},                               // U+061C, the Arabic letter mark
      {"1\xe2\x80\xa8[error] 2", "1\\xe2\\x80\\xa8[error] 2"},  // U+2028, the line separator
      {"\xe2\x80\xa9", "\\xe2\\x80\\xa9"},                      // U+2029, the paragraph separator
      {"\xc2\x85", "\\xc2\\x85"},                               // U+0085, the next line
      // Their neighbours are text and stay.
      {"\xe2\x80\x8d", "\xe2\x80\x8d"},  // U+200D, the joiner of emoji
      {"\xe2\x80\xa7", "\xe2\x80\xa7"},  // U+2027
      {"\xe2\x80\xaf", "\xe2\x80\xaf"},  // U+202F, the narrow no-break space
      {"\xe2\x81\xa0", "\xe2\x81\xa0"},  // U+2060, the word joiner
      {"\xd8\x9b", "\xd8\x9b"},          // U+061B, the Arabic semicolon
  };
  for (const Case& c : cases) EXPECT_EQ(log::printable(c.in), c.out) << c.out;
}

// The bound is on the message as written: at most kMaxMessageBytes bytes of text and escapes, then the
// mark, cut before the first character or escape that would not fit whole.
TEST(LogText, TheCutIsOnTheBytesAsWrittenAndNeverSplitsACharacterOrAnEscape) {
  const auto a = [](size_t n) { return std::string(n, 'a'); };
  const auto times = [](std::string_view unit, size_t n) {
    std::string s;
    for (size_t k = 0; k < n; ++k) s += unit;
    return s;
  };
  const std::string rlo = "\xe2\x80\xae", nel = "\xc2\x85";
  struct Case {
    std::string in, out;
  } cases[] = {
      {a(400), a(400)},
      {a(401), a(400) + " [cut: 401 bytes in all]"},
      {a(402), a(400) + " [cut: 402 bytes in all]"},
      {a(397) + "홈", a(397) + "홈"},
      {a(398) + "홈", a(398) + " [cut: 401 bytes in all]"},
      {a(397) + "홈b", a(397) + "홈 [cut: 401 bytes in all]"},
      {a(396) + "\n", a(396) + "\\x0a"},
      {a(397) + "\n", a(397) + " [cut: 398 bytes in all]"},
      {a(392) + nel, a(392) + "\\xc2\\x85"},
      {a(393) + nel, a(393) + " [cut: 395 bytes in all]"},
      {a(388) + rlo, a(388) + "\\xe2\\x80\\xae"},
      {a(389) + rlo, a(389) + " [cut: 392 bytes in all]"},
      {a(399) + "\xa6", a(399) + " [cut: 400 bytes in all]"},
      {times("\x01", 1000), times("\\x01", 100) + " [cut: 1000 bytes in all]"},
      {times("\xc2\x9b", 1000), times("\\xc2\\x9b", 50) + " [cut: 2000 bytes in all]"},
      {times(rlo, 1000), times("\\xe2\\x80\\xae", 33) + " [cut: 3000 bytes in all]"},
      {times("홈", 200), times("홈", 133) + " [cut: 600 bytes in all]"},
  };
  for (const Case& c : cases) {
    const std::string out = log::printable(c.in);
    EXPECT_EQ(out, c.out) << c.in.size() << " bytes in";
    EXPECT_LE(out.size(), 450u);
  }
  // The largest mark still fits the bound.
  EXPECT_EQ(std::string(" [cut: 18446744073709551615 bytes in all]").size(), log::kMaxCutMarkBytes);
}

TEST(LogText, LongTextIsCutAtACharacterWithAMark) {
  EXPECT_EQ(log::printable(std::string(log::kMaxMessageBytes, 'a')), std::string(log::kMaxMessageBytes, 'a'));
  const std::string cut = log::printable(std::string(100000, 'a'));
  EXPECT_EQ(cut, std::string(log::kMaxMessageBytes, 'a') + " [cut: 100000 bytes in all]");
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

// Floods of what is written longest: each line stays within the bound the clean-line check holds.
TEST(LogLine, FloodsOfEscapesStayWithinTheBound) {
  const auto times = [](std::string_view unit, size_t n) {
    std::string s;
    for (size_t k = 0; k < n; ++k) s += unit;
    return s;
  };
  const std::string floods[] = {times("\x1b", 5000),         times("\xc2\x9b", 5000),
                                times("\xe2\x80\xae", 5000), times("\xe2\x80\xa8", 5000),
                                times("\xff", 5000),         times("홈", 5000)};
  for (const std::string& flood : floods) {
    std::string sink;
    log::captureInto(&sink, false);
    log::write(log::Level::Error, flood, flood);
    log::captureInto(nullptr);
    std::string bad;
    EXPECT_TRUE(moa::test::cleanLogLines(sink, &bad)) << bad;
    EXPECT_EQ(std::count(sink.begin(), sink.end(), '\n'), 1);
    // From the start of the message to the end of its mark.
    const size_t mark = sink.rfind(" [cut: ");
    ASSERT_NE(mark, std::string::npos) << sink;
    const size_t start = sink.find("]: ") + 3;
    EXPECT_LE(sink.size() - 1 - start, 450u) << sink;
  }
  // The check itself refuses what the log must never write.
  const std::string dirty[] = {"a\xe2\x80\xaez\n", "a\xe2\x80\xa8z\n", "a\xc2\x85z\n", "a\x1bz\n",
                               "[error] x: " + std::string(moa::test::kMaxLogLineBytes, 'a') + "\n"};
  for (const std::string& line : dirty) {
    EXPECT_FALSE(moa::test::cleanLogLines(line)) << line.substr(0, 40);
  }
}

}  // namespace
