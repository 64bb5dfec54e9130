// The image tables: lookups inside and outside their lists, and every named bitmap in the packaged tree.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "RSC/RbgIMG.h"
#include "RSC/RcontentIMG.h"
#include "RSC/RhomeIMG.h"
#include "RSC/RkeyIMG.h"
#include "RSC/RlibraryIMG.h"
#include "RSC/RoptionIMG.h"
#include "RSC/RpopupIMG.h"
#include "RSC/RtopIMG.h"
#include "platform/io/AssetFiles.h"

namespace moa {
namespace {

// Checks the image tables in two ways. A list of sample lookups compares single results with their
// expected paths, including requests outside the tables, which must give an empty handle. Then
// everyTablePath walks the getters and collects each path they can name; that set is compared with
// the shell listing and searched for in the packaged asset tree. The last test replaces the
// current asset files and empties the bitmap cache, and it has to put both back for other tests.
struct Lookup {
  const char* call;
  // A function rather than a finished handle, so the lookup runs inside the test and not during
  // static initialization.
  std::function<cBitmap()> get;
  const char* path;  // "" for nothing
};

// The rows probe the ends of the ranges and the irregular spots. Without a state the getters use
// N, so getButton(1) names bmp_1N; states are case-sensitive and must match in full, so n and NC
// give nothing. Numbered statics map to letters, 1 to A and 19 to S. Backgrounds 5 and 6 reuse the
// pictures of 3 and 4, key buttons count from 0 in their file names, and popup button 2 shares the
// N image of button 1 but has its own C image. Library and content groups differ in length, so
// each has its own upper limit.
const Lookup kLookups[] = {
    {"RhomeIMG.getStatic(1)", [] { return RhomeIMG::getStatic(1); }, "shell/RhomeIMG/bmp_A.png"},
    {"RhomeIMG.getStatic(2)", [] { return RhomeIMG::getStatic(2); }, ""},
    {"RhomeIMG.getButton(1)", [] { return RhomeIMG::getButton(1); }, "shell/RhomeIMG/bmp_1N.png"},
    {"RhomeIMG.getButton(13, D)", [] { return RhomeIMG::getButton(13, "D"); }, "shell/RhomeIMG/bmp_13D.png"},
    {"RhomeIMG.getButton(4, C)", [] { return RhomeIMG::getButton(4, "C"); }, "shell/RhomeIMG/bmp_4C.png"},
    {"RhomeIMG.getButton(0)", [] { return RhomeIMG::getButton(0); }, ""},
    {"RhomeIMG.getButton(14)", [] { return RhomeIMG::getButton(14); }, ""},
    {"RhomeIMG.getButton(-1)", [] { return RhomeIMG::getButton(-1); }, ""},
    {"RhomeIMG.getButton(1, X)", [] { return RhomeIMG::getButton(1, "X"); }, ""},
    {"RhomeIMG.getButton(1, n)", [] { return RhomeIMG::getButton(1, "n"); }, ""},
    {"RhomeIMG.getButton(1, empty)", [] { return RhomeIMG::getButton(1, ""); }, ""},
    {"RhomeIMG.getButton(1, NC)", [] { return RhomeIMG::getButton(1, "NC"); }, ""},
    {"RbgIMG.getBG(1)", [] { return RbgIMG::getBG(1); }, "shell/RbgIMG/bmp_1.png"},
    {"RbgIMG.getBG(5)", [] { return RbgIMG::getBG(5); }, "shell/RbgIMG/bmp_3.png"},
    {"RbgIMG.getBG(6)", [] { return RbgIMG::getBG(6); }, "shell/RbgIMG/bmp_4.png"},
    {"RbgIMG.getBG(7)", [] { return RbgIMG::getBG(7); }, "shell/RbgIMG/bmp_7.png"},
    {"RbgIMG.getBG(13)", [] { return RbgIMG::getBG(13); }, "shell/RbgIMG/bmp_13.png"},
    {"RbgIMG.getBG(14)", [] { return RbgIMG::getBG(14); }, ""},
    {"RbgIMG.getBG(0)", [] { return RbgIMG::getBG(0); }, ""},
    {"RbgIMG.getWND(1)", [] { return RbgIMG::getWND(1); }, "shell/RbgIMG/bmp_A.png"},
    {"RbgIMG.getWND(5)", [] { return RbgIMG::getWND(5); }, "shell/RbgIMG/bmp_E.png"},
    {"RbgIMG.getWND(6)", [] { return RbgIMG::getWND(6); }, ""},
    {"RtopIMG.getButton(3, C)", [] { return RtopIMG::getButton(3, "C"); }, "shell/RtopIMG/bmp_3C.png"},
    {"RtopIMG.getButton(4, D)", [] { return RtopIMG::getButton(4, "D"); }, "shell/RtopIMG/bmp_4D.png"},
    {"RtopIMG.getButton(5)", [] { return RtopIMG::getButton(5); }, ""},
    {"RtopIMG.getButton(1, E)", [] { return RtopIMG::getButton(1, "E"); }, ""},
    {"RlibraryIMG.getStatic(3)", [] { return RlibraryIMG::getStatic(3); }, "shell/RlibraryIMG/bmp_C.png"},
    {"RlibraryIMG.getStatic(19)", [] { return RlibraryIMG::getStatic(19); }, "shell/RlibraryIMG/bmp_S.png"},
    {"RlibraryIMG.getStatic(20)", [] { return RlibraryIMG::getStatic(20); }, ""},
    {"RlibraryIMG.getTag(1)", [] { return RlibraryIMG::getTag(1); }, "shell/RlibraryIMG/bmp_0.png"},
    {"RlibraryIMG.getTag(3)", [] { return RlibraryIMG::getTag(3); }, ""},
    {"RlibraryIMG.getButton(11, D)", [] { return RlibraryIMG::getButton(11, "D"); },
     "shell/RlibraryIMG/bmp_11D.png"},
    {"RlibraryIMG.getButton(12)", [] { return RlibraryIMG::getButton(12); }, ""},
    {"RlibraryIMG.getUnit(1, 3)", [] { return RlibraryIMG::getUnit(1, 3); }, "shell/RlibraryIMG/bmpA_3.png"},
    {"RlibraryIMG.getUnit(1, 4)", [] { return RlibraryIMG::getUnit(1, 4); }, ""},
    {"RlibraryIMG.getUnit(4, 4)", [] { return RlibraryIMG::getUnit(4, 4); }, ""},
    {"RlibraryIMG.getUnit(5, 6)", [] { return RlibraryIMG::getUnit(5, 6); }, "shell/RlibraryIMG/bmpE_6.png"},
    {"RlibraryIMG.getUnit(8, 6)", [] { return RlibraryIMG::getUnit(8, 6); }, "shell/RlibraryIMG/bmpH_6.png"},
    {"RlibraryIMG.getUnit(8, 7)", [] { return RlibraryIMG::getUnit(8, 7); }, ""},
    {"RlibraryIMG.getUnit(9, 1)", [] { return RlibraryIMG::getUnit(9, 1); }, ""},
    {"RlibraryIMG.getUnit(0, 1)", [] { return RlibraryIMG::getUnit(0, 1); }, ""},
    {"RoptionIMG.getStatic(2)", [] { return RoptionIMG::getStatic(2); }, "shell/RoptionIMG/bmp_B.png"},
    {"RoptionIMG.getStatic(3)", [] { return RoptionIMG::getStatic(3); }, ""},
    {"RoptionIMG.getButton(3, C)", [] { return RoptionIMG::getButton(3, "C"); },
     "shell/RoptionIMG/bmp_3C.png"},
    {"RoptionIMG.getButton(1, D)", [] { return RoptionIMG::getButton(1, "D"); }, ""},
    {"RoptionIMG.getButton(5)", [] { return RoptionIMG::getButton(5); }, ""},
    {"RkeyIMG.getStatic(1)", [] { return RkeyIMG::getStatic(1); }, "shell/RkeyIMG/bmp_A.png"},
    {"RkeyIMG.getButton(1)", [] { return RkeyIMG::getButton(1); }, "shell/RkeyIMG/bmp_0.png"},
    {"RkeyIMG.getButton(7)", [] { return RkeyIMG::getButton(7); }, "shell/RkeyIMG/bmp_6.png"},
    {"RkeyIMG.getButton(8)", [] { return RkeyIMG::getButton(8); }, ""},
    {"RpopupIMG.getButton(1)", [] { return RpopupIMG::getButton(1); }, "shell/RpopupIMG/bmp_1N.png"},
    {"RpopupIMG.getButton(2)", [] { return RpopupIMG::getButton(2); }, "shell/RpopupIMG/bmp_1N.png"},
    {"RpopupIMG.getButton(1, C)", [] { return RpopupIMG::getButton(1, "C"); }, "shell/RpopupIMG/bmp_1C.png"},
    {"RpopupIMG.getButton(2, C)", [] { return RpopupIMG::getButton(2, "C"); }, "shell/RpopupIMG/bmp_2C.png"},
    {"RpopupIMG.getButton(1, D)", [] { return RpopupIMG::getButton(1, "D"); }, ""},
    {"RpopupIMG.getButton(3)", [] { return RpopupIMG::getButton(3); }, ""},
    {"RcontentIMG.getStatic(2)", [] { return RcontentIMG::getStatic(2); }, "shell/RcontentIMG/bmpB.png"},
    {"RcontentIMG.getStatic(3)", [] { return RcontentIMG::getStatic(3); }, ""},
    {"RcontentIMG.getButton(1, 8)", [] { return RcontentIMG::getButton(1, 8); },
     "shell/RcontentIMG/bmpA_8.png"},
    {"RcontentIMG.getButton(2, 7)", [] { return RcontentIMG::getButton(2, 7); }, ""},
    {"RcontentIMG.getButton(4, 6)", [] { return RcontentIMG::getButton(4, 6); },
     "shell/RcontentIMG/bmpD_6.png"},
    {"RcontentIMG.getButton(5, 1)", [] { return RcontentIMG::getButton(5, 1); }, ""},
    {"RcontentIMG.getPoint(1, 1)", [] { return RcontentIMG::getPoint(1, 1); },
     "shell/RcontentIMG/bmpA_4_.png"},
    {"RcontentIMG.getPoint(3, 1)", [] { return RcontentIMG::getPoint(3, 1); },
     "shell/RcontentIMG/bmpC_3_.png"},
    {"RcontentIMG.getPoint(4, 1)", [] { return RcontentIMG::getPoint(4, 1); },
     "shell/RcontentIMG/bmpD_2_.png"},
    {"RcontentIMG.getPoint(1, 2)", [] { return RcontentIMG::getPoint(1, 2); }, ""},
    {"RcontentIMG.getPoint(0, 1)", [] { return RcontentIMG::getPoint(0, 1); }, ""},
};

TEST(ImageTables, EachLookupGivesItsEntryOrNothing) {
  for (const auto& l : kLookups) {
    cBitmap b = l.get();
    // Path and empty() are checked separately, so a handle cannot name a file and still claim to
    // be empty, or the reverse.
    EXPECT_EQ(b.path(), l.path) << l.call;
    EXPECT_EQ(b.empty(), std::string(l.path).empty()) << l.call;
  }
}

TEST(ImageTables, AnEmptyHandleDecodesToNothing) {
  // One handle comes from a failed lookup and one is default-built; both must give null instead of
  // failing to decode.
  EXPECT_FALSE(RhomeIMG::getButton(14).data());
  EXPECT_FALSE(cBitmap().data());
}

// Every handle any getter gives, found by walking the getters over and past their ranges.
std::set<std::string> everyTablePath() {
  // A set, because several lookups share one picture: backgrounds 3 and 5 count once.
  std::set<std::string> paths;
  auto add = [&](const cBitmap& b) {
    if (!b.empty()) paths.insert(b.path());
  };
  // E, the empty string and n are no valid states; they are here so that an entry wrongly
  // reachable through them would show up in the comparison.
  const char* states[] = {"N", "C", "D", "E", "", "n"};
  // From below the first index to past the longest list, the 19 library statics. A table that
  // grows beyond 25 entries needs a higher limit here, or its tail goes unseen.
  for (int n = -1; n <= 25; ++n) {
    add(RhomeIMG::getStatic(n));
    add(RbgIMG::getBG(n));
    add(RbgIMG::getWND(n));
    add(RlibraryIMG::getStatic(n));
    add(RlibraryIMG::getTag(n));
    add(RkeyIMG::getStatic(n));
    add(RkeyIMG::getButton(n));
    add(RcontentIMG::getStatic(n));
    // This getter is called with an unsigned number, and -1 would wrap round to a huge index, so
    // negative values are left out.
    if (n >= 0) add(RoptionIMG::getStatic(static_cast<unsigned>(n)));
    for (const char* s : states) {
      add(RhomeIMG::getButton(n, s));
      add(RtopIMG::getButton(n, s));
      add(RlibraryIMG::getButton(n, s));
      add(RoptionIMG::getButton(n, s));
      add(RpopupIMG::getButton(n, s));
    }
    // Groups start at 1 and the library has 8, so 0, 9 and 10 test both sides.
    for (unsigned group = 0; group <= 10; ++group) {
      add(RlibraryIMG::getUnit(group, n));
      add(RcontentIMG::getButton(group, n));
      add(RcontentIMG::getPoint(group, n));
    }
  }
  return paths;
}

TEST(ImageTables, TheTablesNameExactlyTheListedShellBitmaps) {
  std::ifstream in(MOA_SOURCE_DIR "/assets/listings/shell.json");
  // Stops here if the listing cannot be opened, before the parser meets an unusable stream.
  ASSERT_TRUE(in);
  auto listing = nlohmann::json::parse(in);
  std::set<std::string> listed;
  for (const auto& b : listing.at("bitmaps")) listed.insert(b.at("name").get<std::string>());
  std::set<std::string> named = everyTablePath();
  // 1 + 39 home, 11 + 5 backgrounds, 12 top, 19 + 2 + 33 + 36 library, 2 + 8 options, 8 key, 3 popup,
  // 2 + 26 + 4 day pages.
  EXPECT_EQ(named.size(), 211u);
  // Equality works both ways: a table entry without a listed bitmap fails, and so does a listed
  // bitmap that no getter can reach. The count above also notices when both sides change together.
  EXPECT_EQ(named, listed);
}

TEST(ImageTables, EveryNamedBitmapIsInThePackagedTreeAndDecodes) {
  platform::AssetFiles::setCurrent(std::make_shared<platform::AssetFiles>(MOA_BINARY_DIR "/assets"));
  // Bitmaps cached by earlier tests would hide what this tree holds, so the cache is emptied after
  // the switch.
  cBitmap::forget();
  for (const std::string& path : everyTablePath()) {
    // Not fatal, so one run reports every missing path.
    EXPECT_TRUE(platform::AssetFiles::current().exists(path)) << path;
  }
  // Decoding through the cache: one decode per path, shared afterwards.
  auto a = RhomeIMG::getButton(1).data();
  // Fatal, because the width is read through this pointer next.
  ASSERT_TRUE(a);
  EXPECT_EQ(a->width(), 320);
  // The same object as before, not merely an equal picture, which shows that the second request
  // came from the cache.
  EXPECT_EQ(RhomeIMG::getButton(1).data(), a);
  ASSERT_TRUE(RbgIMG::getBG(3).data());
  EXPECT_EQ(RbgIMG::getBG(5).data(), RbgIMG::getBG(3).data()) << "5 shows the picture of 3";
  // 16 is 8 on the left plus 8 on the right, which is why the highlight is placed 8 units up and
  // left of its tile.
  EXPECT_EQ(RcontentIMG::getPoint(1, 1).data()->width(), RcontentIMG::getButton(1, 4).data()->width() + 16)
      << "the highlight rims its tile by 8 units";
  // The current asset files and the cache are shared by the whole process. Without these two lines
  // later tests would go on using this tree and the bitmaps decoded from it.
  cBitmap::forget();
  platform::AssetFiles::setCurrent(nullptr);
}

}  // namespace
}  // namespace moa
