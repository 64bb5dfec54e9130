/*
 * Checks the option screens: which home each way out leads to, what is written to the global
 * edition and sound settings, and where the two marks stand. Box taps change only the values held
 * by Obody; confirming copies them to cGlobal, while cancel and the back key drop them. Whether
 * the confirmed edition differs from the one before decides between an instant, silent return and
 * a cross-fade to the other home.
 */
#include "OPTION/Obody.h"
#include "ScreenFixture.h"

using namespace moa;
using namespace moa::test;

namespace {

class OptionsTest : public ScreenTest {
 protected:
  // Pairs the coordinates so that a mark's place is compared in one check.
  static std::pair<double, double> at(const cImageA& mark) { return {mark.get()->x(), mark.get()->y()}; }
};

}  // namespace

TEST_F(OptionsTest, ConfirmAndCancelWithTheSameAndTheOtherEdition) {
  // From entry 1 and effect 1, btnD picks edition 2 and btnF effect 2. Then btnB writes 2 and 2
  // and fades to uiHomeB, while btnA or the back key leaves 1 and 1 and returns to uiHomeA. With
  // btnD followed by btnC the edition is 1 again, so confirming counts as no change.
  struct Case {
    const char* screen;
    unsigned entry, effect;         // the global state before
    std::vector<const char*> taps;  // the last one leaves; "back" is the device key
    const char* home;
    bool silent;  // {update: false} and instant, else no data and the cross-fade
    unsigned entryAfter, effectAfter;
  } cases[] = {
      {"uiOptionA", 1, 1, {"btnB"}, "uiHomeA", true, 1, 1},
      {"uiOptionA", 1, 1, {"btnF", "btnB"}, "uiHomeA", true, 1, 2},
      {"uiOptionA", 1, 1, {"btnD", "btnC", "btnB"}, "uiHomeA", true, 1, 1},
      {"uiOptionA", 1, 1, {"btnD", "btnF", "btnB"}, "uiHomeB", false, 2, 2},
      {"uiOptionA", 1, 1, {"btnD", "btnF", "btnA"}, "uiHomeA", true, 1, 1},
      {"uiOptionA", 1, 1, {"btnD", "btnF", "back"}, "uiHomeA", true, 1, 1},
      {"uiOptionA", 1, 1, {"btnC", "btnE", "btnB"}, "uiHomeA", true, 1, 1},
      {"uiOptionB", 2, 1, {"btnB"}, "uiHomeB", true, 2, 1},
      {"uiOptionB", 2, 1, {"btnC", "btnB"}, "uiHomeA", false, 1, 1},
      {"uiOptionB", 2, 2, {"btnE", "btnB"}, "uiHomeB", true, 2, 1},
      {"uiOptionB", 2, 2, {"btnE", "btnC", "btnA"}, "uiHomeB", true, 2, 2},
  };
  for (const auto& c : cases) {
    std::string trace = c.screen;
    for (const char* t : c.taps) trace += std::string(" ") + t;
    SCOPED_TRACE(trace);
    cGlobal::entry = c.entry;
    cGlobal::effect = c.effect;
    arrive<Obody>(c.screen);
    Move m;
    // Each tap overwrites the Move of the one before, so only the tap that leaves the screen is
    // judged below.
    for (const char* t : c.taps) m = std::string(t) == "back" ? backKey() : tapping(t);
    EXPECT_EQ(m.view, c.home);
    EXPECT_EQ(m.instant, c.silent);
    if (c.silent) {
      ASSERT_TRUE(m.data);
      // A missing field is ruled out first, so that it cannot pass for false.
      EXPECT_FALSE(m.data->get("update").isNull());
      EXPECT_FALSE(m.data->boolean("update"));
    } else {
      EXPECT_EQ(m.data, nullptr);
    }
    EXPECT_EQ(cGlobal::entry, c.entryAfter);
    EXPECT_EQ(cGlobal::effect, c.effectAfter);
  }
}

TEST_F(OptionsTest, MarksStartOnTheScreensEditionAndTheSoundSettingAndFollowTheBoxes) {
  using P = std::pair<double, double>;
  // The marks stand on a grid: x is 747 for value 1 and 1067 for value 2, y is 405 for the edition
  // and 615 for the sound. Effect 2 on uiOptionA thus puts the sound mark at (1067, 615).
  struct Case {
    const char* screen;
    unsigned effect;
    P edition, sound;
  } cases[] = {
      {"uiOptionA", 1, {747, 405}, {747, 615}},
      {"uiOptionA", 2, {747, 405}, {1067, 615}},
      {"uiOptionB", 1, {1067, 405}, {747, 615}},
      {"uiOptionB", 2, {1067, 405}, {1067, 615}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " effect " + std::to_string(c.effect));
    // The global edition is set to the one the screen belongs to.
    cGlobal::entry = std::string(c.screen) == "uiOptionA" ? cGlobal::_INFANT : cGlobal::_PRIMARY;
    cGlobal::effect = c.effect;
    Obody& o = arrive<Obody>(c.screen);
    EXPECT_EQ(at(o.editionMark()), c.edition);
    EXPECT_EQ(at(o.soundMark()), c.sound);
  }
  // Each box moves its row's mark only, and a marked box leaves everything as it was.
  cGlobal::entry = cGlobal::_INFANT;
  cGlobal::effect = 1;
  Obody& o = arrive<Obody>("uiOptionA");
  struct Step {
    const char* tap;
    P edition, sound;
    unsigned entry, effect;
  } steps[] = {
      {"btnD", {1067, 405}, {747, 615}, 2, 1},  {"btnF", {1067, 405}, {1067, 615}, 2, 2},
      {"btnF", {1067, 405}, {1067, 615}, 2, 2}, {"btnC", {747, 405}, {1067, 615}, 1, 2},
      {"btnE", {747, 405}, {747, 615}, 1, 1},
  };
  // All steps run on the same screen, so each row expects the sum of the taps so far. The second
  // btnF hits a box already marked and must change nothing.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.tap);
    tapping(s.tap);
    EXPECT_EQ(at(o.editionMark()), s.edition);
    EXPECT_EQ(at(o.soundMark()), s.sound);
    EXPECT_EQ(o.entry(), s.entry);
    EXPECT_EQ(o.effect(), s.effect);
    // The global value stays 1 even while the screen itself holds 2, as after btnF.
    EXPECT_EQ(cGlobal::effect, 1u) << "nothing is written before confirm";
  }
}

TEST_F(OptionsTest, NoControlSoundsAndArrivingStopsWhatPlays) {
  // Gives the arrival something to stop; the zero below would otherwise prove nothing.
  cGlobal::beep.getSound(1, "B")->play();
  ASSERT_EQ(platform::Mixer::playingCount(), 1);
  arrive<Obody>("uiOptionA");
  EXPECT_EQ(platform::Mixer::playingCount(), 0);
  for (const char* name : {"btnA", "btnB", "btnC", "btnD", "btnE", "btnF"}) {
    platform::Rect r = bounds(*find(name));
    input_.press(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_EQ(platform::Mixer::playingCount(), 0) << name;
    // Ends the press without a tap, so that btnA and btnB do not leave the screen in mid-loop.
    input_.cancel();
  }
  // Nor does a whole tap, the two that leave included.
  for (const char* name : {"btnA", "btnB", "btnC", "btnD", "btnE", "btnF"}) {
    arrive<Obody>("uiOptionA");
    tap(*find(name));
    // Read before the turn that carries out a push, so that an arriving screen cannot silence a
    // sound made by the tap.
    EXPECT_EQ(platform::Mixer::playingCount(), 0) << name;
    loop_.runTurn();
  }
}
