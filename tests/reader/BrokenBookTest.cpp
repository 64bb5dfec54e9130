// Books that cannot be read, and leaving while a book loads: one log line, back to the caller, the busy
// panel gone, and nothing of the loads afterwards.
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "ReaderTestSupport.h"
#include "platform/sound/Mixer.h"

namespace readertest {

using moa::PgroupA;

class BrokenBook : public ReaderFixture {
 protected:
  // A picture kept with the image harness's seeds.
  static std::vector<uint8_t> seed(const std::string& name) {
    // A file that cannot be opened yields an empty vector and no failure here, so a misspelt seed
    // name only shows up later, through the log text the case expects.
    std::ifstream in(std::string(MOA_SOURCE_DIR) + "/tests/fuzz/seeds/image/" + name, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static int errorLines(const std::string& text) {
    int n = 0;
    // The search resumes one character past the start of the last hit, so it always moves on. In
    // "[error] a\n[error] b" it hits at 0 and at 10 and returns 2.
    for (std::size_t at = 0; (at = text.find("[error]", at)) != std::string::npos; ++at) ++n;
    return n;
  }
};

TEST_F(BrokenBook, EachEndsInOneLogLineAndAReturnToTheCaller) {
  const std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 'b', 'o', 'o', 'k'};
  struct Case {
    const char* what;
    // The name the reader is asked to open. It may differ from the book that make writes, as in
    // the rows about bad names, where a good LB_1 lies on disk.
    std::string name = "LB_1";
    std::string url = "/assets/books/";
    std::function<void(BrokenBook&)> make;
    const char* says;  // part of the log line
  };
  // The track cases need segments: a book without narration never gets a player, so a missing or
  // broken track would go unnoticed.
  auto narrated = [] { return plainBook(3, 1000); };
  std::vector<Case> cases = {
      {"missing guide", "LB_1", "/assets/books/",
       [&](BrokenBook& f) {
         f.writeBook("LB_1", plainBook(3));
         // The whole book is written first and then one part is spoilt, so the failure can only
         // come from that part. The rows below work the same way.
         std::filesystem::remove(f.root_ / "books/LB_1.XML");
       },
       "LB_1.XML"},
      {"malformed guide", "LB_1", "/assets/books/",
       [&](BrokenBook& f) {
         f.writeBook("LB_1", plainBook(3));
         // The closing tag lacks its last '>'.
         f.writeFile("books/LB_1.XML", std::string("<guide><page images=\"1\"></guide"));
       },
       "LB_1.XML"},
      {"one page", "LB_1", "/assets/books/", [&](BrokenBook& f) { f.writeBook("LB_1", plainBook(1)); },
       "page"},
      {"a page without a picture", "LB_1", "/assets/books/",
       [&](BrokenBook& f) {
         BookSpec s = plainBook(3);
         s.pages[1].pictures.clear();
         f.writeBook("LB_1", s);
       },
       "has images"},
      {"a page of three pictures", "LB_1", "/assets/books/",
       [&](BrokenBook& f) {
         BookSpec s = plainBook(3);
         // One or two pictures make a valid page, so three is the first count above the range.
         s.pages[2].pictures = {{50, 50}, {50, 50}, {50, 50}};
         f.writeBook("LB_1", s);
       },
       "has images"},
      {"missing archive", "LB_1", "/assets/books/",
       [&](BrokenBook& f) {
         f.writeBook("LB_1", plainBook(3));
         std::filesystem::remove(f.root_ / "books/LB_1.IMG");
       },
       "LB_1.IMG"},
      {"damaged archive", "LB_1", "/assets/books/",
       [&](BrokenBook& f) {
         f.writeBook("LB_1", plainBook(3));
         f.writeFile("books/LB_1.IMG", garbage);
       },
       "LB_1.IMG"},
      {"missing entry", "LB_1", "/assets/books/",
       [&](BrokenBook& f) {
         f.writeBook("LB_1", plainBook(3));
         // The archive itself is sound. Page 2's entry is what it lacks, so the log has to name
         // the entry and not the archive.
         f.writeFile("books/LB_1.IMG", zip({{"1.JPG", jpeg(40, 30)}, {"3.JPG", jpeg(40, 30)}}));
       },
       "2.JPG"},
      {"damaged picture", "LB_1", "/assets/books/",
       [&](BrokenBook& f) {
         f.writeBook("LB_1", plainBook(3));
         f.writeFile("books/LB_1.IMG",
                     zip({{"1.JPG", jpeg(40, 30)}, {"2.JPG", garbage}, {"3.JPG", jpeg(40, 30)}}));
       },
       "2.JPG"},
      {"a picture with a fatal error after a warning", "LB_1", "/assets/books/",
       [&](BrokenBook& f) {
         f.writeBook("LB_1", plainBook(3));
         f.writeFile("books/LB_1.IMG", zip({{"1.JPG", seed("sos-then-undefined-huffman.jpg")},
                                            {"2.JPG", jpeg(40, 30)},
                                            {"3.JPG", jpeg(40, 30)}}));
       },
       "1.JPG: broken JPEG"},
      {"a picture whose data ends inside the scan", "LB_1", "/assets/books/",
       [&](BrokenBook& f) {
         f.writeBook("LB_1", plainBook(3));
         f.writeFile(
             "books/LB_1.IMG",
             zip({{"1.JPG", jpeg(40, 30)}, {"2.JPG", jpeg(40, 30)}, {"3.JPG", seed("truncated-scan.jpg")}}));
       },
       "3.JPG: broken JPEG"},
      // Arithmetic coding: its decoder fills the missing rows with zeros and says nothing.
      {"an arithmetic-coded picture whose data ends inside the scan", "LB_1", "/assets/books/",
       [&](BrokenBook& f) {
         f.writeBook("LB_1", plainBook(3));
         f.writeFile("books/LB_1.IMG", zip({{"1.JPG", jpeg(40, 30)},
                                            {"2.JPG", seed("arith-cut-in-scan.jpg")},
                                            {"3.JPG", jpeg(40, 30)}}));
       },
       "2.JPG: broken JPEG"},
      {"a progressive picture whose data ends before a scan", "LB_1", "/assets/books/",
       [&](BrokenBook& f) {
         f.writeBook("LB_1", plainBook(3));
         f.writeFile("books/LB_1.IMG", zip({{"1.JPG", seed("progressive-cut-at-scan.jpg")},
                                            {"2.JPG", jpeg(40, 30)},
                                            {"3.JPG", jpeg(40, 30)}}));
       },
       "1.JPG: broken JPEG"},
      {"a PNG claiming a 1.6 GB text chunk", "LB_1", "/assets/books/",
       [&](BrokenBook& f) {
         f.writeBook("LB_1", plainBook(3));
         // The entry keeps its .JPG name, so the expected message depends on the bytes and not on
         // the extension.
         f.writeFile("books/LB_1.IMG", zip({{"1.JPG", jpeg(40, 30)},
                                            {"2.JPG", seed("text-chunk-1.6gb.png")},
                                            {"3.JPG", jpeg(40, 30)}}));
       },
       "2.JPG: not a JPEG picture"},
      {"missing track", "LB_1", "/assets/books/",
       [&](BrokenBook& f) {
         f.writeBook("LB_1", narrated());
         std::filesystem::remove(f.root_ / "books/LB_1.SND");
       },
       "LB_1.SND"},
      {"broken track", "LB_1", "/assets/books/",
       [&](BrokenBook& f) {
         f.writeBook("LB_1", narrated());
         f.writeFile("books/LB_1.SND", garbage);
       },
       "LB_1.SND"},
      {"a name that climbs out", "../LB_1", "/assets/books/",
       [&](BrokenBook& f) { f.writeBook("LB_1", plainBook(3)); }, "book name"},
      {"a name with a space", "LB 1", "/assets/books/",
       [&](BrokenBook& f) { f.writeBook("LB_1", plainBook(3)); }, "book name"},
      {"an empty name", "", "/assets/books/", [&](BrokenBook&) {}, "book name"},
      {"a folder outside the assets", "LB_1", "/assets/../../books/",
       [&](BrokenBook& f) { f.writeBook("LB_1", plainBook(3)); }, "LB_1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one folder and mostly one book name. Without this, a file left by an earlier
    // case could stand in for one that the next case needs missing.
    std::filesystem::remove_all(root_ / "books");
    c.make(*this);
    // Cleared after make, so that only lines logged from the opening onwards are counted.
    logs.clear();
    arrivals.clear();
    uiPageA* view = open(record("LB", c.name, Value(), c.url));
    ASSERT_NE(view, nullptr);
    auto keep = view->shared_from_this();  // the view outlives its removal for the checks
    PgroupA& g = *view->group();
    waitLoaded();
    loop.runTurn();
    EXPECT_FALSE(g.active());
    // Zero would mean a silent failure, two that the same failure was reported again on the way
    // out.
    EXPECT_EQ(errorLines(logs), 1) << logs;
    EXPECT_NE(logs.find(c.says), std::string::npos) << logs;
    EXPECT_EQ(g.pnlMask()->parent(), nullptr);
    // The indicator must be stopped as well as detached: taking the panel off the view does not by
    // itself show that the spinning ended.
    EXPECT_FALSE(static_cast<moa::BusyIndicator*>(g.pnlMask()->getChildByName("ptrMask").get())->spinning());
    EXPECT_EQ(g.lyrBody()->parent(), nullptr);
    EXPECT_EQ(Mixer::playingCount(), 0);
    // An ASSERT, because the next line indexes the first arrival. It ends the whole test, so the
    // remaining cases do not run.
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].view, "uiLibraryB");
    // Lets the change of screen finish before the next case opens its reader.
    advance(600);
  }
}

TEST_F(BrokenBook, TheBackKeyWhileLoadingLeavesAtOnceAndTheLoadsDeliverNothing) {
  for (const char* step : {"XML", "IMG", "SND"}) {
    SCOPED_TRACE(step);
    // Narrated, or the SND step would never come.
    BookSpec spec = plainBook(4, 1000);
    // A full-screen first picture gives the decoder more work, which makes the IMG step easier to
    // catch in the polling below.
    spec.pages[0].pictures = {{1920, 1080}};
    writeBook("LC_1", spec);
    arrivals.clear();
    logs.clear();
    uiPageA* view = open(record("LC", "LC_1"));
    auto keep = view->shared_from_this();
    PgroupA& g = *view->group();
    // Loads run on other threads, so this waits in real time: 5000 rounds of 200 microseconds
    // allow at least one second. It also stops if the reader closes by itself, and the ASSERT
    // below then reports the step reached.
    for (int i = 0; i < 5000 && g.ing() != step && g.active(); ++i) {
      loop.runTurn();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(g.ing(), step);
    // The step name alone is not enough: it stays "SND" after a narrated book has loaded. The
    // detached strip proves that the book is not showing yet.
    ASSERT_EQ(g.lyrBody()->parent(), nullptr);
    EXPECT_TRUE(nav->backKey());
    // No loop turn runs between the key and these checks, so the reader must close within the key
    // call itself.
    EXPECT_FALSE(g.active());
    EXPECT_EQ(g.pnlMask()->parent(), nullptr);
    // Whatever was under way finishes on its threads and is dropped.
    for (int i = 0; i < 100; ++i) {
      // The rounds add up to 2000 ms of loop time, for the screen change and anything the loads
      // post, and at least 200 ms of real time for their threads.
      loop.advance(20);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(g.lyrBody()->parent(), nullptr);
    // A narrated book gets this bar when it finishes loading, so null shows that no late load
    // completed the reader.
    EXPECT_EQ(g.barA(), nullptr);
    EXPECT_EQ(Mixer::playingCount(), 0);
    // Leaving early is not a failure and must not be logged as one.
    EXPECT_EQ(errorLines(logs), 0) << logs;
    // One arrival, not two: a load that ends later must not send the reader back to its caller
    // again.
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].view, "uiLibraryC");
  }
}

}  // namespace readertest
