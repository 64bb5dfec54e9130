// Decoding image archives into page records by the loader the reader runs: numbering, sizes and scales,
// archives and pictures made by other tools, and archives that must be refused.
#include <gtest/gtest.h>

#include "BookFixtures.h"
#include "RSC/RbookIMG.h"
#include "platform/io/ImageDecoder.h"

namespace {

using booktest::BookRoot;
using booktest::q;
using booktest::sh;
using moa::BookError;
using moa::BookPage;
using moa::BookPages;
using moa::RbookIMG;

BookPages pagesOf(const std::vector<unsigned>& counts) {
  BookPages pages;
  for (size_t i = 0; i < counts.size(); ++i) {
    BookPage p;
    p.idx = static_cast<int>(i) + 1;
    p.cnt = counts[i];
    pages.push_back(p);
  }
  return pages;
}

const std::string kFolder = "/assets/books/";

// A picture kept with the image harness's seeds.
std::filesystem::path seed(const std::string& name) {
  return std::filesystem::path(MOA_SOURCE_DIR) / "tests/fuzz/seeds/image" / name;
}

// What the loader delivered for books/<name>.IMG.
struct Read {
  std::shared_ptr<BookPages> pages;
  int done = 0;
  int failed = 0;
  BookError::Kind kind = BookError::Kind::Archive;
  std::string message;
};

class Archives : public booktest::LoopFixture {
 protected:
  // Decodes books/<name>.IMG into pages of these picture counts, within `limit` bytes when it is set.
  Read load(const std::string& name, const std::vector<unsigned>& counts, uint64_t limit = 0) {
    Read r;
    r.pages = std::make_shared<BookPages>(pagesOf(counts));
    RbookIMG img(kFolder, name, r.pages);
    if (limit) img.setDecodedLimit(limit);
    img.load([&r] { ++r.done; },
             [&r](const BookError& e) {
               ++r.failed;
               r.kind = e.kind();
               r.message = e.what();
             });
    EXPECT_TRUE(pump([&r] { return r.done + r.failed > 0; }));
    settle();
    EXPECT_EQ(r.done + r.failed, 1) << name;
    return r;
  }
  // The same for these archive bytes, written as books/<name>.IMG first.
  Read load(const std::string& name, const std::vector<unsigned>& counts, const std::vector<uint8_t>& bytes) {
    booktest::writeFile(root.books() / (name + ".IMG"), std::string(bytes.begin(), bytes.end()));
    return load(name, counts);
  }

  BookRoot root;
};

TEST(ArchiveScale, FitsThePicturesIntoTheDesignSpace) {
  struct Case {
    double w, h, s;
  } cases[] = {{2000, 800, 0.96}, {960, 540, 2},     {960, 600, 1.8},
               {1920, 1080, 1},   {3840, 1080, 0.5}, {0, 0, 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(RbookIMG::fitScale(c.w, c.h), c.s) << c.w << " x " << c.h;
}

TEST_F(Archives, EntriesAreNumberedThroughTheBookInPageOrder) {
  // Widths tell the entries apart: entry k is 10 k pixels wide.
  root.archive("B", {{10, 8}, {20, 9}, {30, 5}, {40, 7}, {50, 4}});
  Read r = load("B", {2, 1, 2});
  ASSERT_EQ(r.done, 1) << r.message;
  const BookPages& pages = *r.pages;
  ASSERT_EQ(pages[0].img.size(), 2u);
  ASSERT_EQ(pages[1].img.size(), 1u);
  ASSERT_EQ(pages[2].img.size(), 2u);
  EXPECT_EQ(pages[0].img[0]->width(), 10);
  EXPECT_EQ(pages[0].img[1]->width(), 20);
  EXPECT_EQ(pages[1].img[0]->width(), 30);
  EXPECT_EQ(pages[2].img[0]->width(), 40);
  EXPECT_EQ(pages[2].img[1]->width(), 50);
  EXPECT_EQ(pages[0].w, 30);
  EXPECT_EQ(pages[0].h, 9);
  EXPECT_EQ(pages[1].w, 30);
  EXPECT_EQ(pages[1].h, 5);
  EXPECT_EQ(pages[2].w, 90);
  EXPECT_EQ(pages[2].h, 7);
  EXPECT_DOUBLE_EQ(pages[2].s, std::min(1920.0 / 90, 1080.0 / 7));
}

TEST_F(Archives, PairsAndSmallPicturesGetTheirScales) {
  root.archive("S", {{1000, 800}, {1000, 800}, {960, 540}, {960, 600}});
  Read r = load("S", {2, 1, 1});
  ASSERT_EQ(r.done, 1) << r.message;
  const BookPages& pages = *r.pages;
  EXPECT_EQ(pages[0].w, 2000);
  EXPECT_EQ(pages[0].h, 800);
  EXPECT_DOUBLE_EQ(pages[0].s, 0.96);
  EXPECT_DOUBLE_EQ(pages[1].s, 2);
  EXPECT_DOUBLE_EQ(pages[2].s, 1.8);
}

// Archives as other tools write them: stored or deflated, streamed with data descriptors, with
// directories and files of other names, entries out of order.
TEST_F(Archives, ZipVariantsReadTheSame) {
  const auto dir = root.work("variants");
  for (int i = 1; i <= 3; ++i) {
    std::filesystem::copy_file(root.picture("p.jpg", 10 * i, 6), dir / (std::to_string(i) + ".JPG"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  booktest::writeFile(dir / "notes.txt", "made elsewhere");
  booktest::writeFile(dir / "sub" / "1.JPG", "not the first picture");
  booktest::writeFile(dir / "1.jpg", "wrong case");
  struct Case {
    const char* what;
    std::string command;
  } cases[] = {
      {"stored", "zip -q -0 OUT 1.JPG 2.JPG 3.JPG"},
      {"deflated", "zip -q -9 OUT 1.JPG 2.JPG 3.JPG"},
      {"reversed, with extras", "zip -q -r OUT notes.txt sub 3.JPG 1.jpg 2.JPG 1.JPG"},
      {"data descriptors",
       "cat 1.JPG | zip -q OUT - && printf '@ -\\n@=1.JPG\\n' | zipnote -w OUT && "
       "zip -q -fd OUT 2.JPG 3.JPG"},
      {"streamed", "zip -q -fd OUT 1.JPG 2.JPG 3.JPG"},
  };
  for (const Case& c : cases) {
    const auto out = root.books() / "V.IMG";
    std::filesystem::remove(out);
    std::string cmd = c.command;
    cmd.replace(cmd.find("OUT"), 3, q(out));
    for (size_t at; (at = cmd.find("OUT")) != std::string::npos;) cmd.replace(at, 3, q(out));
    ASSERT_TRUE(sh("cd " + q(dir) + " && " + cmd)) << c.what;
    Read r = load("V", {2, 1});
    if (r.done != 1) {
      ADD_FAILURE() << c.what << ": " << r.message;
      continue;
    }
    const BookPages& pages = *r.pages;
    EXPECT_EQ(pages[0].img[0]->width(), 10) << c.what;
    EXPECT_EQ(pages[0].img[1]->width(), 20) << c.what;
    EXPECT_EQ(pages[1].img[0]->width(), 30) << c.what;
  }
}

// JPEGs as other tools write them: baseline and progressive, grayscale and CMYK, with metadata.
TEST_F(Archives, JpegVariantsDecode) {
  const auto dir = root.work("jpegs");
  struct Case {
    const char* what;
    std::string options;
    uint32_t near;  // expected colour of the picture, roughly
  } cases[] = {
      {"baseline", "", 0xFFFFA500},
      {"progressive", "-interlace JPEG", 0xFFFFA500},
      {"grayscale", "-colorspace Gray", 0xFFADADAD},
      {"cmyk", "-colorspace CMYK", 0xFFFFA500},
      {"subsampled 4:2:0 with comment", "-sampling-factor 2x2 -set comment hello", 0xFFFFA500},
  };
  for (const Case& c : cases) {
    auto pic = root.picture("v.jpg", 16, 16, c.options);
    std::filesystem::copy_file(pic, dir / "1.JPG", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(pic, dir / "2.JPG", std::filesystem::copy_options::overwrite_existing);
    const auto out = root.books() / "J.IMG";
    std::filesystem::remove(out);
    ASSERT_TRUE(sh("cd " + q(dir) + " && zip -q -0 " + q(out) + " 1.JPG 2.JPG"));
    Read r = load("J", {1, 1});
    if (r.done != 1) {
      ADD_FAILURE() << c.what << ": " << r.message;
      continue;
    }
    const BookPages& pages = *r.pages;
    const uint32_t px = pages[0].img[0]->getPixel32(8, 8);
    for (int shift : {16, 8, 0}) {
      const int got = px >> shift & 0xFF, want = c.near >> shift & 0xFF;
      EXPECT_NEAR(got, want, 24) << c.what << " channel " << shift;
    }
    EXPECT_EQ(px >> 24, 0xFFu) << c.what;
  }
  // cjpeg's own output, Huffman and arithmetic coded, in one scan and progressive.
  const auto ppm = root.work("ppm") / "p.ppm";
  ASSERT_TRUE(sh("convert -size 12x10 xc:blue " + q(ppm)));
  const auto out = root.books() / "C.IMG";
  const std::pair<const char*, const char*> codings[] = {{"", "-progressive -optimize"},
                                                         {"-arithmetic", "-arithmetic -progressive"}};
  for (const auto& [oneScan, progressive] : codings) {
    ASSERT_TRUE(
        sh("cjpeg -quality 70 " + std::string(oneScan) + " -outfile " + q(dir / "1.JPG") + " " + q(ppm)));
    ASSERT_TRUE(sh("cjpeg " + std::string(progressive) + " -outfile " + q(dir / "2.JPG") + " " + q(ppm)));
    std::filesystem::remove(out);
    ASSERT_TRUE(sh("cd " + q(dir) + " && zip -q -0 " + q(out) + " 1.JPG 2.JPG"));
    Read r = load("C", {1, 1});
    ASSERT_EQ(r.done, 1) << progressive << ": " << r.message;
    for (const BookPage& page : *r.pages) {
      EXPECT_EQ(page.w, 12);
      EXPECT_GT(page.img.at(0)->getPixel32(5, 5) & 0xFF, 0xE0u) << "blue";
    }
  }
  // Ten arithmetic-coded scans whose file lacks only its end marker: every row is there.
  std::filesystem::copy_file(seed("arith-progressive-no-end-marker.jpg"), dir / "2.JPG",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(out);
  ASSERT_TRUE(sh("cd " + q(dir) + " && zip -q -0 " + q(out) + " 1.JPG 2.JPG"));
  Read endless = load("C", {1, 1});
  ASSERT_EQ(endless.done, 1) << endless.message;
  EXPECT_EQ((*endless.pages)[1].img[0]->width(), 64);
  // Stray bytes before a marker: every row is there, so the picture stays, with a warning line.
  std::filesystem::copy_file(seed("extraneous-bytes.jpg"), dir / "1.JPG",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(out);
  ASSERT_TRUE(sh("cd " + q(dir) + " && zip -q -0 " + q(out) + " 1.JPG 2.JPG"));
  std::string logs;
  platform::log::captureInto(&logs);
  Read stray = load("C", {1, 1});
  platform::log::captureInto(nullptr);
  ASSERT_EQ(stray.done, 1) << stray.message;
  EXPECT_EQ((*stray.pages)[0].img[0]->width(), 64);
  EXPECT_NE(logs.find("[warn] io: /assets/books/C.IMG: 1.JPG: decoded with a warning"), std::string::npos)
      << logs;
}

// Progressive pictures hold their coefficients while they decode: under a limit their pixels fill
// (a full book) they decode a few at a time and the last alone, and one that alone holds more than the
// limit is refused.
TEST_F(Archives, PicturesDecodeWithinTheDecodedLimit) {
  const auto dir = root.work("limit");
  const auto progressive = root.picture("p.jpg", 64, 64, "-interlace JPEG");
  const auto small = root.picture("s.jpg", 8, 8);
  const uint64_t pixels = 64 * 64 * 4;
  const uint64_t cost = platform::readImageInfo(booktest::readFile(progressive)).decodeBytes;
  ASSERT_GT(cost, pixels) << "a progressive picture holds its coefficients too";
  std::string names;
  for (int i = 1; i <= 6; ++i) {
    std::filesystem::copy_file(progressive, dir / (std::to_string(i) + ".JPG"));
    names += " " + std::to_string(i) + ".JPG";
  }
  ASSERT_TRUE(sh("cd " + q(dir) + " && zip -q -0 " + q(root.books() / "L.IMG") + names));
  Read r = load("L", {2, 2, 1, 1}, 6 * pixels);
  ASSERT_EQ(r.done, 1) << r.message;
  for (const BookPage& page : *r.pages) {
    for (const auto& pic : page.img) EXPECT_EQ(pic->width(), 64);
  }
  // A small picture, then the progressive one: their pixels fit the limit, the second's decoding not.
  std::filesystem::copy_file(small, dir / "1.JPG", std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(progressive, dir / "2.JPG", std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(sh("cd " + q(dir) + " && zip -q -0 " + q(root.books() / "O.IMG") + " 1.JPG 2.JPG"));
  Read over = load("O", {1, 1}, cost - 1);
  EXPECT_EQ(over.failed, 1);
  EXPECT_EQ(over.kind, BookError::Kind::Limits) << over.message;
  EXPECT_NE(over.message.find("O.IMG: 2.JPG: " + std::to_string(cost) + " bytes to decode"),
            std::string::npos)
      << over.message;
  EXPECT_TRUE((*over.pages)[0].img.empty());
}

TEST_F(Archives, BrokenArchivesEntriesAndPicturesAreRefused) {
  const auto dir = root.work("broken");
  auto good = root.picture("g.jpg", 8, 8);
  auto png = root.work("png") / "p.png";
  ASSERT_TRUE(sh("convert -size 8x8 xc:red " + q(png)));
  auto wide = root.picture("w.jpg", moa::BookLimits::kMaxPictureSide + 1, 2);
  auto jpeg = booktest::readFile(good);
  booktest::writeFile(dir / "trunc.jpg", std::string(jpeg.begin(), jpeg.begin() + jpeg.size() / 2));
  booktest::writeFile(dir / "junk.jpg", std::string(300, 'x'));

  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::filesystem::path>> entries;  // entry name, file
    BookError::Kind kind;
  } cases[] = {
      {"missing entry", {{"1.JPG", good}}, BookError::Kind::Entry},
      {"gap in numbers", {{"1.JPG", good}, {"3.JPG", good}}, BookError::Kind::Entry},
      {"truncated picture", {{"1.JPG", good}, {"2.JPG", dir / "trunc.jpg"}}, BookError::Kind::Picture},
      {"not a picture", {{"1.JPG", dir / "junk.jpg"}, {"2.JPG", good}}, BookError::Kind::Picture},
      {"png inside", {{"1.JPG", good}, {"2.JPG", png}}, BookError::Kind::Picture},
      // Refused by its signature, before libpng would allocate the 1.6 GB its text chunk claims.
      {"png claiming a text chunk of 1.6 GB",
       {{"1.JPG", good}, {"2.JPG", seed("text-chunk-1.6gb.png")}},
       BookError::Kind::Picture},
      // A warning (bad scan parameters), then a fatal error (an undefined Huffman table).
      {"fatal error after a warning",
       {{"1.JPG", seed("sos-then-undefined-huffman.jpg")}, {"2.JPG", good}},
       BookError::Kind::Picture},
      {"data ending inside the scan",
       {{"1.JPG", good}, {"2.JPG", seed("truncated-scan.jpg")}},
       BookError::Kind::Picture},
      {"arithmetic coding, data ending inside the scan",
       {{"1.JPG", good}, {"2.JPG", seed("arith-cut-in-scan.jpg")}},
       BookError::Kind::Picture},
      {"arithmetic coding, data ending inside the last of ten scans",
       {{"1.JPG", seed("arith-progressive-cut-in-last-scan.jpg")}, {"2.JPG", good}},
       BookError::Kind::Picture},
      {"progressive, data ending before a scan",
       {{"1.JPG", good}, {"2.JPG", seed("progressive-cut-at-scan.jpg")}},
       BookError::Kind::Picture},
      {"600 scans", {{"1.JPG", good}, {"2.JPG", seed("scans-600.jpg")}}, BookError::Kind::Picture},
      {"too wide", {{"1.JPG", good}, {"2.JPG", wide}}, BookError::Kind::Limits},
  };
  for (const Case& c : cases) {
    const auto work = root.work(std::string("case-") + std::to_string(&c - cases));
    std::string names;
    for (const auto& [name, file] : c.entries) {
      std::filesystem::copy_file(file, work / name, std::filesystem::copy_options::overwrite_existing);
      names += " " + name;
    }
    const auto out = root.books() / "R.IMG";
    std::filesystem::remove(out);
    ASSERT_TRUE(sh("cd " + q(work) + " && zip -q -0 " + q(out) + names));
    Read r = load("R", {1, 1});
    EXPECT_EQ(r.failed, 1) << c.what << ": accepted";
    EXPECT_EQ(r.kind, c.kind) << c.what << ": " << r.message;
    EXPECT_NE(r.message.find("R.IMG"), std::string::npos) << r.message;
    EXPECT_TRUE((*r.pages)[0].img.empty()) << c.what << ": pages stay untouched";
  }
  // A streamed archive (data descriptors, read by the central directory) still has its CRCs checked.
  {
    const auto work = root.work("crc");
    std::filesystem::copy_file(good, work / "1.JPG", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(good, work / "2.JPG", std::filesystem::copy_options::overwrite_existing);
    const auto out = root.books() / "D.IMG";
    ASSERT_TRUE(sh("cd " + q(work) + " && zip -q -0 -fd " + q(out) + " 1.JPG 2.JPG"));
    auto bytes = booktest::readFile(out);
    bytes.at(30 + 5 + 200) ^= 0x55;  // inside the first entry's data
    Read r = load("D", {1, 1}, bytes);
    EXPECT_EQ(r.failed, 1) << "a damaged entry was accepted";
    EXPECT_EQ(r.kind, BookError::Kind::Entry) << r.message;
  }
  // Bytes that are no archive at all.
  for (std::string bytes : {std::string(), std::string("PK\x03\x04 broken"), std::string(100, '\0')}) {
    Read r = load("Z", {1, 1}, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(r.failed, 1) << "accepted " << bytes.size() << " bytes";
    EXPECT_EQ(r.kind, BookError::Kind::Archive) << r.message;
  }
}

}  // namespace
