/*
 * Checks how SymbolLibrary turns a JSON description into symbols and how it refuses a bad one. The
 * tests use two ways in: parse takes the text with a label for messages and a base folder for
 * files, while load takes a path on disk. A refused library comes back as a false value with the
 * reason in the error string. Accepted ones are examined through their symbols, timelines, sound
 * paths and bitmaps, and through the list of files that were not found.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/SymbolLibrary.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Makes a whole library of the given entries, without a root. Cases about the outer object itself
// write their full text instead.
std::string wrap(const std::string& symbols) {
  return R"({"name": "t", "symbols": {)" + symbols + "}}";
}

}  // namespace

TEST(LibraryFile, ErrorsNameTheFileAndTheReason) {
  // Frame ranges include both ends, which several cases rest on: [1, 3] and [3, 4] at one depth
  // collide on frame 3, and [1, 3] does not fit a clip of 2 frames. In the mask case the child at
  // depth 1 spans frames 1 and 2, but depth 2 is filled only on frame 1, so frame 2 has no mask.
  struct Case {
    const char* what;
    std::string json;
    const char* reason;
  } cases[] = {
      {"bad JSON", R"({"symbols": {"a": )", "bad JSON"},
      {"no symbols", R"({"name": "x"})", "\"symbols\" is missing"},
      {"unknown symbol", wrap(R"("a": {"frames": 2, "children": [{"symbol": "ghost"}]})"),
       "unknown symbol \"ghost\""},
      {"frames outside",
       wrap(
           R"("b": {"kind": "shape", "items": []}, "a": {"frames": 2, "children": [{"symbol": "b", "frames": [1, 3]}]})"),
       "frames 1 to 3 lie outside 1..2"},
      {"same depth twice", wrap(R"("b": {"kind": "shape", "items": []}, "a": {"frames": 4, "children": [
           {"depth": 1, "symbol": "b", "frames": [1, 3]}, {"depth": 1, "symbol": "b", "frames": [3, 4]}]})"),
       "two children at depth 1 on frame 3"},
      {"unknown kind", wrap(R"("a": {"kind": "movie"})"), "unknown kind \"movie\""},
      {"file leaves folder", wrap(R"("a": {"kind": "bitmap", "file": "../etc/passwd"})"),
       "leaves the library's folder"},
      {"absolute file", wrap(R"("a": {"kind": "sound", "file": "/etc/passwd"})"), "is not a relative path"},
      {"unknown sound", wrap(R"("a": {"frames": 3, "sounds": [{"sound": "s_x", "frame": 2}]})"),
       "unknown sound \"s_x\""},
      {"sound placed",
       wrap(R"("s": {"kind": "sound", "file": "s.wav"}, "a": {"children": [{"symbol": "s"}]})"),
       "the sound \"s\" cannot be placed"},
      {"clip in itself",
       wrap(R"("a": {"children": [{"symbol": "b"}]}, "b": {"children": [{"symbol": "a"}]})"),
       "the clip contains itself"},
      {"label outside", wrap(R"("a": {"frames": 3, "labels": {"end": 4}})"), "frame 4 lies outside 1..3"},
      {"mask of nothing", wrap(R"("b": {"kind": "shape", "items": []}, "a": {"frames": 2, "children": [
           {"depth": 1, "symbol": "b", "mask": 2}, {"depth": 2, "symbol": "b", "frame": 1}]})"),
       "which is empty on frame 2"},
      {"key outside", wrap(R"("b": {"kind": "shape", "items": []}, "a": {"frames": 5, "children": [
           {"symbol": "b", "frames": [1, 3], "keys": [{"frame": 4, "x": 1}]}]})"),
       "frame 4 is not after the previous key"},
      {"bad colour", wrap(R"("a": {"kind": "shape", "items": [{"color": "red"}]})"), "is not a colour"},
      {"root not a clip", R"({"root": "z", "symbols": {}})", "the root \"z\" is not a clip symbol"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that a message from one case cannot satisfy the next.
    std::string error;
    auto lib = SymbolLibrary::parse(c.json, "fixtures/EN_C_05.json", ".", &error);
    EXPECT_FALSE(lib) << c.what;
    EXPECT_EQ(error.rfind("fixtures/EN_C_05.json: ", 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(LibraryFile, ErrorOfAFileOnDisk) {
  fs::path dir = fs::temp_directory_path() / "moa_libfile_test";
  fs::create_directories(dir);
  // The text stops inside an array, so the file opens but does not parse.
  std::ofstream(dir / "broken.json") << "{\"symbols\": [1, 2";
  std::string error;
  EXPECT_FALSE(SymbolLibrary::load(dir / "broken.json", &error));
  EXPECT_NE(error.find((dir / "broken.json").string()), std::string::npos) << error;
  // The string still holds the message about broken.json, which does not contain the text looked
  // for next; a match therefore shows that load wrote a new one.
  EXPECT_FALSE(SymbolLibrary::load(dir / "absent.json", &error));
  EXPECT_NE(error.find("absent.json: cannot be opened"), std::string::npos) << error;
  fs::remove_all(dir);
}

TEST(LibraryFile, ReadsSymbolsOfEachKind) {
  const char* text = R"({"name": "EN_C_05", "root": "main", "symbols": {
    "main": {"frames": 3, "labels": {"ready": 1, "view": 2},
             "children": [{"name": "t", "text": "안녕", "frame": 2}, {"name": "r", "shape": {"items": [{"width": 5, "height": 5}]}}],
             "sounds": [{"sound": "s_int", "frames": [2, 3], "loops": 1}]},
    "s_int": {"kind": "sound", "file": "snd/s_int.mp3"},
    "bg": {"kind": "bitmap", "file": "img/bg.png", "width": 30, "height": 20, "smoothing": false}
  }})";
  // The files under /pkg need not exist for parse to succeed. The folder is put before the
  // relative names when a path is asked for.
  auto lib = SymbolLibrary::parse(text, "t.json", "/pkg");
  ASSERT_TRUE(lib);
  EXPECT_EQ(lib->name(), "EN_C_05");
  EXPECT_EQ(lib->rootSymbol(), "main");
  const Symbol* main = lib->find("main");
  ASSERT_TRUE(main);
  EXPECT_EQ(main->timeline.frames, 3);
  EXPECT_EQ(main->timeline.labelFrames.at("view"), 2);
  ASSERT_EQ(main->timeline.placements.size(), 2u);
  EXPECT_EQ(main->timeline.placements[0].from, 2);
  // activeAt is indexed by frame number, counted from 1: frame 1 shows only the shape "r", and
  // frame 2 shows the text "t" as well.
  EXPECT_EQ(main->timeline.activeAt[1].size(), 1u);
  EXPECT_EQ(main->timeline.activeAt[2].size(), 2u);
  // The text was written inline in the child, yet it has a symbol of its own that find resolves
  // through the placement.
  const Symbol* text0 = lib->find(main->timeline.placements[0].symbol);
  ASSERT_TRUE(text0);
  EXPECT_EQ(text0->text.text, "안녕");
  ASSERT_EQ(main->timeline.sounds.size(), 1u);
  EXPECT_EQ(main->timeline.sounds[0].to, 3);
  EXPECT_EQ(main->timeline.sounds[0].loops, 1);
  EXPECT_EQ(lib->soundFile("s_int"), fs::path("/pkg/snd/s_int.mp3"));
  // "bg" exists but is a bitmap, so asking for its sound gives an empty path, not the picture's
  // file.
  EXPECT_TRUE(lib->soundFile("bg").empty());
  // Names are reported as the JSON writes them, without /pkg. The comparison covers order too: the
  // picture comes first although the JSON lists the sound before it.
  EXPECT_EQ(lib->missingFiles(), (std::vector<std::string>{"img/bg.png", "snd/s_int.mp3"}));
}

TEST(LibraryFile, BitmapsReadFromPngAndPlaceholdersForMissingFiles) {
  fs::path dir = fs::temp_directory_path() / "moa_libbitmap_test";
  fs::create_directories(dir / "img");
  // SDL fills a new surface with zeros, so every pixel but the one set below is fully transparent.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(s);
  // Row 2, column 3; the pitch is in bytes, so it is divided by 4 to count pixels. The same pixel
  // is read back later as getPixel32(3, 2).
  static_cast<uint32_t*>(s->pixels)[2 * (s->pitch / 4) + 3] = 0x80FF2010;
  ASSERT_EQ(IMG_SavePNG(s, (dir / "img" / "dot.png").c_str()), 0);
  SDL_FreeSurface(s);
  // "dot" lists no size, so its 7 x 5 must come from the PNG. "gone" has no file, so its
  // placeholder can take its 12 x 9 only from these fields.
  std::ofstream(dir / "lib.json") << R"({"symbols": {
    "dot": {"kind": "bitmap", "file": "img/dot.png"},
    "gone": {"kind": "bitmap", "file": "img/gone.png", "width": 12, "height": 9}}})";
  auto lib = SymbolLibrary::load(dir / "lib.json");
  ASSERT_TRUE(lib);
  auto dot = lib->bitmapData("dot");
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->width(), 7);
  EXPECT_EQ(dot->height(), 5);
  // Colour must come back unscaled by alpha: multiplied by 0x80, the red of 0xFF would read about
  // 0x80.
  EXPECT_EQ(dot->getPixel32(3, 2), 0x80FF2010u);
  EXPECT_EQ(dot->getPixel32(0, 0) >> 24, 0u);
  EXPECT_EQ(lib->bitmapData("dot"), dot);  // read once, shared
  auto gone = lib->bitmapData("gone");
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->width(), 12);
  EXPECT_EQ(gone->height(), 9);
  // Only the absent file is listed, even though a placeholder was handed out for it.
  EXPECT_EQ(lib->missingFiles(), (std::vector<std::string>{"img/gone.png"}));
  // A name that is no symbol gives null, not a placeholder.
  EXPECT_FALSE(lib->bitmapData("nothing"));
  fs::remove_all(dir);
}
