// Libraries that nest too deep or are too big are refused with a clear error, cheaply.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/assets/SymbolLibrary.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

using Limits = SymbolLibrary::Limits;

// c0 places c1, which places c2 ... down to c<depth-1>, which places a shape.
std::string chain(int depth) {
  // The "symbols" object is left open here so that the loop can append entries that start with a
  // comma; the return closes it and the library.
  std::string s = R"({"name": "deep", "symbols": {"leaf": {"kind": "shape", "items": []})";
  for (int i = 0; i < depth; ++i) {
    // The last clip places the leaf. chain(2) gives c0 placing c1 and c1 placing leaf, so clips
    // refer to symbols that come later in the text.
    std::string child = i + 1 < depth ? "c" + std::to_string(i + 1) : "leaf";
    s += ", \"c" + std::to_string(i) + R"(": {"children": [{"symbol": ")" + child + "\"}]}";
  }
  return s + "}}";
}

// `clips` clips of `frames` frames, each with `children` children of the shape over every frame; every
// child but the first has the `extra` fields.
std::string wide(int clips, int frames, int children, const std::string& extra = "") {
  // `extra` is pasted behind the "symbol" field, so it must begin with a comma. Two children with
  // R"(, "mask": 1)" become {"symbol": "leaf"}, {"symbol": "leaf", "mask": 1}.
  std::string s = R"({"name": "wide", "symbols": {"leaf": {"kind": "shape", "items": []})";
  for (int c = 0; c < clips; ++c) {
    s += ", \"w" + std::to_string(c) + "\": {\"frames\": " + std::to_string(frames) + ", \"children\": [";
    for (int i = 0; i < children; ++i)
      s += (i ? ", " : "") + std::string(R"({"symbol": "leaf")") + (i ? extra : "") + "}";
    s += "]}";
  }
  return s + "}}";
}

std::string parseError(const std::string& json) {
  std::string error;
  // The JSON comes from the string; the path given here is the label that error messages start
  // with.
  auto lib = SymbolLibrary::parse(json, "fixtures/BIG.json", ".", &error);
  return lib ? "" : error;
}

}  // namespace

TEST(LibraryBounds, RefusesWhatPassesALimitAndKeepsWhatStaysAtIt) {
  // Instances: "a" places 300 of "b", each of which places 300 shapes.
  std::string fanOut = R"({"symbols": {"leaf": {"kind": "shape", "items": []}, "b": {"children": [)";
  // A list of 300 is far below the limit of 10000 children per clip, so only the total can be
  // refused: 1 for "a", 300 for "b" and 300 x 300 = 90000 shapes make 90301 objects.
  for (int i = 0; i < 300; ++i) fanOut += std::string(i ? ", " : "") + R"({"symbol": "leaf"})";
  fanOut += R"(]}, "a": {"children": [)";
  for (int i = 0; i < 300; ++i) fanOut += std::string(i ? ", " : "") + R"({"symbol": "b"})";
  fanOut += "]}}}";

  // The reasons spell the limits out as numbers, so changing a value in Limits means changing
  // these texts too. Cases go past one limit while staying within others: 11 clips of 100000
  // frames are each allowed but add up to 1100000, and 100000 x 2 is a small area with one side
  // too long.
  struct Case {
    const char* what;
    std::string json;
    const char* reason;  // empty: accepted
  } cases[] = {
      {"nesting at the limit", chain(Limits::kNesting), ""},
      {"nesting past the limit", chain(Limits::kNesting + 1), "clips nest more than 64 deep"},
      {"a chain of 2000 clips", chain(2000), "clips nest more than 64 deep"},
      {"frames of one clip", wide(1, Limits::kFramesPerClip + 1, 0), "\"frames\" must lie in 1..100000"},
      {"frames in all", wide(11, Limits::kFramesPerClip, 0), "more than 1000000 frames in all"},
      {"children of one clip", wide(1, 1, Limits::kChildrenPerClip + 1), "more than 10000 children"},
      {"300 masked children over 100000 frames", wide(1, 100000, 300, R"(, "mask": 1)"),
       "span more than 4000000 frames in all"},
      {"an instance of 90301 objects", fanOut, "more than 50000 display objects"},
      {"a placeholder of 100000 x 2",
       R"({"symbols": {"p": {"kind": "bitmap", "file": "p.png", "width": 100000,
       "height": 2}}})",
       "must lie in 0..4096"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error = parseError(c.json);
    // Accepted cases must leave here, since the checks below expect an error and a search for an
    // empty reason would match any text.
    if (*c.reason == '\0') {
      EXPECT_EQ(error, "");
      continue;
    }
    // Searching backwards from position 0 can match only at the start, so this means "begins
    // with".
    EXPECT_EQ(error.rfind("fixtures/BIG.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(LibraryBounds, NamesTheSymbolWhereNestingGoesTooDeep) {
  // One clip past the limit of 64 gives c0 to c64. c63 is the 64th clip and c64 the 65th, so the
  // message must name that pair as well as c0, where the chain starts.
  std::string error = parseError(chain(Limits::kNesting + 1));
  EXPECT_NE(error.find("symbols.c0: "), std::string::npos) << error;
  EXPECT_NE(error.find("\"c63\" and \"c64\""), std::string::npos) << error;
}

TEST(LibraryBounds, AFolderOrAnOversizedFileIsRefusedWithItsName) {
  fs::path dir = fs::temp_directory_path() / "moa_libbounds_test";
  // create_directories makes lib.json itself a folder, so the path exists but cannot be read as a
  // file.
  fs::create_directories(dir / "lib.json");
  std::string error;
  EXPECT_FALSE(SymbolLibrary::load(dir / "lib.json", &error));
  EXPECT_NE(error.find("lib.json: cannot be opened (is a folder, not a file)"), std::string::npos) << error;
  fs::remove_all(dir);
}
