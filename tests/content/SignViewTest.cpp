/*
 * Hosts the sign module with a chosen query string and watches what reaches the fake web view, the
 * title bar and the close counter. Each test goes through open(), which keeps the hosted view and
 * its title bar for the checks that follow. Time moves on through wait() and frames(), and the web
 * view appears about 100 ms after opening. The fake's record of the last web view is static, so
 * the fixture clears it around each test. One test runs the module from an edited copy of its
 * assets.
 */
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "HostedModule.h"
#include "content/webview/sign.h"
#include "platform/clip/Clip.h"
#include "platform/media/fake/FakeWebView.h"

namespace contenttest {
namespace {

using moa::webview::sign;

class SignViewTest : public HostedModuleTest {
 protected:
  void SetUp() override {
    HostedModuleTest::SetUp();
    // A skip raised in the base SetUp ends that function alone, so it has to be checked again
    // here.
    if (IsSkipped()) return;
    // A view left by an earlier test would defeat the checks that no web view exists yet.
    FakeWebView::setLast(nullptr);
  }
  void TearDown() override {
    FakeWebView::setLast(nullptr);
    HostedModuleTest::TearDown();
  }
  // Returns void because ASSERT_TRUE may be used only in void functions. Calling it again within a
  // test replaces view and bar.
  void open(const std::string& query) {
    view = host<sign>("sign", query);
    ASSERT_TRUE(view);
    bar = view->child<Container>("mcWebviewTitleBar");
    ASSERT_TRUE(bar);
  }
  void tapClose() { tap(*bar->getChildByName("mcClose")); }

  std::shared_ptr<sign> view;
  std::shared_ptr<Container> bar;
};

// Age codes 05, 07 and 13 pass, while 00, 14 and the single digit 5 fall back to 01. A query
// without a name key gives the defaults even when its other values are good, yet an empty name
// keeps them. The last row's type decodes to "A&x=1", which is no known type, so no x parameter
// reaches the request.
TEST_F(SignViewTest, TheRequestCarriesOnlyValuesTheServiceKnows) {
  struct Case {
    const char* query;
    const char* request;
  };
  const std::string page = "https://web.test/event/trial.do";
  for (Case c : {
           Case{"name=%EB%B0%95%EC%83%88%EB%A1%AC&age=05&area=02&type=B",
                "?type=B&childAgeCode=05&partCode=02"},
           Case{"name=x&age=13&area=01&type=A", "?type=A&childAgeCode=13&partCode=01"},
           Case{"", "?type=A&childAgeCode=01&partCode=01"},
           Case{"age=09&area=02&type=B", "?type=A&childAgeCode=01&partCode=01"},
           Case{"name=&age=07&area=02&type=B", "?type=B&childAgeCode=07&partCode=02"},
           Case{"name=x&age=14&area=03&type=C", "?type=A&childAgeCode=01&partCode=01"},
           Case{"name=x&age=5&area=2&type=b", "?type=A&childAgeCode=01&partCode=01"},
           Case{"name=x&age=00&area=01&type=A%26x%3D1", "?type=A&childAgeCode=01&partCode=01"},
       }) {
    SCOPED_TRACE(c.query);
    open(c.query);
    EXPECT_EQ(view->pageRequest(), page + c.request);
  }
}

TEST_F(SignViewTest, TheViewComesAfterAHundredMillisecondsBelowTheTitleBar) {
  open("name=x&age=05&area=01&type=A");
  EXPECT_FALSE(FakeWebView::last());
  // The close button is not wired yet.
  tapClose();
  EXPECT_EQ(closes, 0);
  // Ten milliseconds past the delay, so the view must exist by now.
  wait(110);
  auto web = FakeWebView::last();
  ASSERT_TRUE(web);
  EXPECT_EQ(web->calls().back(), "load https://web.test/event/trial.do?type=A&childAgeCode=05&partCode=01");
  const Rect& r = web->viewport();
  // Converts layout units to display pixels: the portrait height maps onto 1080 pixels. The bar's
  // height needs this factor before it can be compared with the viewport.
  double scale = 1080.0 / sign::kPortraitHeight;
  EXPECT_DOUBLE_EQ(r.x, 0);
  EXPECT_DOUBLE_EQ(r.y, bar->height() * scale);
  EXPECT_DOUBLE_EQ(r.width, 1920);
  EXPECT_DOUBLE_EQ(r.y + r.height, 1080) << "the bottom edge is the display's";
  auto title = bar->child<Clip>("wtitle");
  EXPECT_EQ(title->currentFrame(), 1);
  // The page's own navigations are cancelled.
  frames(2);
  EXPECT_FALSE(web->navigate("https://web.test/elsewhere"));
  // The refused navigation must also leave the address as it was loaded.
  EXPECT_EQ(web->location(), "https://web.test/event/trial.do?type=A&childAgeCode=05&partCode=01");

  tapClose();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(web->released());
  tapClose();
  EXPECT_EQ(closes, 1) << "the close button is unwired";
}

// Type A leaves wtitle on frame 1, as the test above checks; frames count from one here.
TEST_F(SignViewTest, TypeBShowsTheSecondTitle) {
  open("name=x&age=05&area=01&type=B");
  wait(110);
  EXPECT_EQ(bar->child<Clip>("wtitle")->currentFrame(), 2);
}

TEST_F(SignViewTest, ANameBringsTheTitleBarToTheFrontAndNoNameLeavesItWherePlaced) {
  // The packaged view with a cover placed over its title bar.
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("moa_signtest_" + std::to_string(::getpid()));
  // The process id keeps parallel runs apart, and this clears what an earlier run with the same id
  // may have left.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "modules");
  std::filesystem::copy(kAssets + "/modules/sign", root / "modules/sign",
                        std::filesystem::copy_options::recursive);
  std::filesystem::copy_file(kAssets + "/modules/sign.mod", root / "modules/sign.mod");
  std::filesystem::path json = root / "modules/sign/sign.json";
  std::string text;
  {
    // The inner block closes the reader before the same file is written below.
    std::ifstream in(json);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // After the title bar's placement, the last of the root's children.
  std::size_t at = text.find("\"mcWebviewTitleBar\"");
  ASSERT_NE(at, std::string::npos);
  // Takes the first closing brace after the name as the end of the placement, which holds only
  // while the placement contains no nested object.
  at = text.find('}', at);
  ASSERT_NE(at, std::string::npos);
  // Without a cover the title bar would already be the last child, and being moved to the front
  // would look the same as staying put.
  text.insert(at + 1, R"(, {"depth": 3, "name": "cover", "shape": {"items": [{"type": "rect", )"
                      R"("width": 1080, "height": 200, "color": "#000000"}]}})");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // module is opened.
  std::ofstream(json) << text;
  AssetFiles::setCurrent(std::make_shared<AssetFiles>(root));

  struct Case {
    const char* query;
    bool front;
  };
  // What counts is that the name key is present: an empty name still moves the bar to index 2.
  for (Case c : {Case{"name=x&age=05&area=01&type=A", true}, Case{"name=&age=05&area=01&type=B", true},
                 Case{"age=05&area=01&type=B", false}, Case{"", false}}) {
    SCOPED_TRACE(c.query);
    open(c.query);
    // Placed: background 0, title bar 1, cover 2.
    ASSERT_EQ(view->numChildren(), 3);
    EXPECT_EQ(view->getChildIndex(bar.get()), c.front ? 2 : 1);
  }
  // Unload and run a frame before the files under the module are deleted.
  loader->unload();
  frames(1);
  std::filesystem::remove_all(root);
}

TEST_F(SignViewTest, LeavingWithinTheFirstHundredMillisecondsLeavesNoView) {
  open("name=x&age=05&area=01&type=B");
  wait(50);
  loader->unload();
  // Runs well past the 100 ms mark, so a delayed creation that survived the unload would show up
  // here.
  wait(200);
  EXPECT_FALSE(FakeWebView::last());
}

TEST_F(SignViewTest, BackKeyAndRemovalReleaseTheView) {
  open("name=x&age=05&area=01&type=B");
  wait(110);
  auto web = FakeWebView::last();
  ASSERT_TRUE(web);
  view->backKey();
  EXPECT_TRUE(web->released());
  // The back key releases the web view without counting as a close, unlike a tap on the close
  // button.
  EXPECT_EQ(closes, 0);

  open("name=x&age=05&area=01&type=B");
  wait(110);
  web = FakeWebView::last();
  ASSERT_TRUE(web);
  loader->unload();
  frames(1);
  EXPECT_TRUE(web->released()) << "no web view is left over the next screen";
}

}  // namespace
}  // namespace contenttest
