// The narration players: sequences, pause and resume, stop, "cancel" and "complete", effects, background.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "ContentTestSupport.h"
#include "content/lib/Narrator.h"
#include "content/lib/SoundLoader.h"
#include "platform/io/AssetFiles.h"
#include "platform/log/Log.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Loop.h"

namespace contenttest {
namespace {

using namespace platform;
using moa::lumora::NarrationPlayer;
using moa::lumora::Narrator;
using moa::lumora::SoundLoader;

// Lengths of the test sounds in milliseconds.
const std::map<std::string, double> kLengths = {
    {"a", 1000}, {"b", 2000}, {"c", 500}, {"bg", 300}, {"fx", 800}};

// Fixture for every player test here. Time moves only through `wait`, which advances the loop of a
// virtual clock, so a 2000 ms sound costs no real time and positions can be checked to 1 ms.
// `wait` is public because the case tables call it through a NarrationTest&, and a test body,
// being a member of a derived class, may not reach a protected member that way.
class NarrationTest : public ::testing::Test {
 public:
  void wait(double ms) { loop.advance(ms); }

 protected:
  void SetUp() override {
    ASSERT_EQ(sound::initialise(sound::Backend::Headless), sound::Backend::Headless);
    // The mixer is reached through static calls and is shared by all tests, so each one starts
    // from a known master volume.
    Mixer::setMasterVolume(1.0);
  }
  void TearDown() override {
    Mixer::stopAll();
    sound::shutdown();
  }
  // Every "cancel" and "complete" of a player, in order: "X" and "C".
  void record(NarrationPlayer& p) {
    // The handlers capture the fixture, so a recorded player has to be gone before the fixture is.
    // Players are locals of the test bodies, which guarantees that.
    p.on(NarrationPlayer::kCancel, [this](Event&) { events += "X"; });
    p.on(NarrationPlayer::kComplete, [this](Event&) { events += "C"; });
  }
  // The lookup is counted before the name is searched for, so an unknown name leaves a count of 1
  // as well and returns null.
  Narrator::Domain domain() {
    return [this](const std::string& name) -> std::shared_ptr<const SoundData> {
      ++lookups[name];
      auto it = kLengths.find(name);
      return it == kLengths.end() ? nullptr : SoundData::tone(it->second, 8000);
    };
  }
  VirtualClock clock;
  // Built from `clock`, which therefore has to stay declared above it: members are initialised in
  // declaration order and destroyed in reverse.
  Loop loop{clock};
  std::string events;
  std::map<std::string, int> lookups;
};

TEST_F(NarrationTest, SequencesSendCancelAndCompleteAsTheRulesSay) {
  struct Case {
    const char* what;
    std::function<void(Narrator&, NarrationTest&)> run;
    const char* events;
  };
  const Case cases[] = {
      {"a sequence plays its names in order and completes once",
       [](Narrator& n, NarrationTest& t) {
         // With a, b and c lasting 1000, 2000 and 500 ms, b begins at 1000, c at 3000 and the end
         // is at 3500. The checks at 900, 1100 and 3100 ms fall inside the three sounds. Only the
         // end of c sends "complete"; the changes from name to name are silent.
         n.SequentSpeak({"a", "b", "c"});
         t.wait(900);
         EXPECT_EQ(n.currentName(), "a");
         t.wait(200);
         EXPECT_EQ(n.currentName(), "b");
         t.wait(2000);
         EXPECT_EQ(n.currentName(), "c");
         t.wait(1000);
       },
       "C"},
      {"Speak during a sequence drops its rest, cancels, and completes after the new narration",
       [](Narrator& n, NarrationTest& t) {
         // The cut at 500 ms sends the "X". The single "C" is the end of c, since b left the queue
         // together with a.
         n.SequentSpeak({"a", "b"});
         t.wait(500);
         n.Speak("c");
         EXPECT_EQ(n.queued(), 0u);
         t.wait(5000);
       },
       "XC"},
      {"Speak after a narration ended by itself still cancels first",
       [](Narrator& n, NarrationTest& t) {
         // c ends at 500 ms and gives "C", but the player still holds it at 600 ms, so the second
         // Speak sends "X" before its own narration starts.
         n.Speak("c");
         t.wait(600);
         n.Speak("c");
         t.wait(600);
       },
       "CXC"},
      {"a narration cut by Stop sends no complete",
       [](Narrator& n, NarrationTest& t) {
         n.Speak("a");
         t.wait(300);
         n.Stop();
         t.wait(3000);
       },
       "X"},
      {"Stop during a sequence forgets its rest: a resumed narration is the last",
       [](Narrator& n, NarrationTest& t) {
         n.SequentSpeak({"a", "b", "c"});
         t.wait(500);
         n.Stop();
         EXPECT_EQ(n.queued(), 0u);
         // Resume plays the 500 ms that were left of a. At 1100 ms b would be sounding if the
         // queue had survived, hence the empty name. Stop already sent the "X", so Resume adds
         // none.
         n.Resume();
         t.wait(1100);
         EXPECT_EQ(n.currentName(), "");
         t.wait(3000);
       },
       "XC"},
      {"Stop with nothing held does nothing",
       [](Narrator& n, NarrationTest& t) {
         n.Stop();
         t.wait(100);
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one fixture, so the record is cleared for each, and a new Narrator ensures
    // that nothing is held or queued from the case before.
    events.clear();
    Narrator n(domain());
    record(n);
    c.run(n, *this);
    EXPECT_EQ(events, c.events);
  }
}

// Pause itself sends nothing; the "cancel" comes when Resume replaces the held channel by one that
// starts at the remembered position. Of 2000 ms, 700 were heard, so "complete" falls 1300 ms after
// Resume, between the checks at 1250 and 1350 ms.
TEST_F(NarrationTest, PauseRemembersThePositionAndResumeGoesOnFromIt) {
  Narrator n(domain());
  record(n);
  EXPECT_EQ(n.Pause(), 0);  // nothing spoken yet
  n.Speak("b");
  wait(700);
  EXPECT_NEAR(n.Pause(), 700, 1);
  wait(5000);
  EXPECT_EQ(events, "");  // paused: no complete
  n.Resume();
  EXPECT_EQ(events, "X");
  ASSERT_TRUE(n.narrationChannel());
  EXPECT_NEAR(n.narrationChannel()->startPosition(), 700, 1);
  EXPECT_DOUBLE_EQ(n.narrationChannel()->volume(), 1);
  wait(1250);
  EXPECT_EQ(events, "X");  // 1300 ms remained
  wait(100);
  EXPECT_EQ(events, "XC");
  // After it ended by itself, Resume does nothing.
  n.Resume();
  wait(3000);
  EXPECT_EQ(events, "XC");
}

// A position remembered by Pause serves one Resume. The second Resume comes 200 ms after the first
// with no Pause between them, so it starts at 0, neither at 500 nor at the 700 ms reached by then.
TEST_F(NarrationTest, ASecondResumeStartsTheResumedNarrationAgainFromItsBeginning) {
  Narrator n(domain());
  n.Speak("b");
  wait(500);
  n.Pause();
  n.Resume();
  EXPECT_NEAR(n.narrationChannel()->startPosition(), 500, 1);
  wait(200);
  n.Resume();
  EXPECT_DOUBLE_EQ(n.narrationChannel()->startPosition(), 0);
}

TEST_F(NarrationTest, APausedSequenceFinishesTheNameAndGoesOnWithTheRest) {
  Narrator n(domain());
  record(n);
  n.SequentSpeak({"a", "b", "c"}, 0.5);
  wait(1000 + 800);  // 800 ms into b
  EXPECT_EQ(n.currentName(), "b");
  EXPECT_NEAR(n.Pause(), 800, 1);
  // Unlike Stop, Pause leaves the queue alone: c is still waiting. After Resume the remaining 1200
  // ms of b run out, so the check at 1250 ms finds c 50 ms in.
  EXPECT_EQ(n.queued(), 1u);
  wait(4000);
  n.Resume();
  wait(1250);  // the rest of b
  EXPECT_EQ(n.currentName(), "c");
  EXPECT_DOUBLE_EQ(n.narrationChannel()->volume(), 0.5);  // the sequence volume again
  wait(600);
  EXPECT_EQ(events, "XC");
}

TEST_F(NarrationTest, StopThenResumeDiffersBetweenThePlayers) {
  // Narrator speaks the cut narration again from the remembered position.
  Narrator n(domain());
  record(n);
  n.Speak("b");
  wait(400);
  n.Pause();
  // Stop after Pause keeps the 400 ms that Pause remembered and sends the "X" that Resume would
  // otherwise send. The remaining 1600 ms then end within the wait of 1700.
  n.Stop();
  EXPECT_EQ(events, "X");
  n.Resume();
  ASSERT_TRUE(n.narrationChannel());
  EXPECT_NEAR(n.narrationChannel()->startPosition(), 400, 1);
  wait(1700);
  EXPECT_EQ(events, "XC");
  // Forget cuts the same way but leaves nothing for Resume.
  n.Speak("b");
  wait(400);
  n.Pause();
  n.Forget();
  n.Resume();
  EXPECT_EQ(n.narrationChannel(), nullptr);
  EXPECT_EQ(n.currentName(), "");
  wait(1700);
  // The third letter comes from Speak, which cancels the narration that had ended but was still
  // held; the fourth comes from Forget.
  EXPECT_EQ(events, "XCXX");
}

// One lookup has to serve two Speaks and an Effect of the same name. Each "X" belongs to an a that
// the following Speak cut, the unknown name included: it cancels what was playing although it has
// nothing to play itself.
TEST_F(NarrationTest, NarratorMakesEachSoundOnceAndSkipsUnknownNames) {
  std::string logged;
  log::captureInto(&logged);
  log::Level was = log::level();
  log::setLevel(log::Level::Debug);
  Narrator n(domain());
  record(n);
  n.Speak("a");
  n.Speak("a");
  n.Effect("a");
  n.Speak("nothing");
  wait(2000);
  // The capture points at a local string and the level is shared, so both are put back before the
  // test ends.
  log::captureInto(nullptr);
  log::setLevel(was);
  EXPECT_EQ(lookups["a"], 1);
  EXPECT_EQ(lookups["nothing"], 1);
  EXPECT_EQ(events, "XX");  // the unknown name plays nothing and completes nothing
  EXPECT_NE(logged.find("nothing"), std::string::npos);
}

TEST_F(NarrationTest, EffectsAndTheBackgroundRunBesideTheNarration) {
  Narrator n(domain());
  record(n);
  n.StopEffect();           // no effects: nothing
  n.BackgroundVolume(0.3);  // no background: nothing
  EXPECT_FALSE(n.IsPlayingBackground());
  n.PlayBackground("bg", 0.4);
  ASSERT_TRUE(n.IsPlayingBackground());
  EXPECT_EQ(n.backgroundChannel()->loops(), NarrationPlayer::kBackgroundRepeats);
  EXPECT_DOUBLE_EQ(n.backgroundChannel()->volume(), 0.4);
  n.BackgroundVolume(0.7);
  EXPECT_DOUBLE_EQ(n.backgroundChannel()->volume(), 0.7);
  n.Effect("fx");
  n.Speak("a");
  wait(100);
  // StopAll ends the narration and the background but spares effects. fx lasts 800 ms and has 700
  // left here, so it is the one sound still counted, and it is over before the next Effect.
  n.StopAll();
  EXPECT_FALSE(n.IsPlayingBackground());
  EXPECT_EQ(Mixer::playingCount(), 1);  // the effect plays on
  wait(1000);
  EXPECT_EQ(events, "X");  // effects and the background never complete
  n.Effect("fx");
  n.StopEffect();
  EXPECT_EQ(Mixer::playingCount(), 0);
}

// SoundLoader reads packaged files on a later turn.
class SoundLoaderTest : public NarrationTest {
 protected:
  void SetUp() override {
    NarrationTest::SetUp();
    // The process id in the name keeps test processes that run side by side out of each other's
    // directory.
    root = std::filesystem::temp_directory_path() / ("moa_soundloader_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "mod");
    for (const auto& [name, ms] : kLengths) writeWav(root / "mod" / (name + ".MP3"), ms);
    // The temporary stream closes at the end of the statement, so the text is on disk before any
    // test reads it.
    std::ofstream(root / "mod" / "broken.MP3") << "not a sound";
    AssetFiles::setCurrent(std::make_shared<AssetFiles>(root));
  }
  void TearDown() override {
    // The shared AssetFiles is taken away before the directory it reads from is deleted.
    AssetFiles::setCurrent(nullptr);
    std::filesystem::remove_all(root);
    NarrationTest::TearDown();
  }
  std::filesystem::path root;
};

TEST_F(SoundLoaderTest, ANarrationStartsWhenItsFileArrivesAndCompletes) {
  SoundLoader s("mod");
  record(s);
  EXPECT_EQ(s.Speak("a.MP3"), nullptr);  // not yet read
  EXPECT_EQ(s.Pause(), 0);               // not started: nothing to remember
  // No channel was held when this request replaced the first, so no "cancel" is sent and the
  // record ends up as a lone "C".
  s.Resume();                            // requested again, from its start
  wait(50);
  ASSERT_TRUE(s.narrationChannel());
  EXPECT_DOUBLE_EQ(s.narrationChannel()->startPosition(), 0);
  wait(1100);
  EXPECT_EQ(events, "C");
  // Every play reads its file again: a file replaced on disk is heard at once.
  writeWav(root / "mod" / "a.MP3", 200);
  s.Speak("a.MP3");
  wait(50);
  EXPECT_NEAR(s.narrationChannel()->length(), 200, 1);
}

TEST_F(SoundLoaderTest, OnlyTheLatestRequestStarts) {
  SoundLoader s("mod");
  record(s);
  s.Speak("a.MP3");
  s.Speak("c.MP3");  // replaces a before it arrived
  // The request for a was replaced while it was only a request, so neither its sound nor a
  // "cancel" comes of it. The first "X" is due when b is requested while c is held.
  wait(50);
  EXPECT_EQ(s.currentName(), "c.MP3");
  EXPECT_NEAR(s.narrationChannel()->length(), 500, 1);
  s.Speak("b.MP3");
  EXPECT_EQ(events, "X");  // the held channel is cancelled at the request
  s.Stop();                // before b arrived: it never starts
  wait(3000);
  EXPECT_EQ(Mixer::playingCount(), 0);
  EXPECT_EQ(events, "X");
  s.Resume();  // Stop forgot the name
  wait(100);
  EXPECT_EQ(Mixer::playingCount(), 0);

  s.PlayBackground("bg.MP3", 0.6);
  EXPECT_FALSE(s.IsPlayingBackground());
  s.BackgroundVolume(0.2);  // before it started: no effect
  s.StopBackground();
  wait(50);
  EXPECT_FALSE(s.IsPlayingBackground());  // arrived after StopBackground
  s.PlayBackground("bg.MP3", 0.6);
  wait(50);
  ASSERT_TRUE(s.IsPlayingBackground());
  EXPECT_DOUBLE_EQ(s.backgroundChannel()->volume(), 0.6);
}

TEST_F(SoundLoaderTest, ASequencesNextNameCountsAsNotStartedUntilItsFileArrives) {
  SoundLoader s("mod");
  record(s);
  s.SequentSpeak({"c.MP3", "b.MP3"});
  wait(50);
  ASSERT_TRUE(s.narrationChannel());
  // Paused as c ends: b is requested then, and its file comes on a later turn.
  double paused = -1;
  // When this handler runs the player has already moved on to b, as its name shows. b has no
  // channel yet, so Pause answers 0 and withdraws the request; the end of c sends no "complete"
  // because the sequence had not finished.
  s.narrationChannel()->on(events::kSoundComplete, [&](Event&) {
    EXPECT_EQ(s.currentName(), "b.MP3");
    paused = s.Pause();
  });
  wait(600);
  EXPECT_EQ(paused, 0);
  wait(100);
  EXPECT_EQ(Mixer::playingCount(), 0) << "a paused request never starts";
  s.Resume();  // b again, from its start
  wait(50);
  ASSERT_TRUE(s.narrationChannel());
  EXPECT_NEAR(s.narrationChannel()->length(), 2000, 1);
  EXPECT_DOUBLE_EQ(s.narrationChannel()->startPosition(), 0);
  wait(2100);
  EXPECT_EQ(events, "XC");
}

TEST_F(SoundLoaderTest, AFileThatCannotBeReadPlaysNothingAndCompletesNothing) {
  std::string logged;
  log::captureInto(&logged);
  SoundLoader s("mod");
  record(s);
  for (const char* name : {"missing.MP3", "broken.MP3", "../outside.MP3"}) {
    SCOPED_TRACE(name);
    s.Speak(name);
    wait(100);
    EXPECT_EQ(Mixer::playingCount(), 0);
  }
  log::captureInto(nullptr);
  EXPECT_EQ(events, "");
  EXPECT_NE(logged.find("missing.MP3"), std::string::npos);
  EXPECT_NE(logged.find("broken.MP3"), std::string::npos);
}

TEST_F(SoundLoaderTest, ClosingItsScopeDropsPendingReadsAndStopsItsChannels) {
  Scope scope;
  SoundLoader s("mod", &scope);
  s.PlayBackground("bg.MP3");
  s.Speak("a.MP3");
  wait(50);
  EXPECT_EQ(Mixer::playingCount(), 2);
  s.Speak("b.MP3");
  // At this point the background is still repeating and the read of b is pending, so closing the
  // scope has to deal with both kinds of work. A read that survived would start b within the
  // following 100 ms.
  scope.close();
  wait(100);
  EXPECT_EQ(Mixer::playingCount(), 0);
}

}  // namespace
}  // namespace contenttest
