// The program's side of the web view: opens libmoa_webkit.so with the first view and hands it what the
// host said before.
#include <optional>

#include "platform/media/BackendModule.h"
#include "platform/media/MediaModules.h"
#include "platform/media/UnavailableWebView.h"
#include "platform/media/webkit/WebKitView.h"

namespace platform {
namespace {

// What the host set so far, kept on the program's side because the module may not be open yet;
// open() replays it.
struct Settings {
  NativeWindow window;
  std::string dataDir;
  std::optional<double> loadTimeoutMs;
  const WebBackendTable* table = nullptr;  // once opened
};

Settings& settings() {
  static Settings s;
  return s;
}

// Hands the stored settings over only when the table differs from the one on record, so a second
// view replays nothing. From then on the setters below forward each change directly.
const WebBackendTable* open() {
  Settings& s = settings();
  auto* t = static_cast<const WebBackendTable*>(openBackendModule(kWebModuleFile, kWebModuleEntry));
  if (t && t != s.table) {
    s.table = t;
    t->setWindow(s.window, s.dataDir);
    // With no value from the host the module keeps its own 30000 ms.
    if (s.loadTimeoutMs) t->setLoadTimeout(*s.loadTimeoutMs);
  }
  return t;
}

}  // namespace

void setWebKitWindow(const NativeWindow& window, const std::string& dataDir) {
  Settings& s = settings();
  s.window = window;
  s.dataDir = dataDir;
  if (s.table) s.table->setWindow(window, dataDir);
}

void webKitWindowChanged() {
  if (const auto* t = settings().table) t->windowChanged();
}

void setWebKitLoadTimeout(double ms) {
  Settings& s = settings();
  s.loadTimeoutMs = ms;
  if (s.table) s.table->setLoadTimeout(ms);
}

bool webKitViewScreenRect(const WebView& view, int& x, int& y, int& width, int& height) {
  const auto* t = settings().table;
  return t && t->screenRect(view, x, y, width, height);
}

WebViewPtr makeWebKitView(Loop& loop) {
  if (const auto* t = open()) return t->makeView(loop);
  return std::make_shared<UnavailableWebView>();
}

}  // namespace platform
