// The packaged books: every book that a day page or a shelf opens is in the asset tree, reads whole
// through the loaders, and its guide's segments lie inside its track; and the generator that makes them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "BookFixtures.h"
#include "RSC/RbookIMG.h"
#include "RSC/RbookSND.h"
#include "RSC/RbookXML.h"
#include "LIBRARY/LbodyPage.h"
#include "LIBRARY/LbodyPanel.h"
#include "TODAY/Mbody.h"
#include "views/ScreenView.h"

#if defined(MOA_ASSET_DIR) && defined(MOA_BOOKGEN)

namespace {

namespace fs = std::filesystem;
using moa::BookInfo;
using moa::BookPages;

// The books that the day pages' tiles and the shelves' covers open, read from their own tables.
template <class Shelf>
void addShelf(moa::ScreenView& view, platform::Container& ui, std::vector<std::string>& books) {
  // The shelf lives only for this call, long enough to read its tables. The two bases offer
  // different members, so the branch is chosen at compile time. Both number their places from 1.
  // On a page, slots that hold a video are skipped, since their target is no book.
  Shelf shelf(view, ui);
  if constexpr (std::is_base_of_v<moa::LbodyPanel, Shelf>) {
    for (int n = 1; n <= moa::LbodyPanel::kItems; ++n) books.push_back(shelf.book(n));
  } else {
    for (int n = 1; n <= moa::LbodyPage::kSlots; ++n) {
      if (!shelf.slot(n).video) books.push_back(shelf.slot(n).target);
    }
  }
}

// Taking the names from the screens' own tables means that a book added to a tile or shelf is
// tested without a list to maintain here. Names are not made unique, so a book opened from two
// places is read twice.
std::vector<std::string> openedBooks() {
  std::vector<std::string> books;
  for (const moa::Mbody::Spec* day :
       {&moa::MbodyA::kSpec, &moa::MbodyB::kSpec, &moa::MbodyC::kSpec, &moa::MbodyD::kSpec}) {
    for (const auto& tile : day->tiles) {
      if (tile.target == moa::Mbody::Target::Reader) books.push_back(tile.item);
    }
  }
  // The shelves can be built only with a view and a container; both outlive every shelf made
  // below.
  moa::ScreenView view(moa::ScreenView::Kind::Screen, {});
  auto ui = std::make_shared<platform::Container>();
  addShelf<moa::LbodyA>(view, *ui, books);
  addShelf<moa::LbodyB>(view, *ui, books);
  addShelf<moa::LbodyC>(view, *ui, books);
  addShelf<moa::LbodyD>(view, *ui, books);
  addShelf<moa::LbodyE>(view, *ui, books);
  addShelf<moa::LbodyF>(view, *ui, books);
  addShelf<moa::LbodyG>(view, *ui, books);
  addShelf<moa::LbodyH>(view, *ui, books);
  return books;
}

class PackagedBooks : public booktest::LoopFixture {
 protected:
  void SetUp() override {
    // Reads the real asset tree instead of a temporary root. TearDown clears it again because the
    // current asset files are shared by the whole process.
    platform::AssetFiles::setCurrent(std::make_shared<platform::AssetFiles>(MOA_ASSET_DIR));
  }
  void TearDown() override { platform::AssetFiles::setCurrent(nullptr); }

  // True only if the loader finished before pump() gave up and reported no error. `failure` must
  // be empty on entry, as old text in it would count as a failure.
  template <class Loader>
  bool run(Loader& loader, std::string* failure) {
    bool done = false;
    loader.load([&](auto&&...) { done = true; },
                [&](const moa::BookError& e) {
                  *failure = e.what();
                  done = true;
                });
    return pump([&] { return done; }) && failure->empty();
  }
};

TEST_F(PackagedBooks, EveryOpenedBookReadsWhole) {
  // Tallies over all books, checked after the loop to show that the packaged set exercises each
  // kind of page and book.
  int narrated = 0, silentPages = 0, pairs = 0;
  std::set<std::pair<int, int>> sizes;
  const std::vector<std::string> books = openedBooks();
  ASSERT_FALSE(books.empty());
  for (const std::string& name : books) {
    SCOPED_TRACE(name);
    auto pages = std::make_shared<BookPages>();
    std::shared_ptr<BookInfo> info;
    std::string failure;
    moa::RbookXML xml("/assets/books/", name, pages);
    bool done = false;
    // Loaded by hand and not through run(), because the information record that it delivers is
    // needed for the track below.
    xml.load(
        [&](std::shared_ptr<BookInfo> got) {
          info = got;
          done = true;
        },
        [&](const moa::BookError& e) {
          failure = e.what();
          done = true;
        });
    ASSERT_TRUE(pump([&] { return done; }));
    ASSERT_TRUE(info) << failure;
    moa::RbookIMG img("/assets/books/", name, pages);
    ASSERT_TRUE(run(img, &failure)) << failure;
    // End of the latest segment in milliseconds. It starts at 0, so the first segment must begin
    // at the start of the track: "0:400" may be followed by "400:900" but not by "450:900". A
    // silent page leaves it alone, and the next narrated page goes on from there.
    int64_t lastEnd = 0;
    for (const auto& page : *pages) {
      ASSERT_EQ(page.img.size(), page.cnt);
      if (page.cnt == 2) ++pairs;
      for (const auto& pic : page.img) sizes.insert({pic->width(), pic->height()});
      EXPECT_GT(page.s, 0);
      if (info->narrated() && !page.snd) ++silentPages;
      if (page.snd) {
        // Segments follow one another through the track.
        EXPECT_EQ(moa::bookMs(page.b), lastEnd) << "page " << page.idx;
        EXPECT_GT(moa::bookMs(page.c), moa::bookMs(page.b)) << "page " << page.idx;
        lastEnd = moa::bookMs(page.c);
      }
    }
    // Guide and folder must agree both ways: a narrated book has its track, and a track file
    // belongs to a book that is narrated.
    const bool hasTrack = fs::exists(fs::path(MOA_ASSET_DIR) / "books" / (name + ".SND"));
    EXPECT_EQ(info->narrated(), hasTrack);
    if (info->narrated()) {
      ++narrated;
      moa::RbookSND snd("/assets/books/", name, info);
      ASSERT_TRUE(run(snd, &failure)) << failure;
      ASSERT_TRUE(info->track);
      // The track must end where the last segment does, give or take 150 ms. With a last end of
      // 900 a length from 750 to 1050 passes; a longer track would hold sound that no page plays.
      EXPECT_GE(info->track->length(), lastEnd - 150.0);
      EXPECT_LE(info->track->length(), lastEnd + 150.0);
    }
  }
  settle();
  const int total = static_cast<int>(books.size());
  EXPECT_GT(narrated, 0);
  // At least one book must be without narration, so that the silent path is read too.
  EXPECT_LT(narrated, total);
  EXPECT_GT(silentPages, 0) << "some narrated page without a segment";
  EXPECT_GT(pairs, 0);
  // Each of these three picture sizes must occur at least once among all the books.
  EXPECT_TRUE(sizes.count({1920, 1080}) && sizes.count({960, 540}) && sizes.count({1000, 800}));
}

// Runs the generator; its standard output and error go to `out`.
int runBookgen(const std::string& args, std::string* out) {
  // popen() reads only standard output, so the shell redirects standard error into it. `args` goes
  // through that shell as it stands, so paths in it must already be quoted.
  std::string cmd = std::string(MOA_BOOKGEN) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  std::array<char, 512> buf;
  out->clear();
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) out->append(buf.data(), n);
  int status = pclose(p);
  // pclose() returns a wait status, not the exit code. A generator that was ended by a signal
  // gives -1, which no exit code from 0 to 255 can be mistaken for.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Bookgen, MakesABookOnlyWhenItsEntryChanges) {
  booktest::BookRoot root;
  const fs::path listing = root.work("l") / "books.json";
  const fs::path out = root.work("out");
  const fs::path cache = root.work("cache");
  // All runs below share the same output and cache folders, so each one sees what the run before
  // it left behind.
  const std::string args =
      "--no-speech --out " + booktest::q(out) + " --cache " + booktest::q(cache) + " " + booktest::q(listing);
  // Rewrites the listing with one book of three pages: a pair, a small picture with nothing to
  // say, and a full one. Only the title and the narration vary between calls.
  auto write = [&](const std::string& title, bool narrated) {
    booktest::writeFile(listing,
                        std::string("{\"books\": [{\"name\": \"T_1\", \"title\": \"") + title + "\"" +
                            (narrated ? ", \"narrated\": true" : "") +
                            ", \"pages\": [\"pair\", {\"kind\": \"small\", \"say\": \"\"}, \"full\"]}]}");
  };
  std::string text;
  write("하나", true);
  ASSERT_EQ(runBookgen(args, &text), 0) << text;
  // The output gives the number of books made out of the number listed.
  EXPECT_NE(text.find("1 of 1"), std::string::npos) << text;
  for (const char* ext : {".XML", ".IMG", ".SND"})
    EXPECT_TRUE(fs::exists(out / (std::string("T_1") + ext))) << ext;
  const auto guide = booktest::readFile(out / "T_1.XML");
  const std::string g(guide.begin(), guide.end());
  EXPECT_NE(g.find("sound=\"T_1.SND\""), std::string::npos) << g;
  // The pair becomes a page of two pictures whose segment starts at 0. The page with an empty
  // "say" has no sounds attribute at all, which the guide reader takes as silent.
  EXPECT_NE(g.find("images=\"2\" sounds=\"0:"), std::string::npos) << g;
  EXPECT_NE(g.find("<page index=\"2\" images=\"1\"/>"), std::string::npos) << "a silent page: " << g;
  const auto archive = booktest::readFile(out / "T_1.IMG");

  // The same listing again: nothing is made, and the archive keeps the same bytes.
  ASSERT_EQ(runBookgen(args, &text), 0) << text;
  EXPECT_NE(text.find("0 of 1"), std::string::npos) << "unchanged: nothing made: " << text;
  EXPECT_EQ(booktest::readFile(out / "T_1.IMG"), archive);

  // Both the title and the narration change, so the book is made again; the track of the earlier
  // run must also be removed, or guide and folder would disagree.
  write("둘", false);
  ASSERT_EQ(runBookgen(args, &text), 0) << text;
  EXPECT_NE(text.find("1 of 1"), std::string::npos) << text;
  EXPECT_FALSE(fs::exists(out / "T_1.SND")) << "a book no longer narrated keeps no track";

  // A name that leaves the folder, a book of one page, an unknown kind of page and text that is
  // not JSON each end with exit code 1 and a message that starts with the program's name.
  for (const char* bad : {R"({"books": [{"name": "../x", "pages": ["full", "full"]}]})",
                          R"({"books": [{"name": "A", "pages": ["full"]}]})",
                          R"({"books": [{"name": "A", "pages": ["full", "huge"]}]})", "not json"}) {
    booktest::writeFile(listing, bad);
    EXPECT_EQ(runBookgen(args, &text), 1) << bad;
    EXPECT_NE(text.find("moa_bookgen:"), std::string::npos) << text;
  }
}

}  // namespace

#endif
