/*
 * Opens the hosted event page against a fake image downloader and checks what becomes of the
 * banner download when it is delivered, fails, or is abandoned by a button, the back key or an
 * unload. The fake must be installed before open(), which loads and starts the page through
 * host(); the close and launch listeners that host() attaches feed the closes and launches
 * counters compared here. The holder clip has to be empty whenever no banner is shown.
 */
#include "HostedModule.h"
#include "content/event/event.h"
#include "platform/net/fake/FakeImageDownloader.h"

namespace contenttest {
namespace {

using moa::eventpage::event;

const std::string kBanner = "https://res.test/WEB_RESOURCE/DVSTORYDEN/images/trial/event.png";

class EventPageTest : public HostedModuleTest {
 protected:
  void SetUp() override {
    HostedModuleTest::SetUp();
    // GTEST_SKIP in the base SetUp returns from that function alone, so the skip has to be tested
    // again here.
    if (IsSkipped()) return;
    downloads = std::make_shared<FakeImageDownloader>();
    ImageDownloader::install(downloads);
  }
  // The base unloads the page while the fake is still installed; taking the fake away first would
  // leave the unload without it.
  void TearDown() override {
    HostedModuleTest::TearDown();
    ImageDownloader::install(nullptr);
  }
  void open() {
    page = host<event>("event", "");
    ASSERT_TRUE(page);
    holder = page->child<Container>("loadClip");
    ASSERT_TRUE(holder);
  }
  void tapButton(const char* name) {
    auto bar = page->child<Container>("mcEventTitleBar");
    ASSERT_TRUE(bar);
    auto button = bar->getChildByName(name);
    ASSERT_TRUE(button) << name;
    tap(*button);
  }

  std::shared_ptr<FakeImageDownloader> downloads;
  std::shared_ptr<event> page;
  std::shared_ptr<Container> holder;
};

TEST_F(EventPageTest, ABannerOfAnyProportionsFillsTheDesignSpace) {
  for (auto size : {std::pair{300, 200}, std::pair{1920, 1080}, std::pair{500, 1500}}) {
    downloads->serve(kBanner, std::make_shared<BitmapData>(size.first, size.second, 0xFF336699u));
  }
  downloads->serve(kBanner, std::make_shared<BitmapData>(300, 200, 0xFF336699u));
  open();
  EXPECT_EQ(downloads->requests(), std::vector<std::string>{kBanner});
  frames(2);
  ASSERT_EQ(holder->numChildren(), 1);
  auto banner = page->loadedImage();
  ASSERT_TRUE(banner);
  Rect b = banner->getBounds(holder.get());
  EXPECT_DOUBLE_EQ(b.x, 0);
  EXPECT_DOUBLE_EQ(b.y, 0);
  // 300 x 200 is stretched by 6.4 across and 5.4 down; a fit that kept the proportions would give
  // 1620 x 1080 or 1920 x 1280.
  EXPECT_DOUBLE_EQ(b.width, 1920);
  EXPECT_DOUBLE_EQ(b.height, 1080);
  // The title bar stays over the banner.
  EXPECT_GT(page->getChildIndex(page->getChildByName("mcEventTitleBar").get()),
            page->getChildIndex(holder.get()));

  tapButton("mcClose");
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(holder->numChildren(), 0);
  EXPECT_FALSE(page->loadedImage());
}

TEST_F(EventPageTest, AFailedDownloadLeavesTheHolderEmptyAndTheButtonsWorking) {
  downloads->fail(kBanner, DownloadFailure{DownloadFailure::Kind::Http, 404, "not found"});
  open();
  frames(2);
  EXPECT_EQ(holder->numChildren(), 0);
  EXPECT_FALSE(page->downloading());
  // What stays in the banner's place claims no state: no text tells of a download.
  std::function<void(const DisplayObject&)> noLoadingText = [&](const DisplayObject& o) {
    // Returning here skips the whole subtree, so text under a hidden container does not count.
    if (!o.visible()) return;
    if (auto* t = dynamic_cast<const TextField*>(&o)) {
      EXPECT_EQ(t->text().find("불러오"), std::string::npos) << t->text();
    }
    if (auto* c = dynamic_cast<const Container*>(&o)) {
      for (const auto& child : c->children()) noLoadingText(*child);
    }
  };
  noLoadingText(*page);
  tapButton("mcEvent");
  EXPECT_EQ(launches, 1);
  EXPECT_EQ(closes, 0);
}

TEST_F(EventPageTest, LeavingDuringTheDownloadCancelsIt) {
  struct Way {
    const char* name;
    int closes, launches;
  };
  for (Way way : {Way{"mcClose", 1, 0}, Way{"mcEvent", 0, 1}, Way{"back", 1, 0}}) {
    SCOPED_TRACE(way.name);
    // A new fake starts the cancelled count at zero, so the 1 expected below belongs to this way
    // of leaving.
    downloads = std::make_shared<FakeImageDownloader>();
    ImageDownloader::install(downloads);
    downloads->setHold(true);
    downloads->serve(kBanner, std::make_shared<BitmapData>(10, 10, 0xFFFFFFFFu));
    closes = launches = 0;
    open();
    ASSERT_TRUE(page->downloading());
    if (std::string(way.name) == "back") {
      page->backKey();
    } else {
      tapButton(way.name);
    }
    EXPECT_EQ(closes, way.closes);
    EXPECT_EQ(launches, way.launches);
    EXPECT_EQ(downloads->cancelled(), 1);
    // Delivery after the cancel must not put a late banner into the holder.
    downloads->deliver();
    frames(2);
    EXPECT_EQ(holder->numChildren(), 0);
  }
}

TEST_F(EventPageTest, UnloadingThePageCancelsItsDownload) {
  downloads->setHold(true);
  open();
  loader->unload();
  frames(1);
  EXPECT_EQ(downloads->cancelled(), 1);
  EXPECT_EQ(downloads->pending(), 0u);
}

}  // namespace
}  // namespace contenttest
