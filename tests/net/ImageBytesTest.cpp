#include <gtest/gtest.h>

#include "platform/net/ImageBytes.h"
#include "tests/net/TestImages.h"

using namespace platform;

TEST(ImageBytes, ReadsSizeFromHeadersOfEachFormat) {
  std::string png = moa::test::pngBytes(37, 21, 0xFF336699);
  auto h = readImageHeader(reinterpret_cast<const uint8_t*>(png.data()), png.size());
  ASSERT_TRUE(h);
  EXPECT_EQ(h->format, "png");
  EXPECT_EQ(h->width, 37);
  EXPECT_EQ(h->height, 21);

  // A JPEG whose frame header follows an APP0 segment.
  const uint8_t jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x01,
                          0x2C, 0x02, 0x58, 0x03, 0,    0,    0,    0,    0,    0,    0,    0,    0};
  h = readImageHeader(jpeg, sizeof jpeg);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->format, "jpeg");
  EXPECT_EQ(h->width, 600);
  EXPECT_EQ(h->height, 300);

  const uint8_t gif[] = {'G', 'I', 'F', '8', '9', 'a', 0x10, 0x00, 0x08, 0x00, 0, 0, 0};
  h = readImageHeader(gif, sizeof gif);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->width, 16);
  EXPECT_EQ(h->height, 8);

  const std::string junk[] = {"", "hello world, no image here", png.substr(0, 20),
                              std::string("\xFF\xD8\xFF\xDA", 4)};
  for (const auto& j : junk) {
    EXPECT_FALSE(readImageHeader(reinterpret_cast<const uint8_t*>(j.data()), j.size())) << j.size();
  }
}

TEST(ImageBytes, DecodesWithinLimitsAndRefusesBeforeDecodingBeyondThem) {
  std::string png = moa::test::pngBytes(40, 30, 0xFF10C020);
  auto* d = reinterpret_cast<const uint8_t*>(png.data());
  DecodeResult ok = decodeDownloadedImage(d, png.size(), 4096, 4096);
  ASSERT_TRUE(ok.bitmap) << ok.error;
  EXPECT_EQ(ok.bitmap->width(), 40);
  EXPECT_EQ(ok.bitmap->height(), 30);
  EXPECT_EQ(ok.bitmap->getPixel32(39, 29), 0xFF10C020u);

  DecodeResult big = decodeDownloadedImage(d, png.size(), 39, 4096);
  EXPECT_FALSE(big.bitmap);
  EXPECT_TRUE(big.tooBig);

  // A header naming a huge image with no data behind it: refused by size, never decoded.
  std::string huge = moa::test::pngHeaderOnly(50000, 50000);
  DecodeResult r =
      decodeDownloadedImage(reinterpret_cast<const uint8_t*>(huge.data()), huge.size(), 4096, 4096);
  EXPECT_TRUE(r.tooBig);

  // A valid header with broken data after it.
  std::string broken = png.substr(0, 40) + std::string(200, 'x');
  r = decodeDownloadedImage(reinterpret_cast<const uint8_t*>(broken.data()), broken.size(), 4096, 4096);
  EXPECT_FALSE(r.bitmap);
  EXPECT_FALSE(r.tooBig);
  EXPECT_FALSE(r.error.empty());
}
