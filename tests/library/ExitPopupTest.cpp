/*
 * Drives the exit popups of both homes through the shared fixture, checking where each way out
 * leads and that none of them makes a sound. Each check arrives on the popup afresh, acts once,
 * and reads either the returned Move or the mixer's count of playing sounds.
 */
#include "AG/cPath.h"
#include "POPUP/ExitPopup.h"
#include "ScreenFixture.h"

using namespace moa;
using namespace moa::test;
using platform::NavData;

TEST_F(ScreenTest, ExitPopupLeavesByItsTwoButtonsAndTheBackKey) {
  struct Case {
    const char* popup;
    const char* home;
    const char* code;
  } cases[] = {{"uiExitPopA", "uiHomeA", "HA"}, {"uiExitPopB", "uiHomeB", "HB"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.popup);
    auto pushed = NavData::make({{"from", c.code}, {"arg", NavData::make({{"update", false}})}});
    // The back key: its own home, instantly and silently.
    arrive<ExitPopup>(c.popup, pushed);
    Move m = backKey();
    EXPECT_EQ(m.view, c.home);
    EXPECT_TRUE(m.instant);
    ASSERT_TRUE(m.data);
    // Presence is checked apart from the value, so that a missing field cannot pass for false.
    EXPECT_TRUE(m.data->has("update"));
    EXPECT_FALSE(m.data->boolean("update"));
    // The sign-up button: the web-view player with the popup's home code.
    cGlobal::age = "05";
    cGlobal::area = "02";
    arrive<ExitPopup>(c.popup, pushed);
    m = tapping("btnB");
    EXPECT_EQ(m.view, "uiPlayW");
    EXPECT_FALSE(m.instant);
    ASSERT_TRUE(m.data);
    EXPECT_EQ(m.data->text("from"), c.code);
    // The expected address is built after the tap but from the same age and area, which were set
    // before it. The next check pins the query text itself, so an error shared by both sides would
    // still show.
    EXPECT_EQ(arg(m, "url"), cPath::sign("B"));
    EXPECT_NE(arg(m, "url").find("age=05&area=02&type=B"), std::string::npos) << arg(m, "url");
  }
}

TEST_F(ScreenTest, ExitPopupExitEndsTheApplicationAtOnce) {
  platform::AppShell shell;
  arrive<ExitPopup>("uiExitPopB", NavData::make({{"from", "HB"}}));
  Move m = tapping("btnA");
  EXPECT_TRUE(shell.exitRequested());
  EXPECT_EQ(m.view, "") << "no further screen";
}

TEST_F(ScreenTest, ExitPopupIsSilent) {
  // A sound is started first, so that the zero after the arrival proves a stop and not mere
  // silence.
  cGlobal::beep.getSound(1, "B")->play();
  arrive<ExitPopup>("uiExitPopA", NavData::make({{"from", "HA"}}));
  EXPECT_EQ(platform::Mixer::playingCount(), 0) << "arriving stops the home's greeting";
  for (const char* name : {"btnA", "btnB"}) {
    platform::Rect r = bounds(*find(name));
    input_.press(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_EQ(platform::Mixer::playingCount(), 0) << name;
    // Cancelling ends the press without a tap, so the popup is still there for the second button.
    input_.cancel();
  }
  // Nor does a whole tap, whatever it leaves for.
  platform::AppShell shell;
  for (const char* name : {"btnA", "btnB"}) {
    arrive<ExitPopup>("uiExitPopA", NavData::make({{"from", "HA"}}));
    tap(*find(name));
    // The count is read before the next turn runs the push, because an arriving screen may itself
    // stop sounds and hide one made by the tap.
    EXPECT_EQ(platform::Mixer::playingCount(), 0) << name;
    loop_.runTurn();
  }
}
