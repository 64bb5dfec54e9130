// The caller codes the library's screens send, routed back by the returners that receive them.
#include "ScreenFixture.h"
#include "player/ReturnTable.h"

using namespace moa;
using namespace moa::test;
using platform::NavData;

TEST_F(ScreenTest, EveryCodeTheseScreensSendReturnsToABuiltScreen) {
  struct Case {
    Returner returner;
    const char* from;
    const char* view;  // "" for none
  } cases[] = {
      {Returner::Reader, "LA", "uiLibraryA"},
      {Returner::Reader, "LB", "uiLibraryB"},
      {Returner::Reader, "LC", "uiLibraryC"},
      {Returner::Reader, "LD", "uiLibraryD"},
      {Returner::Reader, "LE", "uiLibraryE"},
      {Returner::Reader, "LF", "uiLibraryF"},
      {Returner::Reader, "LG", "uiLibraryG"},
      {Returner::Reader, "LH", "uiLibraryH"},
      {Returner::VideoPlayer, "LE", "uiLibraryE"},
      {Returner::VideoPlayer, "LF", "uiLibraryF"},
      {Returner::VideoPlayer, "LG", "uiLibraryG"},
      {Returner::VideoPlayer, "LH", "uiLibraryH"},
      {Returner::VideoPlayer, "KA", "uiKeyA"},
      {Returner::Reader, "KA", "uiKeyA"},
      {Returner::PicturePage, "KA", "uiKeyA"},
      {Returner::HomePlayer, "HA", "uiHomeA"},
      {Returner::HomePlayer, "HB", "uiHomeB"},
      // Shelves A to D open only books: the other returners know none of their codes.
      {Returner::VideoPlayer, "LA", ""},
      {Returner::PicturePage, "LD", ""},
      {Returner::HomePlayer, "KA", ""},
      {Returner::HomePlayer, "LE", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.view);
    auto data = NavData::make({{"from", c.from}});
    auto route = returnRoute(c.returner, data.get());
    // An empty view means that the returner does not know the code. There must be no route then,
    // and nothing is left to push.
    if (!*c.view) {
      EXPECT_FALSE(route);
      continue;
    }
    // Stops the test when the route is missing, since it is dereferenced from here on.
    ASSERT_TRUE(route);
    EXPECT_EQ(route->view, c.view);
    EXPECT_EQ(route->data, nullptr);
    // The push is a timed transition; after() runs the clock on until it has ended, so the active
    // view read next is the new one.
    after([&] { nav_->push(route->view, route->data, cGlobal::cross); });
    EXPECT_EQ(nav_->activeViewName(), c.view) << "the screen is built";
  }
}
