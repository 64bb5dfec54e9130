// The sign-up web view: the service's sign-up page in the native web view, below a title bar with close.
#pragma once

#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/loader/ModuleRoot.h"
#include "platform/media/WebView.h"

namespace moa::webview {

// Root of the module "sign". It has no `main`: it starts itself. 100 ms after its start it makes the web
// view below `mcWebviewTitleBar` and loads the page request; every navigation the page starts is cancelled.
// The close button releases the view and sends "_closeContent"; leaving the stage releases the view.
class sign : public platform::ModuleRoot {
 public:
  static constexpr const char* kPagePath = "/event/trial.do";
  static constexpr double kStartDelayMs = 100;
  // The design height in portrait, which the stage's height is measured against.
  static constexpr double kPortraitHeight = 1920;

  sign(const platform::ClipInit& init, const platform::ModuleContext& context);
  ~sign() override;

  bool hasBackKey() const override { return true; }
  // Releases the web view; sends nothing.
  void backKey() override;
  // The close step; nothing calls it.
  void contentsEnd();
  void onUnload() override;

  // The request for the present values: HOMEPAGE_URL?type=..&childAgeCode=..&partCode=..
  std::string pageRequest() const;

  std::string HOMEPAGE_URL;
  std::string USER_NAME;
  std::string AGE_CODE = "01";
  std::string PART_CODE = "01";
  std::string TYPE = "A";

  const platform::WebViewPtr& webView() const { return webView_; }

 private:
  void startStep();
  void showView();
  void closeStep();
  void releaseView();

  std::shared_ptr<platform::Container> titleBar_;
  platform::WebViewPtr webView_;
  platform::ListenerHandle closeClick_;
  bool started_ = false;
  bool left_ = false;  // off the stage, or closed: no view is made any more
};

}  // namespace moa::webview
