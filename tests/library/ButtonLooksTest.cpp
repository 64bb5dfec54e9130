// Every screen of the shell as drawn: no two of its buttons that do different things look the same.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/input/PointerEvent.h"
#include "platform/nav/NavData.h"
#include "platform/render/StageRenderer.h"
#include "tests/app_core/StandInScreens.h"

namespace moa::test {
namespace {

using platform::NavData;
using platform::NavDataPtr;

// Reads real rendered pixels, not asset names, so two buttons count as alike only when a user
// would see them alike. The empty list names no screen to stand in, whereas ScreenTest passes the
// homes, the reader and the players.
class ButtonLooks : public StandInScreensTest {
 protected:
  ButtonLooks() : StandInScreensTest({}) {}

  // What a tap takes on the shown screen, with the pixels drawn over its box.
  struct Look {
    std::string name;
    platform::Rect box;
    std::vector<uint32_t> pixels;
  };
  // Gathers the tappable objects, renders the stage once, and cuts every box out of that one
  // frame. Whatever is drawn over or behind a button within its box is therefore part of its look.
  // The screen must be shown before the call.
  std::vector<Look> looks() {
    std::vector<platform::DisplayObject*> found;
    collect(*nav_, found);
    renderer_->render(*stage_);
    const std::vector<uint32_t> frame = renderer_->pixels();
    std::vector<Look> out;
    for (auto* o : found) {
      platform::Rect b = o->getBounds(stage_.get());
      // The box is clipped to the frame so that the copy below stays inside it. With x = -10 and
      // width = 50, x0 is 0 and x1 is 40, which leaves 40 columns.
      int x0 = std::max(0, int(b.x)), y0 = std::max(0, int(b.y));
      int x1 = std::min(1920, int(b.x + b.width)), y1 = std::min(1080, int(b.y + b.height));
      // A box without a visible pixel is dropped, as two empty pixel lists would compare as equal.
      if (x1 <= x0 || y1 <= y0) continue;
      Look look{o->name(), b, {}};
      for (int y = y0; y < y1; ++y) {
        // The frame is stored row by row, 1920 pixels each, and x1 is exclusive: y = 2, x0 = 10,
        // x1 = 20 copies indexes 3850 to 3859.
        look.pixels.insert(look.pixels.end(), frame.begin() + y * 1920 + x0, frame.begin() + y * 1920 + x1);
      }
      out.push_back(std::move(look));
    }
    return out;
  }
  static void collect(platform::DisplayObject& o, std::vector<platform::DisplayObject*>& found) {
    // A hidden or fully transparent object takes its whole subtree out of the search.
    if (!o.visible() || o.alpha() == 0) return;
    if (o.hasEventListener(platform::events::kClick)) found.push_back(&o);
    if (auto* c = dynamic_cast<platform::Container*>(&o)) {
      for (int i = 0; i < c->numChildren(); ++i) collect(*c->getChildAt(i), found);
    }
  }

  // The size has to agree with the 1920 and 1080 used for clipping and indexing in looks().
  std::unique_ptr<platform::StageRenderer> renderer_ = platform::StageRenderer::createSoftware(1920, 1080);
};

struct Screen {
  const char* view;
  NavDataPtr data;
  // Buttons whose names match look alike by design: one of a row, each beside the item it opens.
  const char* rows = "";
};

TEST_F(ButtonLooks, NoTwoButtonsOfAScreenThatDoDifferentThingsLookTheSame) {
  const Screen screens[] = {
      {"uiHomeA", nullptr},
      {"uiHomeB", nullptr},
      {"uiOptionA", nullptr},
      {"uiOptionB", nullptr},
      {"uiExitPopA", NavData::make({{"from", "HA"}})},
      {"uiExitPopB", NavData::make({{"from", "HB"}})},
      {"uiLibrary", NavData::make({{"page", 1}})},
      {"uiLibrary", NavData::make({{"page", 2}})},
      {"uiLibraryA", nullptr, "^tag"},
      {"uiLibraryB", nullptr, "^tag"},
      {"uiLibraryC", nullptr, "^tag"},
      {"uiLibraryD", nullptr, "^tag"},
      {"uiLibraryE", nullptr, "^tag"},
      {"uiLibraryF", nullptr, "^tag"},
      {"uiLibraryG", nullptr, "^tag"},
      {"uiLibraryH", nullptr, "^tag"},
      {"uiKeyA", nullptr, "_2$"},
      {"uiMasterA", NavData::make({{"page", 1}})},
      {"uiMasterA", NavData::make({{"page", 3}})},
      {"uiMasterB", NavData::make({{"page", 2}})},
      {"uiMasterB", NavData::make({{"page", 4}})},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(std::string(s.view) + (s.data ? " " + s.data->describe() : std::string()));
    show(s.view, s.data, 1500);
    ASSERT_EQ(nav_->activeViewName(), s.view);
    std::vector<Look> all = looks();
    // Without this check a screen with no buttons found would pass, since there would be no pair
    // to compare.
    EXPECT_GE(all.size(), 2u) << "the screen's buttons were not found";
    // "$^" matches no name that has characters in it, so a screen without rows exempts nothing. An
    // empty pattern would match every name and exempt every pair.
    const std::regex row(*s.rows ? s.rows : "$^");
    for (std::size_t i = 0; i < all.size(); ++i) {
      for (std::size_t j = i + 1; j < all.size(); ++j) {
        const Look &a = all[i], &b = all[j];
        // Equal names count as the same action. The width is compared because the pixels are a
        // flat list: plain boxes of 20 by 10 and 10 by 20 both give the same 200 values.
        if (a.name == b.name || a.pixels != b.pixels || a.box.width != b.box.width) continue;
        // Both names must match: with "^tag", tagA and tagB may look alike, but tagA and mnuA may
        // not.
        if (std::regex_search(a.name, row) && std::regex_search(b.name, row)) continue;
        ADD_FAILURE() << "\"" << a.name << "\" at (" << a.box.x << ", " << a.box.y << ") and \"" << b.name
                      << "\" at (" << b.box.x << ", " << b.box.y << ") look the same";
      }
    }
  }
}

}  // namespace
}  // namespace moa::test
