// The WebKitGTK view, built as the module libmoa_webkit.so (the program opens it with the first view).
// The platform headers come before X11's, whose macros would break them.
#include "platform/media/webkit/WebKitView.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log/Log.h"
#include "platform/media/MediaModules.h"
#include "platform/time/Loop.h"

namespace platform {
namespace {

class WebKitView;

// State shared by all views of the module: one GTK, one web context, one host window. The views
// are raw pointers, so each must unregister before it dies.
struct Global {
  NativeWindow window;
  std::string dataDir;
  bool triedInit = false;
  bool gtkReady = false;
  WebKitWebContext* context = nullptr;
  std::vector<WebKitView*> views;
  double loadTimeoutMs = 30000;
  // One pump hook per loop that has views.
  struct Pump {
    Loop* loop;
    Loop::HookId hook;
    int users;
  };
  std::vector<Pump> pumps;
};

Global& global() {
  static Global g;
  return g;
}

// Does its work once. Later calls get the first outcome, so a display that failed to open is not
// tried again, and a data directory set after the first view no longer reaches the context.
bool initGtk() {
  Global& g = global();
  if (g.triedInit) return g.gtkReady;
  g.triedInit = true;
  // Has to precede gtk_init_check, which opens the display with the backends allowed by then.
  gdk_set_allowed_backends("x11");  // exact placement needs X11 (XWayland under Wayland)
  if (!gtk_init_check(nullptr, nullptr)) {
    log::error("webview",
               "GTK could not open the display (DISPLAY unset or no X server): the web view is unavailable");
    return false;
  }
  // Without a data directory the context is ephemeral: cookies and cache stay in memory and go
  // with it.
  if (g.dataDir.empty()) {
    g.context = webkit_web_context_new_ephemeral();
  } else {
    std::string cache = g.dataDir + "/cache";
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
        "base-data-directory", g.dataDir.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    g.context = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);
  }
  webkit_web_context_set_cache_model(g.context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  g_signal_connect(g.context, "download-started",
                   G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* d, gpointer) {
                     log::info("webview", "download refused");
                     webkit_download_cancel(d);
                   }),
                   nullptr);
  g.gtkReady = true;
  return true;
}

void pumpGtk();

// Two views on one loop share a single hook with users at 2, so GTK is not pumped twice a frame
// for them.
void addPumpUser(Loop& loop) {
  auto& pumps = global().pumps;
  for (auto& p : pumps) {
    if (p.loop == &loop) {
      ++p.users;
      return;
    }
  }
  // GTK is pumped on every frame while a view lives.
  pumps.push_back({&loop, loop.addHook(Loop::Step::Completions, &pumpGtk, [] { return true; }), 1});
}

void removePumpUser(Loop& loop) {
  auto& pumps = global().pumps;
  for (auto it = pumps.begin(); it != pumps.end(); ++it) {
    if (it->loop == &loop && --it->users == 0) {
      loop.removeHook(it->hook);
      // The erase invalidates the iterator, hence the return straight after it.
      pumps.erase(it);
      return;
    }
  }
}

class WebKitView : public WebView {
 public:
  explicit WebKitView(Loop& loop) : loop_(loop) {}
  ~WebKitView() override {
    unregister();
    destroyWidgets();
  }

  void create();
  void load(const std::string& url) override;
  void place(bool force);
  void markDirty() { dirty_ = true; }
  void checkLoadTime();
  // Null while hidden, which makes screenRect() answer false.
  GtkWidget* window() const { return shown_ ? window_ : nullptr; }

 protected:
  void releaseBackend() override;
  void viewportChanged() override {
    dirty_ = true;
    place(true);
  }

 private:
  static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* d, WebKitPolicyDecisionType type,
                                 gpointer self);
  static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self);
  static GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction*, gpointer);
  static gboolean onButtonPress(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean onKeyPress(GtkWidget*, GdkEventKey* event, gpointer self);
  // Keeps the view alive to the end of the loop turn (a handler may drop the last reference).
  void keepForTurn() { loop_.deferRelease(shared_from_this()); }
  void postError(const std::string& url, int code, const std::string& message);
  void unregister();
  void destroyWidgets();

  Loop& loop_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  // True from the end of create() until unregister(), so release followed by the destructor gives
  // the pump user back only once.
  bool registered_ = false;
  bool shown_ = false;
  bool dirty_ = true;
  // The geometry last applied; place() compares with it to leave the X server alone on frames
  // where nothing moved.
  int lastX_ = -1, lastY_ = -1, lastW_ = -1, lastH_ = -1;
  // Not cleared on commit: a non-empty value also tells place() that a load was asked for and the
  // window may show.
  std::string ownUrl_;  // the address of our own load, until it commits
  // True from load() until commit, a real failure or the timeout. Meanwhile the load clock runs
  // and our own address and its redirects pass without asking the host.
  bool ownPending_ = false;
  // Set on failure so that the finished event WebKit sends after a failed load is not reported as
  // a completed page.
  bool failed_ = false;
  double loadStartedAt_ = 0;
};

// When GTK is unavailable this returns with view_ still null, and load() then answers with an
// error instead.
void WebKitView::create() {
  if (!initGtk()) return;
  Global& g = global();
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
  gtk_window_set_type_hint(GTK_WINDOW(window_), GDK_WINDOW_TYPE_HINT_UTILITY);
  gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window_), TRUE);
  gtk_window_set_skip_pager_hint(GTK_WINDOW(window_), TRUE);
  gtk_window_set_resizable(GTK_WINDOW(window_), TRUE);
  view_ = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(g.context));
  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  g_signal_connect(view_, "decide-policy", G_CALLBACK(&WebKitView::onDecidePolicy), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(&WebKitView::onLoadChanged), this);
  g_signal_connect(view_, "load-failed", G_CALLBACK(&WebKitView::onLoadFailed), this);
  g_signal_connect(view_, "create", G_CALLBACK(&WebKitView::onCreate), this);
  gtk_widget_add_events(window_, GDK_BUTTON_PRESS_MASK);
  g_signal_connect(window_, "button-press-event", G_CALLBACK(&WebKitView::onButtonPress), this);
  // Connected to the window, this runs before the page sees the key.
  g_signal_connect(window_, "key-press-event", G_CALLBACK(&WebKitView::onKeyPress), this);
  // Realizing creates the GdkWindow without showing it; the transient link below needs one.
  gtk_widget_realize(window_);
  if (g.window.x11Window) {
    GdkDisplay* display = gdk_display_get_default();
    if (GDK_IS_X11_DISPLAY(display)) {
      GdkWindow* parent = gdk_x11_window_foreign_new_for_display(display, g.window.x11Window);
      if (parent) {
        // A window manager keeps a transient window above its parent, here the application's
        // window.
        gdk_window_set_transient_for(gtk_widget_get_window(window_), parent);
        g_object_unref(parent);
      }
    }
  }
  g.views.push_back(this);
  registered_ = true;
  addPumpUser(loop_);
}

void WebKitView::unregister() {
  if (!registered_) return;
  registered_ = false;
  auto& v = global().views;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  removePumpUser(loop_);
}

// The destructor's path. After releaseBackend() both pointers are null and nothing is left to do.
// Handlers are disconnected first because stopping a load can emit signals, which would reach an
// object being destroyed.
void WebKitView::destroyWidgets() {
  if (view_) {
    g_signal_handlers_disconnect_by_data(view_, this);
    webkit_web_view_stop_loading(view_);
    view_ = nullptr;
  }
  if (window_) {
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);  // destroys the view inside it
    window_ = nullptr;
  }
}

void WebKitView::releaseBackend() {
  if (view_) {
    g_signal_handlers_disconnect_by_data(view_, this);
    webkit_web_view_stop_loading(view_);
  }
  if (window_) gtk_widget_hide(window_);
  // The widgets go at the end of the turn: this may run inside one of their own signals.
  GtkWidget* window = window_;
  // Cleared at once, so a place() or destroyWidgets() later in the turn finds no widgets and
  // cannot touch those awaiting destruction.
  window_ = nullptr;
  view_ = nullptr;
  unregister();
  if (window) {
    g_signal_handlers_disconnect_by_data(window, this);
    // The hide must reach the X server now: once the last view has gone nothing pumps GTK any more.
    gdk_display_flush(gtk_widget_get_display(window));
    // Captures the widget alone, so it works even if the view is gone by then. It also runs GTK by
    // hand, because the pump hook may have been removed with the last view.
    loop_.callLater([window] {
      gtk_widget_destroy(window);
      for (int n = 0; n < 200 && g_main_context_iteration(nullptr, FALSE); ++n) {
      }
    });
  }
}

// Posted, so load() returns before the host hears of the failure. The weak pointer drops the error
// if the view has died in between.
void WebKitView::postError(const std::string& url, int code, const std::string& message) {
  std::weak_ptr<EventDispatcher> weak = weak_from_this();
  loop_.post([weak, url, code, message] {
    if (auto self = std::static_pointer_cast<WebKitView>(weak.lock()))
      self->sendLoadError(url, code, message);
  });
}

void WebKitView::load(const std::string& url) {
  if (released()) return;
  if (!allowedUrl(url)) {
    postError(url, 0, "only http and https addresses are shown");
    return;
  }
  if (!view_) {
    postError(url, 0, "the web view is unavailable (no display)");
    return;
  }
  // The address and the pending flag must be set before place(), which shows the window only for a
  // non-empty address, and before the load starts, since the policy handler compares against them.
  ownUrl_ = url;
  ownPending_ = true;
  failed_ = false;
  loadStartedAt_ = loop_.now();
  place(true);
  webkit_web_view_load_uri(view_, url.c_str());
}

// Turns the viewport into screen coordinates and applies them. Called with force false on every
// frame, it returns early unless something changed; force true also re-applies and raises an
// unchanged geometry.
void WebKitView::place(bool force) {
  if (!window_) return;
  Rect vp = viewport();
  if (global().window.stageToWindow) vp = global().window.stageToWindow(vp);
  int fx = 0, fy = 0, fw = 0, fh = 0;
  const auto& frame = global().window.frame;
  if (frame && !frame(fx, fy, fw, fh)) {
    // The application window is not known (minimised, say): the view hides until it is.
    if (shown_) gtk_widget_hide(window_);
    shown_ = false;
    // Makes the first call after the window is back go through, even if the geometry equals the
    // last one.
    dirty_ = true;
    return;
  }
  // Offsets are whole pixels: with the frame at (100, 50) and a viewport at (10.4, 20.6) the view
  // lands at (110, 71).
  int x = fx + static_cast<int>(std::lround(vp.x)), y = fy + static_cast<int>(std::lround(vp.y));
  int w = static_cast<int>(std::lround(vp.width)), h = static_cast<int>(std::lround(vp.height));
  if (!force && !dirty_ && x == lastX_ && y == lastY_ && w == lastW_ && h == lastH_) return;
  dirty_ = false;
  lastX_ = x, lastY_ = y, lastW_ = w, lastH_ = h;
  // GTK accepts only positive sizes in gtk_window_resize, so an empty viewport hides the window. A
  // width of 0.4 rounds to 0 and counts as empty.
  if (w <= 0 || h <= 0) {
    gtk_widget_hide(window_);
    shown_ = false;
    return;
  }
  gtk_window_move(GTK_WINDOW(window_), x, y);
  gtk_window_resize(GTK_WINDOW(window_), w, h);
  if (!shown_ && !ownUrl_.empty()) {
    gtk_widget_show_all(window_);
    shown_ = true;
  }
  if (GdkWindow* gw = gtk_widget_get_window(window_)) gdk_window_raise(gw);
}

// Runs on every frame. With a limit of 30000 ms, a load started at 5000 fails on the first frame
// at or after 35000, and clearing ownPending_ makes that happen once.
void WebKitView::checkLoadTime() {
  if (!ownPending_ || !view_ || loop_.now() - loadStartedAt_ < global().loadTimeoutMs) return;
  ownPending_ = false;
  failed_ = true;
  // Stopping the load can emit load-failed; blocking the handler meanwhile leaves the timeout as
  // the one failure handled here.
  g_signal_handlers_block_by_func(view_, reinterpret_cast<gpointer>(&WebKitView::onLoadFailed), this);
  webkit_web_view_stop_loading(view_);
  g_signal_handlers_unblock_by_func(view_, reinterpret_cast<gpointer>(&WebKitView::onLoadFailed), this);
  sendLoadError(ownUrl_, -1,
                "no page within " + std::to_string(static_cast<int>(global().loadTimeoutMs)) + " ms");
}

// Each path decides and returns TRUE, so WebKit's default handling never runs. New windows are
// refused, responses are judged by type alone, and navigations go through the address check before
// the host is asked.
gboolean WebKitView::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* d, WebKitPolicyDecisionType type,
                                    gpointer p) {
  auto* self = static_cast<WebKitView*>(p);
  self->keepForTurn();
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    log::debug("webview", "new window refused");
    webkit_policy_decision_ignore(d);
    return TRUE;
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    auto* r = WEBKIT_RESPONSE_POLICY_DECISION(d);
    if (!webkit_response_policy_decision_is_mime_type_supported(r)) {
      webkit_policy_decision_ignore(d);  // never a download
      return TRUE;
    }
    webkit_policy_decision_use(d);
    return TRUE;
  }
  auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(d);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nav);
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  std::string uri = webkit_uri_request_get_uri(request) ? webkit_uri_request_get_uri(request) : "";
  if (!allowedUrl(uri)) {
    log::info("webview", "refused navigation to ", uri.substr(0, 200));
    webkit_policy_decision_ignore(d);
    return TRUE;
  }
  // Our own load, and the redirects of it before it commits, go ahead unasked.
  if (self->ownPending_ && (uri == self->ownUrl_ || webkit_navigation_action_is_redirect(action))) {
    webkit_policy_decision_use(d);
    return TRUE;
  }
  // The host's answer is needed before returning, so this is a direct call, not a posted one;
  // false cancels the navigation.
  if (self->sendLocationChanging(uri)) {
    webkit_policy_decision_use(d);
  } else {
    webkit_policy_decision_ignore(d);
  }
  return TRUE;
}

// Follows a load from started through committed to finished. The host hears of a new location on
// commit and of completion on finish, the latter only if nothing failed in between.
void WebKitView::onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer p) {
  auto* self = static_cast<WebKitView*>(p);
  self->keepForTurn();
  const char* uri = webkit_web_view_get_uri(view);
  std::string location = uri ? uri : "";
  if (event == WEBKIT_LOAD_STARTED) {
    self->failed_ = false;
  } else if (event == WEBKIT_LOAD_COMMITTED) {
    // Remembered before the flag is cleared: only a load the host asked for gets an error for a
    // refused address, other navigations are just marked failed.
    bool own = self->ownPending_;
    self->ownPending_ = false;
    if (!allowedUrl(location)) {
      // The engine put a blank page in place of the address (a blocked port, for one).
      self->failed_ = true;
      if (own) self->sendLoadError(self->ownUrl_, -1, "the engine refused the address");
      return;
    }
    self->sendLocationChanged(location);
  } else if (event == WEBKIT_LOAD_FINISHED) {
    if (!self->failed_ && allowedUrl(location)) self->sendLoadComplete(location);
    self->failed_ = false;
  }
}

gboolean WebKitView::onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer p) {
  auto* self = static_cast<WebKitView*>(p);
  self->keepForTurn();
  self->failed_ = true;
  // Cancellation and policy refusals are not errors for the host. ownPending_ is left alone for
  // them: when a second load() interrupts the first, the first one's cancellation must not end the
  // wait for the second.
  bool cancelled = g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
                   g_error_matches(error, WEBKIT_POLICY_ERROR,
                                   WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
  log::debug("webview", "load-failed ", uri ? uri : "", ": ", error ? g_quark_to_string(error->domain) : "",
             " ", error ? error->code : 0, " ", error ? error->message : "");
  if (!cancelled) {
    self->ownPending_ = false;
    self->sendLoadError(uri ? uri : "", error ? error->code : -1, error ? error->message : "load failed");
  }
  return TRUE;  // no error page: the view shows what it had
}

GtkWidget* WebKitView::onCreate(WebKitWebView*, WebKitNavigationAction*, gpointer) {
  log::debug("webview", "new window refused");
  return nullptr;
}

// Returns FALSE so the click itself is still handled as usual.
gboolean WebKitView::onButtonPress(GtkWidget* widget, GdkEvent* event, gpointer) {
  // Without a window manager keys go to the application window: take the focus on a click.
  if (GdkWindow* gw = gtk_widget_get_window(widget)) gdk_window_focus(gw, gdk_event_get_time(event));
  return FALSE;
}

// Only Escape is taken, and only if the host gave a back key; every other key goes on to the page.
// The posted call owns a copy of the callback and needs nothing from the view.
gboolean WebKitView::onKeyPress(GtkWidget*, GdkEventKey* event, gpointer p) {
  auto* self = static_cast<WebKitView*>(p);
  const auto& backKey = global().window.backKey;
  if (event->keyval != GDK_KEY_Escape || !backKey) return FALSE;
  // Out of GTK's dispatch: the back key may close this very view.
  self->loop_.post([backKey] { backKey(); });
  return TRUE;
}

void pumpGtk() {
  Global& g = global();
  if (!g.gtkReady) return;
  // Walks a copy, since a call may lead the host to release views and change the list. The lookup
  // before each call skips a view that has left it.
  for (WebKitView* v : std::vector<WebKitView*>(g.views)) {
    if (std::find(g.views.begin(), g.views.end(), v) != g.views.end()) v->place(false);
    if (std::find(g.views.begin(), g.views.end(), v) != g.views.end()) v->checkLoadTime();
  }
  // FALSE means do not wait for events. The cap keeps a busy page from holding the loop: 500
  // pending iterations spread over three frames, 200, 200 and 100.
  for (int n = 0; n < 200 && g_main_context_iteration(nullptr, FALSE); ++n) {
  }
}

// Views read the frame and back key from here on each use, but the x11 parent only in create(), so
// existing views keep the parent they had.
void setWindow(const NativeWindow& window, const std::string& dataDir) {
  global().window = window;
  global().dataDir = dataDir;
}

// A view of another kind, a hidden one or one already released gives false, with the outputs
// untouched.
bool screenRect(const WebView& view, int& x, int& y, int& width, int& height) {
  const auto* v = dynamic_cast<const WebKitView*>(&view);
  GtkWidget* w = v ? v->window() : nullptr;
  GdkWindow* gw = w ? gtk_widget_get_window(w) : nullptr;
  if (!gw || !gtk_widget_get_visible(w)) return false;
  gdk_window_get_origin(gw, &x, &y);
  width = gdk_window_get_width(gw);
  height = gdk_window_get_height(gw);
  return true;
}

// Also affects a load in progress, as checkLoadTime() reads the limit on every frame.
void setLoadTimeout(double ms) {
  global().loadTimeoutMs = ms;
}

// Moves nothing itself: the next pumpGtk() places each marked view, raising it again even if its
// geometry is unchanged.
void windowChanged() {
  for (WebKitView* v : global().views) v->markDirty();
}

// Never null. Without a display the view still exists and its loads report the error.
WebViewPtr makeView(Loop& loop) {
  auto v = std::make_shared<WebKitView>(loop);
  v->create();
  return v;
}

// Positional initialisation: the entries must stay in the order of the fields of WebBackendTable.
const WebBackendTable kTable = {kMediaModuleVersion, &setWindow,  &windowChanged,
                                &setLoadTimeout,     &screenRect, &makeView};

}  // namespace
}  // namespace platform

// The program casts this pointer back to WebBackendTable. The table has static storage, so the
// pointer stays valid while the module is loaded.
MOA_MODULE_ENTRY const void* moa_web_backend() {
  return &platform::kTable;
}
