// The WebKitGTK 4.1 web view: a borderless GTK window kept over the application window's rectangle.
// It lives in the module libmoa_webkit.so, opened by the first view made (BackendModule.h); what is set
// before then is handed to it when it opens.
#pragma once

#include <string>

#include "platform/media/NativeWindow.h"
#include "platform/media/WebView.h"

namespace platform {

class Loop;

// The application window that views are placed over, and where WebKit keeps its data ("" : memory).
void setWebKitWindow(const NativeWindow& window, const std::string& dataDir);
// Views reposition and raise themselves on the next turn.
void webKitWindowChanged();
// Our own load that neither shows a page nor fails by then reports a load error (default 30 s).
void setWebKitLoadTimeout(double ms);
// Where a WebKit view's window is on the screen now (tests); false when it is not shown.
bool webKitViewScreenRect(const WebView& view, int& x, int& y, int& width, int& height);
// A new view pumped from `loop` (release it before the loop ends). Without a display, or when the module
// cannot be loaded, it reports a load error for every load.
WebViewPtr makeWebKitView(Loop& loop);

}  // namespace platform
