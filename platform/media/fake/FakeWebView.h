// A headless web view: records loads and viewports, completes allowed loads, and lets tests play the page.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/media/WebView.h"

namespace platform {

class FakeWebView : public WebView {
 public:
  FakeWebView();
  ~FakeWebView() override;

  // On a later turn: an allowed address that is not failing gives location-changed and load-complete;
  // any other a load error.
  void load(const std::string& url) override;

  // The page starts a navigation: location-changing, then (unless prevented, and only for http(s))
  // location-changed and load-complete at once. Returns whether it went ahead.
  bool navigate(const std::string& url);
  // Loads of these addresses fail (as a refused connection would).
  void setFailing(const std::string& url) { failing_.insert(url); }

  // "load URL", "viewport X Y W H", "release", in order.
  const std::vector<std::string>& calls() const { return calls_; }
  bool shown() const { return !released(); }

  static std::shared_ptr<FakeWebView> last();
  static void setLast(const std::shared_ptr<FakeWebView>& v);

 protected:
  void releaseBackend() override;
  void viewportChanged() override;

 private:
  std::vector<std::string> calls_;
  std::set<std::string> failing_;
};

}  // namespace platform
