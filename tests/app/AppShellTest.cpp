// The application shell: quality to the stage, host requests, foreground events, random, system texts.
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <limits>
#include <set>

#include "platform/app/AppShell.h"
#include "platform/display/Stage.h"

namespace {

using platform::AppHost;
using platform::AppShell;

// The stage is not handed to the shell, so this also shows that the shell finds it by itself.
TEST(AppShell, QualityIsRecordedAndForwardedToTheStage) {
  platform::Stage stage(1920, 1080);
  AppShell shell;
  // The run ends on "low", so the checks after the refused values can tell that neither of them
  // was taken.
  for (const char* q : {"low", "medium", "low"}) {
    EXPECT_TRUE(shell.setQuality(q));
    EXPECT_EQ(shell.quality(), q);
    EXPECT_EQ(stage.quality(), q);
  }
  EXPECT_FALSE(shell.setQuality("ultra"));
  EXPECT_FALSE(shell.setQuality(""));
  EXPECT_EQ(shell.quality(), "low");
  EXPECT_EQ(stage.quality(), "low");
}

// The refused "upside-down" must leave no trace: five accepted requests give five host calls and
// five recorded entries, in the same order.
TEST(AppShell, HostCallbacksGetKeepAwakeOrientationAndExit) {
  // Declared before the shell because the callbacks hold it by reference.
  std::vector<std::string> host;
  // The callbacks go in by position: keep-awake, orientation, exit.
  AppShell shell(AppHost{
      [&](bool on) { host.push_back(on ? "awake" : "idle"); },
      [&](const std::string& o) { host.push_back("turn " + o); },
      [&] { host.push_back("exit"); },
      {},
      {},
  });
  shell.setKeepAwake(true);
  EXPECT_TRUE(shell.keepAwake());
  EXPECT_TRUE(shell.setOrientation("portrait"));
  EXPECT_EQ(shell.orientation(), "portrait");
  EXPECT_FALSE(shell.setOrientation("upside-down"));
  EXPECT_EQ(shell.orientation(), "portrait");
  EXPECT_TRUE(shell.setOrientation("landscape"));
  shell.setKeepAwake(false);
  EXPECT_FALSE(shell.exitRequested());
  shell.exit();
  EXPECT_TRUE(shell.exitRequested());
  EXPECT_EQ(host, (std::vector<std::string>{"awake", "turn portrait", "turn landscape", "idle", "exit"}));
  EXPECT_EQ(shell.requests(), (std::vector<std::string>{"keepAwake true", "orientation portrait",
                                                        "orientation landscape", "keepAwake false", "exit"}));
}

// With no callbacks set, each request must still be recorded and must not fail on an empty
// function. The landscape default is a starting state and adds no entry.
TEST(AppShell, HeadlessShellWithoutCallbacksRecordsRequests) {
  AppShell shell;
  EXPECT_EQ(shell.orientation(), "landscape");
  shell.setKeepAwake(true);
  shell.setOrientation("portrait");
  shell.setQuality("low");
  shell.exit();
  EXPECT_EQ(shell.requests(),
            (std::vector<std::string>{"keepAwake true", "orientation portrait", "quality low", "exit"}));
  EXPECT_TRUE(shell.exitRequested());
}

// The second deactivate changes no state but still sends its event, so four calls give four
// entries.
TEST(AppShell, ActivateAndDeactivateSendTheirEventsEveryTime) {
  AppShell shell;
  std::vector<std::string> seen;
  auto a = shell.on(platform::events::kActivate, [&](platform::Event& e) { seen.push_back(e.type()); });
  auto d = shell.on(platform::events::kDeactivate, [&](platform::Event& e) { seen.push_back(e.type()); });
  shell.activate();
  EXPECT_TRUE(shell.isActive());
  shell.deactivate();
  shell.deactivate();
  EXPECT_FALSE(shell.isActive());
  shell.activate();
  EXPECT_EQ(seen, (std::vector<std::string>{"activate", "deactivate", "deactivate", "activate"}));
}

TEST(AppShell, SizeAndDensityAsTheHostReportsThem) {
  AppShell shell;
  EXPECT_EQ(shell.dpi(), 240);
  shell.setSize(1280, 800);
  shell.setDpi(160);
  EXPECT_EQ(shell.width(), 1280);
  EXPECT_EQ(shell.height(), 800);
  EXPECT_EQ(shell.dpi(), 160);
  // A size is taken whole or not at all: if -1 by 10 were checked side by side, the height would
  // become 10 instead of staying 800.
  shell.setSize(0, 800);
  shell.setSize(-1, 10);
  shell.setDpi(0);
  // NaN compares false with everything, so a plain test for values of zero or less would let it
  // through.
  shell.setDpi(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(shell.width(), 1280);
  EXPECT_EQ(shell.height(), 800);
  EXPECT_EQ(shell.dpi(), 160);
}

TEST(AppShell, SeededRandomIsReproducibleAndInTheHalfOpenUnitRange) {
  AppShell a, b;
  a.seedRandom(20261226);
  b.seedRandom(20261226);
  // The two start at opposite ends so that the draws pull them apart.
  double lo = 1, hi = 0;
  std::set<double> distinct;
  for (int i = 0; i < 20000; ++i) {
    double x = a.random();
    ASSERT_EQ(x, b.random()) << i;
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    lo = std::min(lo, x), hi = std::max(hi, x);
    distinct.insert(x);
  }
  // With 20000 even draws the chance that none falls below 0.001 is about 0.999^20000, or 2 in a
  // billion, so a miss points to a skewed range.
  EXPECT_LT(lo, 0.001);
  EXPECT_GT(hi, 0.999);
  // Leaves room for at most 9 repeated values among the 20000.
  EXPECT_GT(distinct.size(), 19990u);
  b.seedRandom(7);
  a.seedRandom(8);
  EXPECT_NE(a.random(), b.random());
}

// The expected texts are read from uname at run time, so the test does not depend on the machine
// it runs on.
TEST(AppShell, OperatingSystemTextsComeFromTheSystemUnlessTheHostSetsThem) {
  utsname u{};
  ASSERT_EQ(uname(&u), 0);
  AppShell shell;
  EXPECT_FALSE(shell.osName().empty());
  EXPECT_FALSE(shell.osVersion().empty());
  EXPECT_EQ(shell.osName(), u.sysname);
  EXPECT_EQ(shell.osVersion(), u.release);
  AppHost host;
  host.osName = "Android";
  host.osVersion = "14";
  // Setting the host after construction must replace the texts already reported.
  shell.setHost(host);
  EXPECT_EQ(shell.osName(), "Android");
  EXPECT_EQ(shell.osVersion(), "14");
}

// Shells nest like a stack: when the inner one ends, the outer one is current again, and after
// both the shell from before the test is back.
TEST(AppShell, CurrentIsTheNewestShellAlive) {
  AppShell& fallback = AppShell::current();
  {
    AppShell outer;
    EXPECT_EQ(&AppShell::current(), &outer);
    {
      AppShell inner;
      EXPECT_EQ(&AppShell::current(), &inner);
    }
    EXPECT_EQ(&AppShell::current(), &outer);
  }
  EXPECT_EQ(&AppShell::current(), &fallback);
}

}  // namespace
