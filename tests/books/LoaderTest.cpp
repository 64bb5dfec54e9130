// The three loaders on the loop: results and failures arrive on a later turn, on the loop thread, once;
// decoding spread over workers lands in archive order; a closed or dropped loader delivers nothing.
#include <gtest/gtest.h>

#include <thread>

#include "BookFixtures.h"
#include "RSC/RbookIMG.h"
#include "RSC/RbookSND.h"
#include "RSC/RbookXML.h"
#include "platform/time/Scope.h"

namespace {

using booktest::BookRoot;
using moa::BookError;
using moa::BookInfo;
using moa::BookPages;
using moa::RbookIMG;
using moa::RbookSND;
using moa::RbookXML;

// Asset path of the books/ folder under the root that BookRoot sets as current.
const std::string kFolder = "/assets/books/";

// What one load delivered.
struct Outcome {
  // Counters rather than flags, so that a second delivery, or a result as well as a failure, shows
  // up in the checks.
  int done = 0;
  int failed = 0;
  // The initial value is itself a real kind, so kind means something only when failed is above 0.
  BookError::Kind kind = BookError::Kind::Guide;
  std::string message;
  std::thread::id thread;
  bool finished() const { return done + failed > 0; }
};

class BookLoads : public booktest::LoopFixture {
 protected:
  // The callback keeps a reference to `o`, so the Outcome must outlive every delivery. The helpers
  // below ensure this by calling settle() before they return.
  moa::BookFailed failInto(Outcome& o) {
    return [&o](const BookError& e) {
      ++o.failed;
      o.kind = e.kind();
      o.message = e.what();
      o.thread = std::this_thread::get_id();
    };
  }

  // Reads the guide of `name`; the pages land in `pages`.
  Outcome readGuide(const std::string& name, const std::shared_ptr<BookPages>& pages,
                    std::shared_ptr<BookInfo>* info = nullptr, const std::string& folder = kFolder) {
    Outcome o;
    auto xml = std::make_shared<RbookXML>(folder, name, pages);
    xml->load(
        [&](std::shared_ptr<BookInfo> got) {
          ++o.done;
          o.thread = std::this_thread::get_id();
          if (info) *info = got;
        },
        failInto(o));
    // Callers may rely on load() returning before any callback runs, even for a failure that could
    // be known at once, such as a bad name.
    EXPECT_FALSE(o.finished()) << "nothing comes inside load()";
    EXPECT_TRUE(pump([&] { return o.finished(); }));
    // Waiting goes on after the first delivery so that a second one would still be counted while
    // `o` exists.
    settle();
    return o;
  }

  // Starts `loader` and runs the loop until it has delivered.
  template <class Loader>
  Outcome run(Loader& loader) {
    // The result callback takes any arguments, so one helper serves the archive and the track
    // loader; what they deliver is checked through the pages or the book information instead.
    Outcome o;
    loader.load(
        [&o](auto&&...) {
          ++o.done;
          o.thread = std::this_thread::get_id();
        },
        failInto(o));
    EXPECT_FALSE(o.finished()) << "nothing comes inside load()";
    EXPECT_TRUE(pump([&] { return o.finished(); }));
    settle();
    return o;
  }

  // A parallel of 0 keeps the loader's own setting. The loader lives on the stack, which is enough
  // because run() returns only after the load has been delivered and the workers are idle.
  Outcome readArchive(const std::string& name, const std::shared_ptr<BookPages>& pages, unsigned parallel = 0) {
    RbookIMG img(kFolder, name, pages);
    if (parallel) img.setParallelism(parallel);
    return run(img);
  }

  Outcome readTrack(const std::string& name, const std::shared_ptr<BookInfo>& info) {
    RbookSND snd(kFolder, name, info);
    return run(snd);
  }

  // Declared in the derived class, so it is built after the loop and destroyed before it; the
  // temporary folder goes away while the loop still exists.
  BookRoot root;
};

// The order matters: the guide supplies the pages whose counts tell the archive loader how to deal
// out its pictures, and the information record that the track is stored in. The third page has no
// segment, yet the book as a whole stays narrated.
TEST_F(BookLoads, NarratedBookLoadsGuideArchiveAndTrackInTurn) {
  root.write("N_1.XML", booktest::guide({2, 1, 2}, "N_1.SND", {"0:400", "400:900", ""}));
  root.archive("N_1", {{10, 8}, {20, 8}, {30, 6}, {40, 5}, {50, 9}});
  root.track("N_1", 1.5);
  auto pages = std::make_shared<BookPages>();
  std::shared_ptr<BookInfo> info;
  Outcome guide = readGuide("N_1", pages, &info);
  ASSERT_EQ(guide.done, 1) << guide.message;
  EXPECT_EQ(guide.thread, std::this_thread::get_id());
  ASSERT_EQ(pages->size(), 3u);
  ASSERT_TRUE(info && info->narrated());

  Outcome archive = readArchive("N_1", pages);
  ASSERT_EQ(archive.done, 1) << archive.message;
  EXPECT_EQ(archive.thread, std::this_thread::get_id());
  // The first page holds the pictures 10 and 20 wide, and its width is their sum, 30. The five
  // pictures are dealt out as 2, 1 and 2, so the last page's second picture is the one 50 wide.
  EXPECT_EQ((*pages)[0].w, 30);
  EXPECT_EQ((*pages)[2].img[1]->width(), 50);
  // The scale fits the page into 1920 x 1080 by the tighter side: for 30 x 6 that is min(64, 180)
  // = 64.
  EXPECT_DOUBLE_EQ((*pages)[1].s, std::min(1920.0 / 30, 1080.0 / 6));

  Outcome track = readTrack("N_1", info);
  ASSERT_EQ(track.done, 1) << track.message;
  EXPECT_EQ(track.thread, std::this_thread::get_id());
  ASSERT_TRUE(info->track && info->track->ready());
  // The length is in milliseconds. The tolerance is needed because MP3 encoding pads the sound to
  // whole frames.
  EXPECT_NEAR(info->track->length(), 1500, 100);
}

TEST_F(BookLoads, SpreadDecodingLandsInArchiveOrder) {
  std::vector<std::pair<int, int>> sizes;
  std::vector<int> images;
  // Each picture has a width of its own, 11, 14 and so on up to 56, so a width identifies the
  // entry that it came from.
  for (int i = 1; i <= 16; ++i) sizes.push_back({8 + 3 * i, 4 + i % 5});
  for (int i = 0; i < 8; ++i) images.push_back(i % 3 == 1 ? 1 : 2);
  images.push_back(2);  // 2 + 1 + 2 + 2 + 1 + 2 + 2 + 1 + ... = 16 with the last pages below
  images.resize(0);
  // Deals 16 pictures out to pages of one or two. The counts come out as 2, 1, 2, 2, 1, 2, 2, 1,
  // 2, 1; the last is 1 because only one picture is left. Mixing the counts makes page borders
  // fall at uneven places in the archive.
  for (int left = 16, i = 0; left > 0; ++i) {
    const int n = (i % 3 == 1 || left == 1) ? 1 : 2;
    images.push_back(n);
    left -= n;
  }
  root.write("P.XML", booktest::guide(images));
  root.archive("P", sizes);
  std::vector<int> widths[2];
  // The run with a parallelism of 1 gives the order to compare with; the run with 6 lets decodes
  // finish in any order. Each run reads the guide afresh, since loading the archive fills the
  // pages.
  for (unsigned parallel : {1u, 6u}) {
    auto pages = std::make_shared<BookPages>();
    ASSERT_EQ(readGuide("P", pages).done, 1);
    Outcome o = readArchive("P", pages, parallel);
    ASSERT_EQ(o.done, 1) << o.message;
    for (const auto& page : *pages) {
      for (const auto& img : page.img) widths[parallel == 1 ? 0 : 1].push_back(img->width());
    }
  }
  // This must stop the test on a wrong count, as the loop below indexes 16 elements.
  ASSERT_EQ(widths[0].size(), 16u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(widths[0][i], 8 + 3 * (i + 1));
  EXPECT_EQ(widths[0], widths[1]);
}

// Every kind of book that cannot be read ends in exactly one failure, never in a result.
TEST_F(BookLoads, UnreadableBooksFailOnce) {
  // G_1 is a complete, readable book. The bad names are variations of it, so that they are refused
  // for the name itself and not because no such book exists.
  root.write("G_1.XML", booktest::guide({1, 1}, "G_1.SND", {"0:10", "10:20"}));
  root.archive("G_1", {{8, 8}, {8, 8}});
  root.track("G_1", 0.3);
  root.write("BAD.XML", "<guide><page images=\"1\"/>");
  root.write("ONE.XML", booktest::guide({1}));
  root.write("BIG.XML", std::string(moa::BookLimits::kMaxGuideBytes + 1, ' '));
  root.write("MISS.IMG", "");
  // One picture only, while the guide of G_1 asks for two: the archive opens, but its second entry
  // is missing, which is an Entry error and not an Archive error.
  root.archive("GAP", {{8, 8}});
  root.write("JUNK.IMG", "PK\x03\x04 not really");
  root.write("NOTMP3.SND", "ID3 this is no sound at all, only text that pretends to be one");
  root.write("EMPTY.SND", "");

  struct Case {
    const char* what;
    char loader;  // 'X', 'I' or 'S'
    std::string folder, name;
    BookError::Kind kind;
  } cases[] = {
      {"name with a slash", 'X', kFolder, "../G_1", BookError::Kind::Name},
      {"name with a dash", 'I', kFolder, "G-1", BookError::Kind::Name},
      {"name with a space", 'S', kFolder, "G 1", BookError::Kind::Name},
      {"empty name", 'X', kFolder, "", BookError::Kind::Name},
      {"name of Hangul", 'X', kFolder, "\xEB\x8F\x99", BookError::Kind::Name},
      {"name with a NUL", 'X', kFolder, std::string("G_1\0", 4), BookError::Kind::Name},
      {"folder leaving the root", 'X', "/assets/books/../../", "G_1", BookError::Kind::Name},
      {"missing guide", 'X', kFolder, "NONE", BookError::Kind::Guide},
      {"broken guide", 'X', kFolder, "BAD", BookError::Kind::Guide},
      {"guide above its size limit", 'X', kFolder, "BIG", BookError::Kind::Guide},
      {"one page", 'X', kFolder, "ONE", BookError::Kind::Limits},
      {"missing archive", 'I', kFolder, "NONE", BookError::Kind::Archive},
      {"empty archive file", 'I', kFolder, "MISS", BookError::Kind::Archive},
      {"broken archive", 'I', kFolder, "JUNK", BookError::Kind::Archive},
      {"missing entry", 'I', kFolder, "GAP", BookError::Kind::Entry},
      {"missing track", 'S', kFolder, "NONE", BookError::Kind::Track},
      {"track that is no sound", 'S', kFolder, "NOTMP3", BookError::Kind::Track},
      {"empty track", 'S', kFolder, "EMPTY", BookError::Kind::Track},
  };
  for (const Case& c : cases) {
    Outcome o;
    auto pages = std::make_shared<BookPages>();
    auto info = std::make_shared<BookInfo>();
    if (c.loader == 'X') {
      o = readGuide(c.name, pages, nullptr, c.folder);
      EXPECT_TRUE(pages->empty()) << c.what;
    } else if (c.loader == 'I') {
      // The archive loader needs pages within the limits, so it gets those of the good guide;
      // otherwise these cases would end as Limits errors.
      ASSERT_EQ(readGuide("G_1", pages).done, 1);
      o = readArchive(c.name, pages);
      // Nothing partial may remain: for GAP the first picture is readable, but its page stays
      // empty as well.
      for (const auto& p : *pages) EXPECT_TRUE(p.img.empty()) << c.what;
    } else {
      o = readTrack(c.name, info);
      EXPECT_FALSE(info->track) << c.what;
    }
    EXPECT_EQ(o.done, 0) << c.what;
    EXPECT_EQ(o.failed, 1) << c.what;
    EXPECT_EQ(o.kind, c.kind) << c.what << ": " << o.message;
    EXPECT_EQ(o.thread, std::this_thread::get_id()) << c.what;
    EXPECT_FALSE(o.message.empty()) << c.what;
  }
}

// The pages are built by hand because the guide reader would refuse such counts itself. The
// archive is a good one with three pictures, so the failure can come only from the counts: too few
// pages, three pictures on a page, none on a page, or no page at all.
TEST_F(BookLoads, PagesOutsideTheLimitsAreRefusedBeforeTheArchiveIsRead) {
  root.archive("L", {{8, 8}, {8, 8}, {8, 8}});
  for (const std::vector<unsigned>& counts : {std::vector<unsigned>{1}, {1, 3}, {0, 1}, {}}) {
    auto pages = std::make_shared<BookPages>();
    for (unsigned c : counts) {
      moa::BookPage page;
      page.cnt = c;
      pages->push_back(page);
    }
    Outcome o = readArchive("L", pages);
    EXPECT_EQ(o.failed, 1);
    EXPECT_EQ(o.kind, BookError::Kind::Limits) << o.message;
  }
}

// A reader that was left receives nothing: closing the loader, closing a Scope that owns it, or
// dropping it, before the read or while the pictures decode.
TEST_F(BookLoads, ALeftLoadDeliversNothing) {
  root.write("C_1.XML", booktest::guide({2, 2, 2, 2}, "C_1.SND", {"0:10"}));
  // Eight pictures much larger than those of the other tests give the workers real decoding to do
  // when the loader is left.
  std::vector<std::pair<int, int>> sizes(8, {400, 300});
  root.archive("C_1", sizes);
  root.track("C_1", 0.5);
  auto pages = std::make_shared<BookPages>();
  ASSERT_EQ(readGuide("C_1", pages).done, 1);

  enum class Leave { CloseAtOnce, CloseAfterRead, ScopeAfterRead, DropAfterRead };
  for (Leave how : {Leave::CloseAtOnce, Leave::CloseAfterRead, Leave::ScopeAfterRead, Leave::DropAfterRead}) {
    for (char which : {'X', 'I', 'S'}) {
      if (which == 'X' && how != Leave::CloseAtOnce) continue;  // the guide is whole once read
      int calls = 0;
      auto count = [&calls](auto&&...) { ++calls; };
      // Each round gets its own copy of pages that have no pictures yet, so that a picture found
      // at the end could only come from this round.
      auto mine = std::make_shared<BookPages>(*pages);
      auto info = std::make_shared<BookInfo>();
      platform::Scope scope;
      std::shared_ptr<moa::RbookLoad> load;
      if (which == 'X') {
        auto l = std::make_shared<RbookXML>(kFolder, "C_1", std::make_shared<BookPages>());
        l->load(count, count);
        load = l;
      } else if (which == 'I') {
        auto l = std::make_shared<RbookIMG>(kFolder, "C_1", mine);
        l->load(count, count);
        load = l;
      } else {
        auto l = std::make_shared<RbookSND>(kFolder, "C_1", info);
        l->load(count, count);
        load = l;
      }
      // From here both the scope and `load` refer to the loader, so that either of them can be the
      // one that ends it.
      scope.adopt(load);
      if (how != Leave::CloseAtOnce) {
        loop.runTurn();  // the read happens; decoding starts on the workers
        loop.runTurn();
      }
      switch (how) {
        case Leave::CloseAtOnce:
        case Leave::CloseAfterRead:
          load->close();
          break;
        case Leave::ScopeAfterRead:
          scope.close();
          break;
        // The scope is closed first, then the test gives up its own reference, while work may
        // still be queued or running on the workers.
        case Leave::DropAfterRead:
          scope.close();
          load.reset();
          break;
      }
      // Needed before counting: it lets the workers finish and delivers what they posted, so a
      // late call would be seen, and seen while `calls` still exists.
      settle();
      EXPECT_EQ(calls, 0) << "loader " << which << ", way " << static_cast<int>(how);
      if (which == 'I') {
        for (const auto& p : *mine) EXPECT_TRUE(p.img.empty());
      }
      EXPECT_FALSE(info->track);
    }
  }
}

}  // namespace
