/*
 * Ties the loop, stage, pointer input, application shell and navigator into one running
 * application. Pointer events, the back key and activation are not acted on when the host reports
 * them: each is queued as a closure and runs in a loop turn. Orientation requests come the other
 * way, from the shell through the callback wrapped in the constructor. The asset files and image
 * downloader are installed through static calls and cleared by the destructor, so sessions should
 * not overlap.
 */
#include "hosts/common/Session.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#ifdef MOA_HAVE_APP
#include "app/AppEnvironment.h"
#endif
#include "platform/io/AssetFiles.h"
#include "platform/log/Log.h"
#include "platform/media/Media.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/curl/CurlImageDownloader.h"
#include "platform/sound/Mixer.h"

namespace moa::host {

Session::Session(platform::Clock& clock, const Options& options, int width, int height, double dpi,
                 platform::AppHost appHost)
    : options_(options),
      loop_(clock),
      stage_(std::make_shared<platform::Stage>(width, height)),
      dpi_(dpi),
      startWidth_(width),
      startHeight_(height) {
  std::error_code ec;
  // The error-code form makes a path that cannot be examined count as missing, so it ends in the
  // same message.
  if (!std::filesystem::is_directory(options_.assets, ec)) {
    throw std::runtime_error("the asset folder " + options_.assets + " does not exist (see --assets)");
  }
  platform::AssetFiles::setCurrent(std::make_shared<platform::AssetFiles>(options_.assets));
  stage_->setColor(0x000000);
  input_ = std::make_unique<platform::PointerInput>(*stage_);
  // The host's callback is moved into the lambda before the lambda takes its place, so hostTurn is
  // the host's own and not this wrapper. Any orientation other than "portrait" restores the
  // starting size.
  appHost.orientation = [this, hostTurn = std::move(appHost.orientation)](const std::string& o) {
    turn(o == "portrait");
    if (hostTurn) hostTurn(o);
  };
  shell_ = std::make_unique<platform::AppShell>(std::move(appHost));
  shell_->setSize(width, height);
  shell_->setDpi(dpi);
  if (options_.seed) shell_->seedRandom(*options_.seed);
  platform::ImageDownloader::install(std::make_shared<platform::CurlImageDownloader>(loop_));
  navigator_ = std::make_shared<platform::Navigator>();
  navigator_->setName("navigator");
  stage_->addChild(navigator_);
}

Session::~Session() {
  // Everything on the stage goes before the loop and the input it may still call.
  stage_->removeChildren();
  navigator_.reset();
  // One last turn while the input and shell still exist, because queued closures reach them
  // through `this`.
  loop_.runTurn();
  platform::Mixer::stopAll();
  platform::ImageDownloader::install(nullptr);
  platform::installMediaBackend({});
  input_.reset();
  shell_.reset();
  platform::AssetFiles::setCurrent(nullptr);
}

// Activation is only queued here, so the shell hears of it in a later loop turn, once the
// application has been built.
void Session::startApplication() {
  platform::log::debug("host", "stage ", stage_->stageWidth(), "x", stage_->stageHeight(), " at ", dpi_,
                       " dpi");
#ifdef MOA_HAVE_APP
  moa::startApplication(moa::AppEnvironment{*stage_, *navigator_, *shell_, options_.dataDir});
#endif
  // The program starts in the foreground, as a mobile application is activated when it is launched.
  setActive(true);
}

void Session::press(double x, double y) {
  loop_.postInput([this, x, y] { input_->press(x, y); });
}
void Session::move(double x, double y) {
  loop_.postInput([this, x, y] { input_->move(x, y); });
}
void Session::release(double x, double y) {
  loop_.postInput([this, x, y] { input_->release(x, y); });
}
void Session::wheel(double x, double y, double notches) {
  loop_.postInput([this, x, y, notches] { input_->wheel(x, y, notches); });
}
void Session::cancelPointer() {
  loop_.postInput([this] { input_->cancel(); });
}

void Session::backKey() {
  loop_.postInput([this] {
    // True means that nothing prevented the key's default. requestExit then only sets a flag,
    // which the host reads through exitRequested.
    if (input_->keyDown(platform::kKeyBack)) {
      platform::log::info("host", "back key: leaving the application");
      requestExit();
    }
  });
}

void Session::setActive(bool active) {
  loop_.postInput([this, active] {
    platform::log::debug("host", active ? "activate" : "deactivate");
    if (active) {
      shell_->activate();
    } else {
      shell_->deactivate();
    }
  });
}

void Session::turn(bool portrait) {
  portrait_ = portrait;
  int w = startWidth_, h = startHeight_;
  // A 1280 x 720 start becomes 720 x 1280, while a start that is already upright keeps its size.
  if (portrait) w = std::min(startWidth_, startHeight_), h = std::max(startWidth_, startHeight_);
  stage_->setSize(w, h);
  // The shell is still null while the constructor is making it, so a turn at that moment changes
  // the stage alone.
  if (shell_) shell_->setSize(w, h);
  platform::log::debug("host", portrait ? "portrait" : "landscape", ": stage ", w, "x", h);
}

platform::DisplayObject& Session::searchRoot() {
  if (auto* view = navigator_->activeView()) return *view;
  return *stage_;
}

}  // namespace moa::host
