// The recording web view that the sign-up module's tests use.
#include <gtest/gtest.h>

#include "platform/media/fake/FakeWebView.h"
#include "platform/time/Loop.h"

using namespace platform;

namespace {
// Turns the view's four events into lines of text, so a test can compare order and address
// together. The listeners capture `this`, so the log must stay where it is, and alive, while the
// view can still send events.
struct ViewLog {
  std::vector<std::string> log;
  void attach(WebView& v) {
    v.on(webevents::kLoadComplete,
         [this](Event& e) { log.push_back("complete " + static_cast<WebLocationEvent&>(e).location); });
    v.on(webevents::kLoadError,
         [this](Event& e) { log.push_back("error " + static_cast<WebErrorEvent&>(e).location); });
    v.on(webevents::kLocationChanging,
         [this](Event& e) { log.push_back("changing " + static_cast<WebLocationEvent&>(e).location); });
    v.on(webevents::kLocationChanged,
         [this](Event& e) { log.push_back("changed " + static_cast<WebLocationEvent&>(e).location); });
  }
};
}  // namespace

TEST(FakeWebViewTest, LoadsRecordsAndLetsHandlersCancelNavigation) {
  VirtualClock clock;
  Loop loop(clock);
  auto v = std::make_shared<FakeWebView>();
  ViewLog rec;
  rec.attach(*v);
  v->setViewport(Rect{0, 120, 1080, 1800});
  v->load("http://m.example/event/trial.do?type=A");
  // load() sends nothing until the loop runs, so handlers added right after it still hear
  // everything.
  EXPECT_TRUE(rec.log.empty());
  loop.advance(1);
  // The address changes before the load completes. A load asked for by the program sends no
  // "changing" event, which is kept for navigation that a handler may cancel.
  EXPECT_EQ(rec.log, (std::vector<std::string>{"changed http://m.example/event/trial.do?type=A",
                                               "complete http://m.example/event/trial.do?type=A"}));
  EXPECT_EQ(v->location(), "http://m.example/event/trial.do?type=A");

  // The returned handle is what removes this one listener later, leaving the recorder's own on the
  // same event.
  auto cancel = v->on(webevents::kLocationChanging, [](Event& e) { e.preventDefault(); });
  EXPECT_FALSE(v->navigate("http://m.example/next"));
  EXPECT_EQ(rec.log.back(), "changing http://m.example/next");
  EXPECT_EQ(v->location(), "http://m.example/event/trial.do?type=A");
  v->removeEventListener(webevents::kLocationChanging, cancel);
  EXPECT_TRUE(v->navigate("https://m.example/next"));
  // Refused although no handler cancels it any more, and the location stays at the last accepted
  // address.
  EXPECT_FALSE(v->navigate("file:///etc/passwd"));
  EXPECT_EQ(v->location(), "https://m.example/next");

  rec.log.clear();
  v->setFailing("http://127.0.0.1:1/");
  v->load("http://127.0.0.1:1/");
  // The second load does not replace the first: both report an error, in the order they were asked
  // for.
  v->load("javascript:alert(1)");
  loop.advance(1);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"error http://127.0.0.1:1/", "error javascript:alert(1)"}));

  // Release from inside a handler: nothing after it.
  rec.log.clear();
  // Released during "changed", the view must drop the "complete" that would normally follow.
  v->on(webevents::kLocationChanged, [p = v.get()](Event&) { p->release(); });
  v->load("http://m.example/again");
  loop.advance(1);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"changed http://m.example/again"}));
  EXPECT_EQ(v->calls().front(), "viewport 0 120 1080 1800");
  EXPECT_EQ(v->calls().back(), "release");
}
