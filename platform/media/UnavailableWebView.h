// The web view of a build or a machine without a web view backend (or whose module cannot be loaded):
// every load reports an error.
#pragma once

#include "platform/media/WebView.h"

namespace platform {

class UnavailableWebView : public WebView {
 public:
  void load(const std::string& url) override;

 protected:
  void releaseBackend() override {}
};

}  // namespace platform
