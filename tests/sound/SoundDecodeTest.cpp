// Real decoding of WAV and MP3 made by sox and lame, and loads that complete or fail on a later turn.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "SoundFixtures.h"
#include "platform/log/Log.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Loop.h"

using namespace platform;
using namespace soundtest;

namespace {

// Decodes small WAV and MP3 files, first by direct calls to SoundData, then through Sound, whose
// loads decode on another thread and report by an event on a later loop turn. The files are made
// once for the suite and shared through static members; when they could not be made, every test
// skips. Two kinds of time are in use: waiting for a decode takes real time in turnUntil, while
// playback moves only with the virtual clock.
class SoundDecode : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Returning early leaves made_ false, which is what SetUp checks to skip.
    if (!haveTool("sox") || !haveTool("lame")) return;
    dir_ = new TempDir();
    wav_ = dir_->path() / "tone.wav";
    mp3_ = dir_->path() / "tone.mp3";
    stereoWav_ = dir_->path() / "stereo.wav";
    taggedMp3_ = dir_->path() / "tagged.mp3";
    // The order matters: both MP3 files are encoded from the first WAV. The chain stops at the
    // first failure, so made_ is true only when all four files were made.
    made_ = makeWav(wav_, 2.0, 22050) && makeMp3(wav_, mp3_) && makeWav(stereoWav_, 0.5, 44100, 2) &&
            run("lame --quiet -b 96 --add-id3v2 --tt title '" + wav_.string() + "' '" + taggedMp3_.string() + "'");
  }
  static void TearDownTestSuite() {
    // Also reached when the tools are missing; deleting a null pointer does nothing.
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    if (!made_) GTEST_SKIP() << "sox and lame are needed to make the test media";
    sound::initialise(sound::Backend::Headless);
  }
  void TearDown() override { sound::shutdown(); }

  // Runs turns until `done` holds or five seconds pass (the decode runs on its own thread).
  bool turnUntil(const std::function<bool()>& done) {
    // The limit uses the steady clock because the virtual one would stand still here and never
    // reach it.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      loop.runTurn();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  static inline TempDir* dir_ = nullptr;
  static inline std::filesystem::path wav_, mp3_, stereoWav_, taggedMp3_;
  static inline bool made_ = false;
  VirtualClock clock;
  Loop loop{clock};
};

TEST_F(SoundDecode, DurationsRatesAndChannels) {
  struct Case {
    std::filesystem::path path;
    double ms;
    int rate;
    int channels;
  };
  for (const Case& c : {Case{wav_, 2000, 22050, 1}, Case{mp3_, 2000, 22050, 1}, Case{taggedMp3_, 2000, 22050, 1},
                        Case{stereoWav_, 500, 44100, 2}}) {
    SCOPED_TRACE(c.path.string());
    std::string error;
    auto data = SoundData::decodeFile(c.path.string(), &error);
    ASSERT_TRUE(data) << error;
    // The tolerance is for MP3, which stores whole frames of samples, so its decoded length need
    // not match the source exactly.
    EXPECT_NEAR(data->durationMs(), c.ms, 20);
    EXPECT_EQ(data->sampleRate(), c.rate);
    EXPECT_EQ(data->channels(), c.channels);
    // A frame holds one sample for each channel: half a second of stereo at 44100 Hz is 22050
    // frames and 44100 samples.
    EXPECT_EQ(data->samples().size(), static_cast<size_t>(data->frames() * c.channels));
    // A tone at half scale: not silence, not clipped everywhere.
    int peak = 0;
    // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
    for (int16_t s : data->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 8000);
    EXPECT_LT(peak, 32000);
  }
}

TEST_F(SoundDecode, FromMemoryEqualsFromFile) {
  for (const auto& path : {wav_, mp3_, taggedMp3_}) {
    SCOPED_TRACE(path.string());
    auto fromFile = SoundData::decodeFile(path.string());
    auto bytes = readBytes(path);
    std::string error;
    auto fromMemory = SoundData::decodeBytes(bytes.data(), bytes.size(), "memory", &error);
    ASSERT_TRUE(fromFile);
    ASSERT_TRUE(fromMemory) << error;
    EXPECT_EQ(fromMemory->sampleRate(), fromFile->sampleRate());
    EXPECT_EQ(fromMemory->channels(), fromFile->channels());
    // Compares every sample, so the two ways in must give the same audio and not merely the same
    // length.
    EXPECT_EQ(fromMemory->samples(), fromFile->samples());
  }
}

TEST_F(SoundDecode, BadInputFailsWithAReason) {
  std::string error;
  EXPECT_FALSE(SoundData::decodeFile((dir_->path() / "missing.mp3").string(), &error));
  EXPECT_NE(error.find("missing.mp3"), std::string::npos) << error;
  std::vector<uint8_t> junk(4096, 0x5a);
  // Cleared before each further call, so a text left from the last failure cannot satisfy the next
  // check.
  error.clear();
  EXPECT_FALSE(SoundData::decodeBytes(junk.data(), junk.size(), "junk", &error));
  EXPECT_NE(error.find("junk"), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(SoundData::decodeBytes(nullptr, 0, "empty", &error));
  EXPECT_FALSE(error.empty());
  // A WAV cut short still decodes what it holds.
  auto bytes = readBytes(wav_);
  // The header still announces two seconds while only about one second of samples is left, so the
  // duration must come from what was really read.
  bytes.resize(bytes.size() / 2);
  auto half = SoundData::decodeBytes(bytes.data(), bytes.size(), "half");
  ASSERT_TRUE(half);
  EXPECT_NEAR(half->durationMs(), 1000, 20);
}

// Only WAV and MP3 reach the decoder, known by their first bytes; other formats libsndfile reads are
// refused, also behind an ID3 tag or under a sound's file name.
TEST_F(SoundDecode, OtherFormatsAreRefusedByTheirFirstBytes) {
  const auto dir = dir_->path();
  ASSERT_TRUE(run("sox -q '" + wav_.string() + "' '" + (dir / "tone.ogg").string() + "'"));
  ASSERT_TRUE(run("sox -q '" + wav_.string() + "' '" + (dir / "tone.flac").string() + "'"));
  ASSERT_TRUE(run("sox -q '" + wav_.string() + "' '" + (dir / "tone.aiff").string() + "'"));
  ASSERT_TRUE(run("sox -q '" + wav_.string() + "' -t au '" + (dir / "tone.au").string() + "'"));
  auto tag = readBytes(taggedMp3_);
  auto flac = readBytes(dir / "tone.flac");
  // The tagged MP3's ID3 tag in front of FLAC audio.
  size_t tagSize = 10 + ((size_t{tag[6]} << 21) | (size_t{tag[7]} << 14) | (size_t{tag[8]} << 7) | tag[9]);
  std::vector<uint8_t> taggedFlac(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(tagSize));
  taggedFlac.insert(taggedFlac.end(), flac.begin(), flac.end());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"Ogg Vorbis", readBytes(dir / "tone.ogg")},
      {"FLAC", flac},
      {"AIFF", readBytes(dir / "tone.aiff")},
      {"Sun AU", readBytes(dir / "tone.au")},
      {"FLAC behind an ID3 tag", taggedFlac},
      {"an ID3 tag alone",
       std::vector<uint8_t>(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(tagSize))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Makes sure the input is not refused merely for being almost empty.
    ASSERT_GT(c.bytes.size(), 100u);
    std::string error;
    EXPECT_FALSE(SoundData::decodeBytes(c.bytes.data(), c.bytes.size(), "s_int.mp3", &error));
    EXPECT_NE(error.find("s_int.mp3: not a WAV or MP3 sound"), std::string::npos) << error;
  }
  std::string error;
  // The same refusal must hold on the way in by file, not only by bytes.
  EXPECT_FALSE(SoundData::decodeFile((dir / "tone.ogg").string(), &error));
  EXPECT_NE(error.find("not a WAV or MP3 sound"), std::string::npos) << error;
}

// A sound longer than the caller's limit is refused with a log line, whether its header tells its length
// (WAV) or the decoder finds it out (MP3).
TEST_F(SoundDecode, LengthIsBoundedWithALogLine) {
  for (const auto& path : {wav_, mp3_}) {
    SCOPED_TRACE(path.string());
    auto bytes = readBytes(path);
    std::string error, logged;
    log::captureInto(&logged);
    // The last argument is the limit in milliseconds: the two-second sound is refused at 500 and
    // accepted at 2500 below, so the limit alone decides.
    EXPECT_FALSE(SoundData::decodeBytes(bytes.data(), bytes.size(), "s_long", &error, 500));
    log::captureInto(nullptr);
    EXPECT_NE(error.find("s_long: longer than 500 ms"), std::string::npos) << error;
    EXPECT_NE(logged.find("s_long: longer than 500 ms; refused"), std::string::npos) << logged;
    EXPECT_TRUE(SoundData::decodeBytes(bytes.data(), bytes.size(), "s_long", &error, 2500)) << error;
  }
}

TEST_F(SoundDecode, FileLoadCompletesOnALaterTurnAndPlays) {
  auto sound = std::make_shared<Sound>();
  int complete = 0, failed = 0;
  sound->on(events::kComplete, [&](Event&) { ++complete; });
  sound->on(events::kIoError, [&](Event&) { ++failed; });
  sound->load(mp3_.string());
  EXPECT_TRUE(sound->loading());
  EXPECT_EQ(complete, 0);  // never inside the call
  EXPECT_EQ(sound->play(), nullptr);  // not loaded yet
  // Waits for either event, so a failed load ends the wait at once and shows in the counts instead
  // of running into the time limit.
  ASSERT_TRUE(turnUntil([&] { return complete + failed > 0; }));
  EXPECT_EQ(complete, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_FALSE(sound->loading());
  EXPECT_EQ(sound->url(), mp3_.string());
  EXPECT_NEAR(sound->length(), 2000, 20);
  auto ch = sound->play(1000);
  ASSERT_TRUE(ch);
  int ended = 0;
  ch->on(events::kSoundComplete, [&](Event&) { ++ended; });
  // Uses the decoded length and not 2000, as the two may differ by some milliseconds. With a
  // length of 2010 this advances 1009, and the next millisecond reaches the end.
  loop.advance(sound->length() - 1000 - 1);
  EXPECT_EQ(ended, 0);
  loop.advance(1);
  EXPECT_EQ(ended, 1);
}

TEST_F(SoundDecode, MissingFileFailsWithIoErrorOnALaterTurn) {
  Sound sound;  // need not be held by a shared pointer
  std::string text;
  int complete = 0, failed = 0;
  sound.on(events::kComplete, [&](Event&) { ++complete; });
  sound.on(events::kIoError, [&](Event& e) {
    ++failed;
    // Handlers receive the base Event, so the error text is reachable only through a cast; with
    // another event type the text stays empty and the check below fails.
    if (auto* err = dynamic_cast<SoundErrorEvent*>(&e)) text = err->text();
  });
  const std::string missing = (dir_->path() / "no such file.mp3").string();
  sound.load(missing);
  EXPECT_EQ(failed, 0);
  ASSERT_TRUE(turnUntil([&] { return complete + failed > 0; }));
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(complete, 0);
  EXPECT_NE(text.find("no such file.mp3"), std::string::npos) << text;
  EXPECT_FALSE(sound.ready());
}

TEST_F(SoundDecode, BytesLoadAndGarbageBytes) {
  auto good = std::make_shared<Sound>();
  auto bad = std::make_shared<Sound>();
  int goodDone = 0, badFailed = 0;
  good->on(events::kComplete, [&](Event&) { ++goodDone; });
  bad->on(events::kIoError, [&](Event&) { ++badFailed; });
  // The name given with the bytes becomes the sound's url.
  good->loadBytes(readBytes(wav_), "tone.wav");
  // The name ends in .mp3 but the content is no MP3, so the load must fail with an I/O error.
  bad->loadBytes(std::vector<uint8_t>(1000, 7), "garbage.mp3");
  // Both loads are under way together; the sum accepts either order of arrival.
  ASSERT_TRUE(turnUntil([&] { return goodDone + badFailed == 2; }));
  EXPECT_NEAR(good->length(), 2000, 20);
  EXPECT_EQ(good->url(), "tone.wav");
}

TEST_F(SoundDecode, NewerLoadOrCloseSupersedesAPendingOne) {
  auto sound = std::make_shared<Sound>();
  std::vector<std::string> seen;
  sound->on(events::kComplete, [&](Event&) { seen.push_back("complete"); });
  sound->on(events::kIoError, [&](Event&) { seen.push_back("ioError"); });
  // On its own this load would end in ioError. The second call replaces it before any turn has
  // run, so its failure must never be reported.
  sound->load((dir_->path() / "missing.wav").string());
  sound->load(wav_.string());
  ASSERT_TRUE(turnUntil([&] { return !seen.empty(); }));
  // Whatever else was still in flight has arrived by now.
  for (int i = 0; i < 20; ++i) {
    loop.runTurn();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(seen, std::vector<std::string>{"complete"});

  auto closed = std::make_shared<Sound>();
  int events = 0;
  closed->on(events::kComplete, [&](Event&) { ++events; });
  closed->load(wav_.string());
  // Closed before a turn could deliver anything, so the load must end without an event, however
  // far the decode has come.
  closed->close();
  auto probe = std::make_shared<Sound>();
  bool probeDone = false;
  probe->on(events::kComplete, [&](Event&) { probeDone = true; });
  probe->load(wav_.string());  // decoded after the closed one: its arrival means the other arrived too
  ASSERT_TRUE(turnUntil([&] { return probeDone; }));
  // One more turn, in case an event of the closed sound was queued behind the probe's.
  loop.runTurn();
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(closed->loading());
}

TEST_F(SoundDecode, SoundOrLoopGoneBeforeTheDecodeEnds) {
  {
    auto sound = std::make_shared<Sound>();
    sound->load(mp3_.string());
  }  // the sound is gone; its result must find nothing
  {
    VirtualClock inner;
    // Held by a pointer so that the loop can be destroyed while its clock and the loading sound
    // still exist.
    auto nested = std::make_unique<Loop>(inner);
    auto sound = std::make_shared<Sound>();
    sound->load(mp3_.string());
    nested.reset();  // the loop is gone; the result must not be posted to it
  }
  // Loaded after the two abandoned ones: its completion on the fixture's loop shows that their
  // results did not stop later loads from working.
  auto probe = std::make_shared<Sound>();
  bool done = false;
  probe->on(events::kComplete, [&](Event&) { done = true; });
  probe->load(wav_.string());
  ASSERT_TRUE(turnUntil([&] { return done; }));
}

}  // namespace
