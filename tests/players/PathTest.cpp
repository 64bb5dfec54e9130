// Module paths the shell builds: stems, query strings, each value percent-encoded.
#include <gtest/gtest.h>

#include "AG/cGlobal.h"
#include "AG/cPath.h"
#include "platform/loader/ModulePath.h"

using moa::cGlobal;
using moa::cPath;

namespace {
// Each of the three syllables takes three UTF-8 bytes, and each byte is written as %XX: the first
// syllable becomes %EB%B0%95.
const char* kName = "%EB%B0%95%EC%83%88%EB%A1%AC";  // 박새롬
}

TEST(PathTest, EveryStemWithItsQuery) {
  cGlobal::reset();
  // This value comes out as sound=2 in the study paths below.
  cGlobal::effect = 2;
  const std::string name = kName;
  const std::pair<std::string, std::string> cases[] = {
      {cPath::entry(), "modules/entry.mod"},
      {cPath::entry() + "?" + cPath::surveyQuery(true), "modules/entry.mod?survey=1"},
      {cPath::entry() + "?" + cPath::surveyQuery(false), "modules/entry.mod?survey=0"},
      {cPath::video("MC/MC_1.MP4"), "modules/video.mod?url=MC%2FMC_1.MP4&type=1"},
      {cPath::event(), "modules/event.mod"},
      {cPath::sign("B"), "modules/sign.mod?name=" + name + "&age=6&area=03&type=B"},
      {cPath::sign("A"), "modules/sign.mod?name=" + name + "&age=6&area=03&type=A"},
      {cPath::study(cPath::_KORN), "modules/STUDY/korn.mod?name=" + name + "&sound=2"},
      {cPath::study(cPath::_MATH), "modules/STUDY/math.mod?name=" + name + "&sound=2"},
      {cPath::study(cPath::_ENSP), "modules/STUDY/ensp.mod?name=" + name + "&sound=2"},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
  // The globals are static and outlive the test, so the changed effect must not leak into the next
  // one.
  cGlobal::reset();
}

TEST(PathTest, ValuesReadBackUnchangedThroughTheModulesQueryReader) {
  cGlobal::reset();
  // The name holds the characters that structure a URL. Left unencoded, the '&' would end the
  // value after "a" and the '%' would be read as the start of an escape.
  cGlobal::name = "a&b=c d?#%";
  cGlobal::age = "07";
  auto path = platform::ModulePath::resolve(cPath::sign("A"));
  ASSERT_TRUE(path);
  EXPECT_EQ(path->stem, "sign");
  auto q = platform::Query::parse(path->query);
  EXPECT_EQ(q.get("name"), "a&b=c d?#%");
  EXPECT_EQ(q.get("age"), "07");
  EXPECT_EQ(q.get("type"), "A");
  // Exactly name, age, area and type: a separator leaking out of the name would change this count.
  EXPECT_EQ(q.values().size(), 4u);
  auto video = platform::ModulePath::resolve(cPath::video("PK/PK_5.MP4"));
  EXPECT_EQ(platform::Query::parse(video->query).get("url"), "PK/PK_5.MP4");
  cGlobal::reset();
}
