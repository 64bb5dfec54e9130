#include "hosts/sdl/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "hosts/common/RendererChoice.h"
#include "hosts/common/Session.h"
#include "hosts/common/WindowMapping.h"
#include "hosts/sdl/OpenGlProbe.h"
#include "hosts/sdl/X11Window.h"
#include "platform/display/DisplayObject.h"
#include "platform/log/Log.h"
#include "platform/media/Media.h"
#include "platform/render/StageRenderer.h"
#include "platform/render/sdl/SdlTarget.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Clock.h"

namespace moa::host {
namespace {

struct SdlVideo {
  bool ok = false;
  SdlVideo() { ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; }
  ~SdlVideo() {
    if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// The title in Latin letters, for tools that read only the legacy window name.
constexpr const char* kLatinTitle = "Moa Chaeksup";

double displayDpi(SDL_Window* window) {
  float ddpi = 0, hdpi = 0, vdpi = 0;
  int index = SDL_GetWindowDisplayIndex(window);
  if (index >= 0 && SDL_GetDisplayDPI(index, &ddpi, &hdpi, &vdpi) == 0 && ddpi > 0) return ddpi;
  return 96;  // what desktop displays report when they report nothing
}

// The probe for the renderer plan, saying in the log why the software renderer is taken.
bool openGlOnCpu() {
  std::string why;
  if (!openGlDrawsOnCpu(&why)) return false;
  platform::log::info("host", why, ": using SDL's software renderer");
  return true;
}

// The accelerated renderer on a GPU, SDL's software renderer where OpenGL would rasterise on the CPU
// anyway (or when asked for); the software one too when no accelerated one can be made.
SDL_Renderer* createRenderer(SDL_Window* window, Options::Renderer kind) {
  RendererPlan plan = planRenderer(kind, openGlOnCpu);
  // Before the window's surface is first made, which reads it.
  if (plan.plainFramebuffer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* r = nullptr;
  if (!plan.software)
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return r;
}

class SdlHost {
 public:
  explicit SdlHost(const Options& options) : options_(options) {}

  int run() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The click that gives the window the focus back from the web view is a click too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
#if defined(__linux__) && !defined(__ANDROID__)
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
      return noDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
#endif
    SdlVideo video;
    if (!video.ok) return noDisplay(SDL_GetError());
    // SDL falls back to drivers that show nothing; only take them when asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
      return noDisplay("no window system is running");
    }
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = options_.width, h = options_.height;
    if (options_.fullscreen) {
      // A window manager makes the window fullscreen; without one, the window itself is made to cover the
      // display, borderless, so that it fills the screen either way.
      flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
      SDL_Rect display{};
      if (SDL_GetDisplayBounds(0, &display) == 0 && display.w > 0 && display.h > 0) {
        x = display.x, y = display.y, w = display.w, h = display.h;
      }
    }
    window_.reset(SDL_CreateWindow("모아책숲", x, y, w, h, flags));
    if (!window_) return noDisplay(SDL_GetError());
    sdlRenderer_.reset(createRenderer(window_.get(), options_.renderer));
    if (!sdlRenderer_) return noDisplay(SDL_GetError());
    renderer_ = platform::createSdlStageRenderer(sdlRenderer_.get());
    // After the renderer: an OpenGL one may have made the X11 window anew.
    x11SetLegacyName(window_.get(), kLatinTitle);

    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(sdlRenderer_.get(), &pw, &ph);
    double dpi = options_.dpi.value_or(displayDpi(window_.get()));
    platform::AppHost appHost;
    appHost.keepAwake = [](bool on) { on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); };
    appHost.orientation = [this](const std::string&) { turned(); };
    session_ = std::make_unique<Session>(clock_, options_, pw, ph, dpi, std::move(appHost));
    platform::sound::initialise(platform::sound::Backend::OpenAL | platform::sound::Backend::Headless);
    installMedia();
    wakeEvent_ = SDL_RegisterEvents(1);
    session_->loop().setWakeup([type = wakeEvent_] {
      SDL_Event e{};
      e.type = type;
      SDL_PushEvent(&e);
    });
    SDL_DisableScreenSaver();
    session_->startApplication();
    loop();
    session_->loop().setWakeup(nullptr);
    session_.reset();
    platform::sound::shutdown();
    return 0;
  }

 private:
  int noDisplay(const char* why) {
    reportError(std::string("no display could be opened (") + why +
                "); run it headless: moa --headless --script FILE");
    return 1;
  }

  // Video through libmpv; the web view in its own window kept over ours (X11 only).
  void installMedia() {
    platform::NativeMediaOptions o;
    o.window.x11Window = x11WindowOf(window_.get());
    if (o.window.x11Window == 0) {
      platform::log::info("host", "the web view needs an X11 window; pages will not open");
    }
    SDL_Window* win = window_.get();
    o.window.frame = [win](int& x, int& y, int& w, int& h) {
      if (SDL_GetWindowFlags(win) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return false;
      if (!x11WindowOrigin(win, x, y)) SDL_GetWindowPosition(win, &x, &y);
      SDL_GetWindowSize(win, &w, &h);
      return true;
    };
    // The web view's viewport is in stage pixels: it lies over the stage wherever the stage is shown.
    o.window.stageToWindow = [this](const platform::Rect& r) { return mapping().toWindow(r); };
    // Escape in a web view that has the keyboard is the back key; the keyboard comes back to our window.
    o.window.backKey = [this, win] {
      SDL_SetWindowInputFocus(win);
      session_->backKey();
    };
    o.webDataDir = options_.dataDir.empty() ? std::string() : options_.dataDir + "/web";
    // Nothing to play on: the player's audio outputs would only fail, each printing why.
    if (!platform::sound::outputDeviceFound()) o.audioOutput = "null";
    platform::installMediaBackend(platform::nativeMediaBackend(o));
  }

  // The stage as it is shown in the window now (its size and the window's may have changed since the
  // last frame).
  WindowMapping mapping() {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    SDL_GetRendererOutputSize(sdlRenderer_.get(), &pw, &ph);
    return WindowMapping(session_->stage().stageWidth(), session_->stage().stageHeight(), ww, wh, pw, ph);
  }

  // Window coordinates to stage pixels.
  void toStage(int wx, int wy, double& sx, double& sy) {
    platform::Point p = mapping().toStage({double(wx), double(wy)});
    sx = p.x;
    sy = p.y;
  }

  void handle(const SDL_Event& e) {
    double x = 0, y = 0;
    switch (e.type) {
      case SDL_QUIT:
        session_->requestExit();
        break;
      case SDL_MOUSEBUTTONDOWN:
        SDL_SetWindowInputFocus(window_.get());  // back from a web view that had it
        if (e.button.button == SDL_BUTTON_LEFT) {
          toStage(e.button.x, e.button.y, x, y);
          session_->press(x, y);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
          toStage(e.button.x, e.button.y, x, y);
          session_->release(x, y);
        }
        break;
      case SDL_MOUSEMOTION:
        toStage(e.motion.x, e.motion.y, x, y);
        session_->move(x, y);
        break;
      case SDL_MOUSEWHEEL:
        wheel(e.wheel);
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
          session_->backKey();
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        setActive(false);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        setActive(true);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            setActive(false);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            setActive(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_LEAVE:
            if (SDL_GetMouseState(nullptr, nullptr) == 0) break;
            session_->cancelPointer();
            break;
          case SDL_WINDOWEVENT_MOVED:
            platform::nativeWindowChanged();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The stage keeps its size; it is shown scaled to the new window.
            platform::nativeWindowChanged();
            dirty_ = true;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            dirty_ = true;
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }

  // The wheel acts where the mouse is.
  void wheel(const SDL_MouseWheelEvent& w) {
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    WindowMapping::Wheel turn =
        mapping().wheel({double(mx), double(my)}, w.preciseY, w.direction == SDL_MOUSEWHEEL_FLIPPED);
    session_->wheel(turn.stage.x, turn.stage.y, turn.notches);
  }

  // The session has turned the stage; the window stays as it is and shows the turned stage in it.
  void turned() {
    platform::nativeWindowChanged();
    dirty_ = true;
  }

  void setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    session_->setActive(active);
  }

  void loop() {
    uint64_t drawn = 0;
    while (!session_->exitRequested()) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) handle(e);
      session_->loop().runTurn();
      if (session_->exitRequested()) break;
      if (dirty_ || platform::DisplayObject::revision() != drawn) {
        drawn = platform::DisplayObject::revision();
        drawFrame();
      }
      waitForWork();
    }
  }

  // Only a changed tree is drawn again, and only where its pixels changed; the window is presented only
  // when they did (or when it needs the whole frame again: shown, exposed, resized).
  void drawFrame() {
    bool whole = dirty_;
    dirty_ = false;
    if (whole) {
      renderer_->render(session_->stage());
    } else if (!renderer_->renderChanges(session_->stage())) {
      return;
    }
    renderer_->present();
    if (!shownFirst_) {
      shownFirst_ = true;
      platform::log::info("host", "first frame shown");
    }
  }

  // Sleeps until the next timer or frame that has work, or until input or a posted completion (which
  // pushes the wake event) comes; with nothing due at all, only those wake it.
  void waitForWork() {
    double wait = session_->loop().nextDue() - clock_.now();
    if (wait <= 0) return;
    SDL_Event e;
    bool got = std::isinf(wait) ? SDL_WaitEvent(&e) == 1
                                : SDL_WaitEventTimeout(&e, static_cast<int>(std::min(std::ceil(wait), 1e9))) == 1;
    if (got) handle(e);
  }

  Options options_;
  bool shownFirst_ = false;
  platform::RealClock clock_;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> sdlRenderer_;
  std::unique_ptr<platform::StageRenderer> renderer_;
  std::unique_ptr<Session> session_;
  Uint32 wakeEvent_ = 0;
  bool active_ = true;
  bool dirty_ = true;
};

}  // namespace

int runSdlHost(const Options& options) {
  SdlHost host(options);
  return host.run();
}

}  // namespace moa::host
