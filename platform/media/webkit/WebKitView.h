// The WebKitGTK 4.1 web view: a borderless GTK window kept over the application window's rectangle.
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
// A new view pumped from `loop` (release it before the loop ends). Without a display it reports a
// load error for every load.
WebViewPtr makeWebKitView(Loop& loop);

}  // namespace platform
