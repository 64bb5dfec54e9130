/*
 * Checks the text handling behind module loading, with no files or loop involved.
 * ModulePath::resolve turns a path and a base folder into package, folder, stem and query, or
 * refuses it, while build makes such a path from a stem. Query splits and decodes the part after
 * the question mark, and the encoder must produce text that the decoder turns back into the same
 * value.
 */
#include <gtest/gtest.h>

#include "platform/loader/ModulePath.h"

using namespace platform;

TEST(ModulePath, ResolvesShellPathsAndRelativeChildPaths) {
  // A path starting with "modules/" or "/modules/" counts from the top, others from `base`.
  // "EN/EN_C_00" from modules/STUDY gives modules/STUDY/EN/EN_C_00.mod, with the stem lacking both
  // "modules/" and ".mod". Slashes and dots after the question mark stay untouched. Refused are
  // paths that climb out of modules, that name no file, or that are just the folder.
  struct Case {
    const char* path;
    const char* base;
    const char* package;  // nullptr: rejected
    const char* folder;
    const char* stem;
    const char* query;
  } cases[] = {
      {"modules/entry.mod?survey=0", "modules", "modules/entry.mod", "modules", "entry", "survey=0"},
      {"/modules/STUDY/ensp.mod?name=a&sound=1", "modules", "modules/STUDY/ensp.mod", "modules/STUDY", "STUDY/ensp",
       "name=a&sound=1"},
      {"event", "modules", "modules/event.mod", "modules", "event", ""},
      {"EN/EN_C_00", "modules/STUDY", "modules/STUDY/EN/EN_C_00.mod", "modules/STUDY/EN", "STUDY/EN/EN_C_00", ""},
      {"../video", "modules/STUDY", "modules/video.mod", "modules", "video", ""},
      {"../video?url=MC/MC_1.MP4&type=1", "modules/STUDY", "modules/video.mod", "modules", "video",
       "url=MC/MC_1.MP4&type=1"},
      {"../../etc/passwd", "modules/STUDY", nullptr, "", "", ""},
      {"../x", "modules", nullptr, "", "", ""},
      {"", "modules", nullptr, "", "", ""},
      {"?survey=1", "modules", nullptr, "", "", ""},
      {"modules", "modules", nullptr, "", "", ""},
  };
  for (const auto& c : cases) {
    auto m = ModulePath::resolve(c.path, c.base);
    if (!c.package) {
      EXPECT_FALSE(m.has_value()) << c.path;
      continue;
    }
    ASSERT_TRUE(m.has_value()) << c.path;
    EXPECT_EQ(m->package, c.package) << c.path;
    EXPECT_EQ(m->folder, c.folder) << c.path;
    EXPECT_EQ(m->stem, c.stem) << c.path;
    EXPECT_EQ(m->query, c.query) << c.path;
  }
  EXPECT_EQ(ModulePath::build("sign", "name=a&type=B"), "modules/sign.mod?name=a&type=B");
  EXPECT_EQ(ModulePath::build("event"), "modules/event.mod");
}

TEST(Query, SplitsAtAmpersandAndFirstEqualsAndDecodes) {
  // "expr=a=b" splits at its first equals sign. "%G1" is not hexadecimal and "%4" is cut short, so
  // both stay as written.
  Query q = Query::parse("name=%EB%B0%95%EC%83%88%EB%A1%AC&sound=2&expr=a=b&flag&&bad=%G1%4");
  EXPECT_EQ(q.get("name"), "박새롬");
  EXPECT_EQ(q.get("sound"), "2");
  EXPECT_EQ(q.get("expr"), "a=b");
  EXPECT_TRUE(q.has("flag"));
  EXPECT_EQ(q.get("flag"), "");
  EXPECT_EQ(q.get("bad"), "%G1%4");
  EXPECT_FALSE(q.has("missing"));
  // A missing key and an empty value both read as "", so has() is needed to tell them apart.
  EXPECT_EQ(q.get("missing"), "");
  EXPECT_TRUE(Query::parse("").values().empty());
}

TEST(Query, EncodingRoundTripsAndLeavesPlainValuesAlone) {
  // One value holds the separators and the percent sign itself. A percent sign left unencoded
  // could be read back as the start of an escape.
  for (std::string v : {"박새롬", "05", "A", "a b&c=d?e#f/g%h", "MC/MC_1.MP4"}) {
    EXPECT_EQ(decodeQueryValue(encodeQueryValue(v)), v);
  }
  EXPECT_EQ(encodeQueryValue("05"), "05");
  EXPECT_EQ(encodeQueryValue("A-z_0.~"), "A-z_0.~");
  // Encoding works on UTF-8 bytes, so this single character becomes three escapes.
  EXPECT_EQ(encodeQueryValue("박"), "%EB%B0%95");
  EXPECT_EQ(encodeQueryValue("a&b"), "a%26b");
}
