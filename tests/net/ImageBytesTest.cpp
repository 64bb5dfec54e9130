/*
 * Feeds byte strings straight to the image decoder, with no network involved. Good PNG and JPEG
 * data must give a bitmap with the right size and pixels; everything else must give no bitmap, a
 * message, and a flag that tells an oversized picture from other refusals. Inputs are either made
 * in memory or read from the fuzzing seed files, so the source tree must be there when the tests
 * run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/net/ImageBytes.h"
#include "tests/net/TestImages.h"

using namespace platform;

namespace {

// Opened as binary so that no byte is translated on the way in. A file that cannot be opened gives
// an empty string and no error.
std::string seed(const std::string& name) {
  std::ifstream in(std::string(MOA_SOURCE_DIR) + "/tests/fuzz/seeds/image/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

DecodeResult decode(const std::string& bytes, int maxWidth = 4096, int maxHeight = 4096) {
  return decodeDownloadedImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), maxWidth,
                               maxHeight);
}

// A whole, valid 1 x 1 GIF.
const std::string kGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff,\x00\x00\x00\x00\x01\x00\x01"
    "\x00\x00\x02\x02\x44\x01\x00;",
    35);

}  // namespace

TEST(ImageBytes, DecodesPngAndJpegWithinTheLimits) {
  std::string png = moa::test::pngBytes(40, 30, 0xFF10C020);
  DecodeResult ok = decode(png);
  ASSERT_TRUE(ok.bitmap) << ok.error;
  EXPECT_EQ(ok.bitmap->width(), 40);
  EXPECT_EQ(ok.bitmap->height(), 30);
  // The last pixel of the 40 x 30 picture, so a decode that stopped early or mixed up its rows
  // would show.
  EXPECT_EQ(ok.bitmap->getPixel32(39, 29), 0xFF10C020u);

  std::string jpeg = seed("red-4x4.jpg");
  ASSERT_FALSE(jpeg.empty());
  DecodeResult j = decode(jpeg);
  ASSERT_TRUE(j.bitmap) << j.error;
  EXPECT_EQ(j.bitmap->width(), 4);
  EXPECT_EQ(j.bitmap->getPixel32(2, 2) >> 24, 0xFFu);
  // JPEG is lossy, so red is only required to be above 0xE0, where the PNG above is compared
  // exactly.
  EXPECT_GT((j.bitmap->getPixel32(2, 2) >> 16) & 0xFF, 0xE0u);
}

TEST(ImageBytes, RefusesOtherFormatsBrokenBytesAndSizesBeyondTheLimits) {
  std::string png = moa::test::pngBytes(40, 30, 0xFF10C020);
  // tooBig is true only where the size is the reason for the refusal. The first row allows 39
  // pixels for a picture 40 wide, one too few. The 50000 x 50000 header is also far over 4096, but
  // its checksum bytes are zero, and it is expected to count as broken and not as too big.
  struct Case {
    const char* what;
    std::string bytes;
    int maxWidth;
    bool tooBig;
  } cases[] = {
      {"PNG wider than the limit", png, 39, true},
      // Headers naming huge images with no data behind them: refused by size, never decoded.
      {"PNG header of 100000 x 100000", seed("huge-header.png"), 4096, true},
      {"PNG header of 50000 x 50000 with no checksum", moa::test::pngHeaderOnly(50000, 50000), 4096, false},
      {"JPEG header of 20000 x 20000", seed("huge-header.jpg"), 4096, true},
      {"valid GIF", kGif, 4096, false},
      {"GIF whose frame is larger than its screen", seed("gif-frame-over-screen.gif"), 4096, false},
      {"SVG text", seed("svg-text.svg"), 4096, false},
      {"no bytes", "", 4096, false},
      {"PNG header then junk", png.substr(0, 40) + std::string(200, 'x'), 4096, false},
      {"JPEG cut short", seed("truncated.jpg").substr(0, 100), 4096, false},
      // Damaged pictures that decoders report as warnings.
      {"JPEG with a fatal error after a warning", seed("sos-then-undefined-huffman.jpg"), 4096, false},
      {"JPEG whose data ends inside the scan", seed("truncated-scan.jpg"), 4096, false},
      {"arithmetic-coded JPEG whose data ends inside the scan", seed("arith-cut-in-scan.jpg"), 4096, false},
      {"progressive JPEG whose data ends before a scan", seed("progressive-cut-at-scan.jpg"), 4096, false},
      {"JPEG of 600 scans", seed("scans-600.jpg"), 4096, false},
      {"PNG whose text chunk claims 1.6 GB", seed("text-chunk-1.6gb.png"), 4096, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DecodeResult r = decode(c.bytes, c.maxWidth);
    EXPECT_FALSE(r.bitmap);
    EXPECT_EQ(r.tooBig, c.tooBig) << r.error;
    EXPECT_FALSE(r.error.empty());
  }
  // This GIF is complete and valid, so the message has to name the format as the reason, not
  // damage.
  EXPECT_NE(decode(kGif).error.find("neither JPEG nor PNG"), std::string::npos) << decode(kGif).error;
}
