// Whether a JPEG's data reached its last row, in every coding libjpeg reads (Huffman or arithmetic,
// one scan or several): cuts at many points of files made by cjpeg; files of many scans; the memory a
// decode holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "platform/io/ImageDecoder.h"
#include "platform/log/Log.h"

using namespace platform;
using iotest::q;
using iotest::readFile;
using iotest::run;
using iotest::TempDir;

namespace {

using Bytes = std::vector<uint8_t>;

// Where each scan's header (its SOS marker) begins, and where its coded data begins and ends.
struct Scan {
  size_t sos = 0, data = 0, end = 0;
};

std::vector<Scan> scansOf(const Bytes& b) {
  std::vector<Scan> scans;
  size_t at = 2;  // after SOI
  while (at + 4 <= b.size() && b[at] == 0xFF) {
    const uint8_t marker = b[at + 1];
    if (marker == 0xD9) break;
    const size_t length = size_t{b[at + 2]} << 8 | b[at + 3];
    if (marker != 0xDA) {
      at += 2 + length;
      continue;
    }
    Scan s{at, at + 2 + length, at + 2 + length};
    // Coded data runs to the next marker that is neither a stuffed 0xFF nor a restart marker.
    while (s.end + 1 < b.size() &&
           !(b[s.end] == 0xFF && b[s.end + 1] != 0x00 && (b[s.end + 1] < 0xD0 || b[s.end + 1] > 0xD7)))
      ++s.end;
    scans.push_back(s);
    at = s.end;
  }
  return scans;
}

Bytes cut(const Bytes& b, size_t size) {
  return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(size));
}

// Decodes with the log kept off the output; "read" or "refused: <message>".
std::string outcome(const Bytes& b) {
  std::string logs;
  log::captureInto(&logs, false);
  std::string out;
  try {
    out = decodeImage(b, {}, "pic") ? "read" : "no picture";
  } catch (const IoError& e) {
    out = std::string("refused: ") + e.what();
  }
  log::captureInto(nullptr);
  return out;
}

class JpegData : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!iotest::haveTool("cjpeg") || !iotest::haveTool("convert")) GTEST_SKIP() << "cjpeg or convert missing";
    // Detail down to the last row, so that every row's data carries something.
    ASSERT_TRUE(run("convert -seed 7 -size 128x96 plasma:fractal " + q(tmp / "p.ppm")));
    ASSERT_TRUE(run("convert -seed 7 -size 8x8 plasma:fractal -colorspace Gray " + q(tmp / "g.pgm")));
  }
  Bytes cjpeg(const std::string& options, const std::string& input = "p.ppm") {
    const auto out = tmp / "out.jpg";
    EXPECT_TRUE(run("cjpeg " + options + " -outfile " + q(out) + " " + q(tmp / input))) << options;
    return readFile(out);
  }
  TempDir tmp;
};

TEST_F(JpegData, DataEndingBeforeTheLastRowIsDamagedInEveryCoding) {
  const char* codings[] = {
      "",                            // Huffman, one scan
      "-arithmetic",                 // arithmetic, one scan: its decoder fills a cut with zeros silently
      "-arithmetic -restart 2",      // the same with restart markers
      "-progressive",                // Huffman, ten scans
      "-arithmetic -progressive",    // arithmetic, ten scans
      "-sample 1x1 -optimize -progressive",
  };
  for (const char* coding : codings) {
    SCOPED_TRACE(coding);
    const Bytes whole = cjpeg(coding);
    const std::vector<Scan> scans = scansOf(whole);
    ASSERT_FALSE(scans.empty());
    const Scan& first = scans.front();
    const Scan& last = scans.back();
    ASSERT_EQ(whole.size(), last.end + 2) << "the file ends with its end marker";
    EXPECT_EQ(outcome(whole), "read");
    // Only the end marker missing: every row is there, in one scan or many.
    EXPECT_EQ(outcome(cut(whole, whole.size() - 2)), "read");
    struct Cut {
      std::string what;
      size_t size;
    };
    std::vector<Cut> cuts;
    for (int quarter = 1; quarter <= 3; ++quarter) {
      cuts.push_back({"a quarter " + std::to_string(quarter) + " through the last scan",
                      last.data + (last.end - last.data) * quarter / 4});
    }
    cuts.push_back({"inside the first scan", first.data + (first.end - first.data) / 2});
    for (size_t k = 1; k < scans.size(); ++k) {
      cuts.push_back({"before scan " + std::to_string(k + 1), scans[k].sos});
      cuts.push_back({"inside the header of scan " + std::to_string(k + 1), scans[k].sos + 5});
    }
    if (std::string(coding).find("arithmetic") == std::string::npos) {
      cuts.push_back({"one byte short of the last scan", last.end - 1});
    }
    for (const Cut& c : cuts) {
      const std::string got = outcome(cut(whole, c.size));
      EXPECT_EQ(got.rfind("refused: pic: broken JPEG", 0), 0u) << c.what << " (" << c.size << " of "
                                                               << whole.size() << " bytes): " << got;
    }
  }
}

// A picture in more than 500 scans is refused while its scans are read, however few bytes each has.
TEST_F(JpegData, MoreThanFiveHundredScansAreRefused) {
  const Bytes base = cjpeg("-progressive", "g.pgm");
  const std::vector<Scan> scans = scansOf(base);
  ASSERT_GE(scans.size(), 2u);
  // The first scan (the DC values, one code a block whatever came before) again and again: libjpeg
  // warns of the progression and reads on.
  const Scan& again = scans.front();
  ASSERT_EQ(base.at(again.sos + 7) | base.at(again.sos + 8), 0) << "a DC scan";
  const Bytes repeat(base.begin() + static_cast<std::ptrdiff_t>(again.sos),
                     base.begin() + static_cast<std::ptrdiff_t>(again.end));
  auto withScans = [&](size_t total) {
    Bytes b(base.begin(), base.begin() + static_cast<std::ptrdiff_t>(scans.back().end));
    for (size_t n = scans.size(); n < total; ++n) b.insert(b.end(), repeat.begin(), repeat.end());
    b.push_back(0xFF);
    b.push_back(0xD9);
    return b;
  };
  EXPECT_EQ(scansOf(withScans(600)).size(), 600u);
  EXPECT_EQ(outcome(withScans(500)), "read");
  for (size_t total : {501, 50000}) {
    EXPECT_EQ(outcome(withScans(total)), "refused: pic: broken JPEG: more than 500 scans") << total;
  }
}

// The cost of a decode, known from the header: the pixels, and for a picture in several scans every
// coefficient of it, in whole MCUs.
TEST_F(JpegData, DecodeCostCountsTheCoefficientsOfPicturesInSeveralScans) {
  ASSERT_TRUE(run("convert -seed 7 -size 100x60 plasma:fractal " + q(tmp / "q.ppm")));
  struct Case {
    const char* options;
    uint64_t buffers;
  } cases[] = {
      {"", 0},
      {"-arithmetic", 0},
      // 4:2:0: 14 x 8 luma blocks (13 x 8 rounded to 2 x 2 MCUs) and 7 x 4 of each chroma.
      {"-progressive", (14 * 8 + 2 * 7 * 4) * 128},
      {"-arithmetic -progressive", (14 * 8 + 2 * 7 * 4) * 128},
      {"-sample 1x1 -progressive", 3 * 13 * 8 * 128},
  };
  for (const Case& c : cases) {
    const Bytes b = cjpeg(c.options, "q.ppm");
    EXPECT_EQ(readImageInfo(b).decodeBytes, 100u * 60u * 4u + c.buffers) << c.options;
  }
}

}  // namespace
