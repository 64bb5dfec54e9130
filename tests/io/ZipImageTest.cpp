/*
 * Makes small pictures and archives with command-line tools, then reads them back through the
 * archive reader and the image decoder. Bytes flow from a temporary folder into memory, through
 * ZipArchive where an archive is involved, and into decodeImage, whose pixels are compared with
 * the colours the picture was made from. Damaged, oversized or foreign input must end in an
 * IoError of a set kind, often with the name the caller gave in its message. Stored seed files
 * supply broken pictures that the tools would not write.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "TestFiles.h"
#include "platform/io/ImageDecoder.h"
#include "platform/io/ZipArchive.h"
#include "platform/log/Log.h"

using namespace platform;
using iotest::q;
using iotest::readFile;
using iotest::run;
using iotest::TempDir;

namespace {

struct Rgb {
  int r, g, b;
};

// A picture kept with the image harness's seeds.
std::vector<uint8_t> seed(const std::string& name) {
  // readFile gives no bytes for a file it can't open, so a missing seed shows up as NotAnImage
  // where a test expects Damaged.
  return readFile(std::filesystem::path(MOA_SOURCE_DIR) / "tests/fuzz/seeds/image" / name);
}

// `png` with a chunk of this type and data put after its header chunk.
std::vector<uint8_t> withChunk(std::vector<uint8_t> png, const std::string& type, const std::string& data) {
  // A PNG chunk is its data length, type, data and CRC, with both numbers high byte first. A text
  // of 3,000,008 bytes is written as the length 00 2D C6 C8.
  std::string c;
  for (int i = 3; i >= 0; --i) c += static_cast<char>(data.size() >> (8 * i) & 0xFF);
  c += type + data;
  // The CRC covers the type and the data but not the length, hence the 4 bytes skipped here. With
  // a wrong CRC the chunk would count as damaged rather than as an extra.
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(c.data() + 4), static_cast<uInt>(c.size() - 4));
  for (int i = 3; i >= 0; --i) c += static_cast<char>(crc >> (8 * i) & 0xFF);
  // Byte 33 is the end of the header chunk: 8 bytes of signature, then 4 of length, 4 of type, 13
  // of data and 4 of CRC. A chunk added by a second call therefore lands before the one added
  // first.
  png.insert(png.begin() + 33, c.begin(), c.end());
  return png;
}

// The pixel is 0xAARRGGBB. Alpha is dropped here, so tests that care about it look at the top byte
// themselves.
Rgb rgbAt(const BitmapData& bmp, int x, int y) {
  uint32_t p = bmp.getPixel32(x, y);
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

void expectNear(Rgb got, Rgb want, int tolerance) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
}

// Fails the test when fn throws nothing; the kind returned then is just a filler. Exceptions of
// other types pass through and fail the test as well.
template <class F>
IoError::Kind kindOf(F&& fn) {
  try {
    fn();
  } catch (const IoError& e) {
    return e.kind();
  }
  ADD_FAILURE() << "no IoError";
  return IoError::Kind::NotFound;
}

// Gives an empty string when nothing is thrown, without failing the test by itself; a search for a
// name in it then finds nothing.
template <class F>
std::string messageOf(F&& fn) {
  try {
    fn();
  } catch (const IoError& e) {
    return e.what();
  }
  return "";
}

// Each test gets its own folder, pictures and archive, so it may write files freely. A missing
// tool skips the test, while a command that fails in SetUp fails it before the body runs.
class ZipImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!iotest::haveTool("convert")) GTEST_SKIP() << "ImageMagick's convert is not installed";
    if (!iotest::haveTool("zip")) GTEST_SKIP() << "the zip command is not installed";
    // 1.JPG: red left half, blue right half; 2.JPG: a plain green.
    ASSERT_TRUE(
        run("convert -size 64x48 xc:'rgb(220,30,30)' -size 64x48 xc:'rgb(30,30,220)' +append -quality 95 " +
            q(tmp / "1.JPG")));
    ASSERT_TRUE(run("convert -size 30x20 xc:'rgb(40,180,60)' -quality 95 " + q(tmp / "2.JPG")));
    // Zipping from inside the folder stores the bare names 1.JPG and 2.JPG, in that order, which
    // is what the tests look up.
    ASSERT_TRUE(run("cd " + q(tmp.path()) + " && zip -q book.zip 1.JPG 2.JPG"));
    archiveBytes = readFile(tmp / "book.zip");
    ASSERT_FALSE(archiveBytes.empty());
  }

  TempDir tmp;
  std::vector<uint8_t> archiveBytes;
};

TEST_F(ZipImageTest, ArchiveOfJpegsRoundTrip) {
  ZipArchive zip = ZipArchive::fromBytes(archiveBytes, "books/LA_1.IMG");
  EXPECT_EQ(zip.entryNames(), (std::vector<std::string>{"1.JPG", "2.JPG"}));
  EXPECT_EQ(zip.entryCount(), 2u);
  EXPECT_TRUE(zip.has("1.JPG"));
  EXPECT_FALSE(zip.has("1.jpg"));  // exact names only
  EXPECT_FALSE(zip.has("3.JPG"));

  auto first = zip.read("1.JPG");
  EXPECT_EQ(first, readFile(tmp / "1.JPG"));
  BitmapDataPtr a = decodeImage(first, {}, "1.JPG");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->width(), 128);
  EXPECT_EQ(a->height(), 48);
  // Both points lie far from the seam at x = 64, where JPEG may blend the two colours. The
  // tolerance of 12 allows for its loss elsewhere.
  expectNear(rgbAt(*a, 10, 10), {220, 30, 30}, 12);
  expectNear(rgbAt(*a, 118, 40), {30, 30, 220}, 12);
  // JPEG carries no alpha, so the decoder must fill it in as opaque, out to the last corner.
  EXPECT_EQ(a->getPixel32(0, 0) >> 24, 0xFFu);
  EXPECT_EQ(a->getPixel32(127, 47) >> 24, 0xFFu);

  BitmapDataPtr b = decodeImage(zip.read("2.JPG"));
  EXPECT_EQ(b->width(), 30);
  EXPECT_EQ(b->height(), 20);
  expectNear(rgbAt(*b, 15, 10), {40, 180, 60}, 12);

  ImageInfo info = readImageInfo(first);
  EXPECT_EQ(info.format, ImageFormat::Jpeg);
  EXPECT_EQ(info.width, 128);
  EXPECT_EQ(info.height, 48);

  // The archive keeps its own copy: moving it around keeps entries readable.
  ZipArchive moved = std::move(zip);
  EXPECT_EQ(moved.read("2.JPG").size(), readFile(tmp / "2.JPG").size());
}

TEST_F(ZipImageTest, MissingEntry) {
  ZipArchive zip = ZipArchive::fromBytes(archiveBytes, "books/LA_1.IMG");
  EXPECT_EQ(kindOf([&] { zip.read("3.JPG"); }), IoError::Kind::NotFound);
  std::string msg = messageOf([&] { zip.read("3.JPG"); });
  EXPECT_NE(msg.find("books/LA_1.IMG"), std::string::npos) << msg;
  EXPECT_NE(msg.find("3.JPG"), std::string::npos) << msg;
  // The explicit length 7 keeps the zero byte and the x after it. A lookup that stopped at the
  // zero would find 1.JPG and wrongly succeed.
  EXPECT_EQ(kindOf([&] { zip.read(std::string("1.JPG\0x", 7)); }), IoError::Kind::NotFound);
}

TEST_F(ZipImageTest, DamagedArchives) {
  // A zip's directory is at its end, so the first half has entry data but no list of entries. The
  // noise comes from a formula, so each run tests the same bytes.
  std::vector<uint8_t> half(archiveBytes.begin(), archiveBytes.begin() + archiveBytes.size() / 2);
  std::vector<uint8_t> noise(300);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 7 + 3);
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
      {"truncated", half}, {"noise", noise}, {"empty", {}}, {"a JPEG", readFile(tmp / "1.JPG")}};
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    EXPECT_EQ(kindOf([&] { ZipArchive::fromBytes(bytes, "x.IMG"); }), IoError::Kind::Damaged);
    EXPECT_NE(messageOf([&] { ZipArchive::fromBytes(bytes, "x.IMG"); }).find("x.IMG"), std::string::npos);
  }
}

TEST_F(ZipImageTest, DamagedEntryFailsItsChecksum) {
  const std::string text = "the quick brown fox jumps over the lazy dog, again and again";
  iotest::writeFile(tmp / "t.txt", text);
  // With -0 the text is stored uncompressed, so it can be found in the archive as it is. Changing
  // a byte of compressed data could break the decompression before any checksum was compared.
  ASSERT_TRUE(run("cd " + q(tmp.path()) + " && zip -q -0 stored.zip t.txt"));
  auto bytes = readFile(tmp / "stored.zip");
  auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
  ASSERT_NE(at, bytes.end());
  at[4] ^= 0x20;  // one letter changes case: same size, wrong CRC
  // Opening must succeed here: the damage is in the entry's data and comes to light when that
  // entry is read.
  ZipArchive zip = ZipArchive::fromBytes(bytes, "stored.zip");
  EXPECT_EQ(kindOf([&] { zip.read("t.txt"); }), IoError::Kind::Damaged);
  EXPECT_NE(messageOf([&] { zip.read("t.txt"); }).find("CRC"), std::string::npos)
      << messageOf([&] { zip.read("t.txt"); });
}

TEST_F(ZipImageTest, EntryOverTheLimit) {
  ZipArchive zip = ZipArchive::fromBytes(archiveBytes, "a.IMG");
  // Set after the archive was opened, so the limit has to be applied at the read.
  zip.setMaxEntryBytes(100);
  EXPECT_EQ(kindOf([&] { zip.read("1.JPG"); }), IoError::Kind::TooLarge);
}

TEST_F(ZipImageTest, PngKeepsAlpha) {
  ASSERT_TRUE(run("convert -size 10x6 xc:'rgba(0,128,255,0.5)' PNG32:" + q(tmp / "a.png")));
  // A palette PNG with a transparent colour, as ImageMagick writes small flat images.
  ASSERT_TRUE(run("convert -size 4x4 xc:none -fill 'rgb(255,255,0)' -draw 'point 1,1' " + q(tmp / "p.png")));
  BitmapDataPtr a = decodeImage(readFile(tmp / "a.png"));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->width(), 10);
  EXPECT_EQ(a->height(), 6);
  uint32_t px = a->getPixel32(5, 3);
  // Half of 255 is 127.5, so either rounding passes.
  EXPECT_NEAR(static_cast<int>(px >> 24), 128, 1);  // not premultiplied: colour stays full
  expectNear(rgbAt(*a, 5, 3), {0, 128, 255}, 1);

  BitmapDataPtr p = decodeImage(readFile(tmp / "p.png"));
  EXPECT_EQ(p->getPixel32(0, 0) >> 24, 0u);
  // Opaque yellow, the one point drawn on a transparent ground.
  EXPECT_EQ(p->getPixel32(1, 1), 0xFFFFFF00u);
  EXPECT_EQ(readImageInfo(readFile(tmp / "a.png")).format, ImageFormat::Png);
}

TEST_F(ZipImageTest, NotImagesAndBrokenImages) {
  using K = IoError::Kind;
  auto jpeg = readFile(tmp / "1.JPG");
  // Enough of the file to be recognised as a JPEG, but far short of its picture data. That is the
  // line between the kinds below: NotAnImage for bytes of no known format, Damaged for a known
  // format that can't be decoded.
  std::vector<uint8_t> jpegHead(jpeg.begin(), jpeg.begin() + 40);
  const uint8_t pngSig[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'X', 'X', 'X', 'X'};
  std::string text = "<guide></guide>";
  const std::vector<std::tuple<std::string, std::vector<uint8_t>, K>> cases = {
      {"text", std::vector<uint8_t>(text.begin(), text.end()), K::NotAnImage},
      {"no bytes", {}, K::NotAnImage},
      {"JPEG header only", jpegHead, K::Damaged},
      {"PNG signature then junk", std::vector<uint8_t>(std::begin(pngSig), std::end(pngSig)), K::Damaged},
      // A warning on bad scan parameters, then a fatal error: no pixel of it was decoded.
      {"JPEG with a fatal error after a warning", seed("sos-then-undefined-huffman.jpg"), K::Damaged},
      {"JPEG whose data ends inside the scan", seed("truncated-scan.jpg"), K::Damaged},
      {"PNG whose text chunk claims 1.6 GB", seed("text-chunk-1.6gb.png"), K::Damaged},
  };
  for (const auto& [what, bytes, kind] : cases) {
    SCOPED_TRACE(what);
    EXPECT_EQ(kindOf([&] { decodeImage(bytes, {}, "pic"); }), kind);
    EXPECT_NE(messageOf([&] { decodeImage(bytes, {}, "pic"); }).find("pic"), std::string::npos);
  }
}

// What a picture may carry and still be read whole: bytes between markers (with a warning line), large
// text and unknown chunks (skipped unread).
TEST_F(ZipImageTest, PicturesReadWholeDespiteExtras) {
  std::string logs;
  // The capture points at a local string, so it is ended with nullptr right after the decode.
  log::captureInto(&logs);
  BitmapDataPtr stray = decodeImage(seed("extraneous-bytes.jpg"), {}, "stray.jpg");
  log::captureInto(nullptr);
  EXPECT_EQ(stray->width(), 64);
  EXPECT_EQ(stray->height(), 48);
  EXPECT_NE(logs.find("[warn] io: stray.jpg: decoded with a warning: Corrupt JPEG data: 3 extraneous bytes"),
            std::string::npos)
      << logs;
  // Only the end marker missing: every row is there.
  auto endless = readFile(tmp / "1.JPG");
  // Drops the two bytes of the end marker.
  endless.resize(endless.size() - 2);
  EXPECT_EQ(decodeImage(endless)->width(), decodeImage(readFile(tmp / "1.JPG"))->width());
  ASSERT_TRUE(run("convert -size 10x6 xc:'rgba(0,128,255,0.5)' PNG32:" + q(tmp / "x.png")));
  auto png = readFile(tmp / "x.png");
  // The text chunk holds a keyword, a zero byte and then the text, as the PNG format asks. The
  // unknown chunk is added second and so comes first in the file.
  auto padded =
      withChunk(withChunk(png, "tEXt", "Comment" + std::string(1, '\0') + std::string(3000000, 'a')), "zzZz",
                std::string(100, 'q'));
  BitmapDataPtr a = decodeImage(png), b = decodeImage(padded);
  ASSERT_EQ(b->width(), a->width());
  EXPECT_EQ(b->getPixel32(1, 1), a->getPixel32(1, 1));
}

// Chunks are bounded before libpng takes memory for them, whatever size they claim: what libpng holds
// itself stays small for a text chunk claiming 1.6 GB as for one of 3 MB.
TEST_F(ZipImageTest, LibpngHoldsLittleWhateverItsChunksClaim) {
  ASSERT_TRUE(run("convert -size 10x6 xc:'rgba(0,128,255,0.5)' PNG32:" + q(tmp / "x.png")));
  const auto png = readFile(tmp / "x.png");
  const std::vector<std::tuple<std::string, std::vector<uint8_t>, bool>> cases = {
      {"valid", png, true},
      {"a text chunk claiming 1.6 GB", seed("text-chunk-1.6gb.png"), false},
      {"a text chunk of 3 MB and an unknown one",
       withChunk(withChunk(png, "tEXt", "Comment" + std::string(1, '\0') + std::string(3000000, 'a')), "zzZz",
                 std::string(100, 'q')),
       true},
  };
  for (const auto& [what, bytes, decodes] : cases) {
    SCOPED_TRACE(what);
    bool decoded = false;
    try {
      decoded = decodeImage(bytes) != nullptr;
    } catch (const IoError& e) {
      EXPECT_EQ(e.kind(), IoError::Kind::Damaged);
    }
    EXPECT_EQ(decoded, decodes);
    // The bound is 65,536 bytes, about a 46th of the 3 MB text, so holding that chunk whole would
    // break it. It is checked after failed decodes too, which is why the catch above does not
    // leave the loop.
    EXPECT_LT(lastPngMemory().peakBytes, 64u << 10);
  }
}

TEST_F(ZipImageTest, ImagesOverTheSizeLimit) {
  // One side over the limit is enough. 5000 x 8 is just 40,000 pixels, far fewer than 4096 x 4096,
  // so a check of the area alone would let it through. The second picture is too tall instead, and
  // a PNG, to cover the other side and the other format.
  ASSERT_TRUE(run("convert -size 5000x8 xc:gray " + q(tmp / "wide.jpg")));
  ASSERT_TRUE(run("convert -size 8x4100 xc:gray PNG32:" + q(tmp / "tall.png")));
  auto wide = readFile(tmp / "wide.jpg");
  auto tall = readFile(tmp / "tall.png");
  EXPECT_EQ(kindOf([&] { decodeImage(wide); }), IoError::Kind::TooLarge);
  EXPECT_EQ(kindOf([&] { decodeImage(tall); }), IoError::Kind::TooLarge);
  std::string msg = messageOf([&] { decodeImage(wide, {}, "wide.jpg"); });
  EXPECT_NE(msg.find("5000 x 8"), std::string::npos) << msg;
  EXPECT_NE(msg.find("4096 x 4096"), std::string::npos) << msg;
  // Limits are the caller's to set.
  EXPECT_EQ(decodeImage(wide, {8000, 8000})->width(), 5000);
  auto small = readFile(tmp / "1.JPG");
  // The picture is 128 x 48: its height fits in 64 and its width does not.
  EXPECT_EQ(kindOf([&] { decodeImage(small, {64, 64}); }), IoError::Kind::TooLarge);
}

TEST_F(ZipImageTest, CmykJpeg) {
  ASSERT_TRUE(
      run("convert -size 16x16 xc:'rgb(200,40,40)' -colorspace CMYK -quality 95 " + q(tmp / "cmyk.jpg")));
  BitmapDataPtr c = decodeImage(readFile(tmp / "cmyk.jpg"));
  // The wider tolerance leaves room for the trip from RGB to CMYK and back on top of the JPEG
  // loss. Inks read the wrong way round would still land far outside it.
  expectNear(rgbAt(*c, 8, 8), {200, 40, 40}, 20);
}

}  // namespace
