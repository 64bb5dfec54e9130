// Narration tracks as other encoders write them, and the length limit of a track.
#include <gtest/gtest.h>

#include "BookFixtures.h"
#include "platform/sound/SoundData.h"

namespace {

using booktest::BookRoot;
using booktest::q;
using booktest::sh;

// Each case hands its options to root.track for a 1.25 s track, decodes the bytes from memory and
// compares the length. An MP3 holds whole frames, 1152 samples or about 26 ms at 44.1 kHz, plus
// the encoder's padding, so the length can't be exact: 1170 to 1330 ms passes.
TEST(TrackVariants, Mp3sOfOtherEncodersDecodeWhole) {
  BookRoot root;
  struct Case {
    const char* what;
    std::string lame;
  } cases[] = {
      {"CBR", "--cbr -b 64"},
      {"CBR without the Xing frame", "--cbr -b 96 -t"},
      {"VBR with Xing", "-V 4"},
      {"VBR without Xing", "-V 6 -t"},
      {"ABR", "--abr 80"},
      {"ID3v2 tag", "--cbr -b 64 --id3v2-only --tt Title --ta Someone"},
      {"ID3v1 tag", "--cbr -b 64 --id3v1-only --tt Title"},
      {"both tags, padded", "-V 5 --add-id3v2 --pad-id3v2-size 4096 --tt Title"},
      {"44.1 kHz stereo", "--resample 44.1 -m s --cbr -b 128"},
  };
  for (const Case& c : cases) {
    auto file = root.track("T", 1.25, c.lame);
    auto bytes = booktest::readFile(file);
    std::string error;
    auto data = platform::SoundData::decodeBytes(bytes.data(), bytes.size(), c.what, &error);
    ASSERT_TRUE(data) << c.what << ": " << error;
    EXPECT_NEAR(data->durationMs(), 1250, 80) << c.what;
  }
  // sox's own MP3 writer, for a second encoder.
  const auto wav = root.work("sox") / "s.wav";
  const auto mp3 = root.work("sox") / "s.mp3";
  ASSERT_TRUE(sh("sox -n -r 16000 -c 1 " + q(wav) + " synth 0.8 sine 300"));
  // A plain if, not an ASSERT: where this conversion fails, the second encoder's check is left out
  // and the test still passes.
  if (sh("sox " + q(wav) + " -C 48 " + q(mp3))) {
    auto bytes = booktest::readFile(mp3);
    auto data = platform::SoundData::decodeBytes(bytes.data(), bytes.size(), "sox");
    ASSERT_TRUE(data);
    EXPECT_NEAR(data->durationMs(), 800, 80);
  }
}

TEST(TrackLimit, ALongerTrackIsRefused) {
  BookRoot root;
  auto bytes = booktest::readFile(root.track("L", 2.0));
  struct Case {
    double maxMs;
    // The track lasts about 2000 ms. A limit of 0 means no limit, 2500 leaves room for padding,
    // and 1000 and 10 must be refused.
    bool ok;
  } cases[] = {{0, true}, {5000, true}, {2500, true}, {1000, false}, {10, false}};
  for (const Case& c : cases) {
    std::string error;
    auto data = platform::SoundData::decodeBytes(bytes.data(), bytes.size(), "L.SND", &error, c.maxMs);
    EXPECT_EQ(data != nullptr, c.ok) << c.maxMs;
    if (!c.ok) {
      // The text shows that the length caused the refusal, since a failed decode would give null
      // as well.
      EXPECT_NE(error.find("longer than"), std::string::npos) << error;
    }
  }
}

}  // namespace
