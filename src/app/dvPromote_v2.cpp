/*
 * Owns the single running application, from the host's environment to the first screen.
 * startApplication() replaces the held instance and calls start(), which sets the global sizes,
 * fills the registries and pushes the first screen by name. From then on the shell's activate and
 * deactivate events drive active() and deactive().
 */
#include "app/dvPromote_v2.h"

#include "AG/cGlobal.h"
#include "DB/cDB.h"
#include "platform/display/Stage.h"
#include "platform/log/Log.h"
#include "platform/sound/Mixer.h"
#include "views/Views.h"

#if __has_include("content/Modules.h")
#include "content/Modules.h"
#include "platform/loader/ModuleRegistry.h"
// A build without the content modules still compiles; start() then leaves out their registration.
#define MOA_HAVE_MODULES 1
#endif

namespace moa {

namespace {

std::unique_ptr<dvPromote_v2>& theApp() {
  static std::unique_ptr<dvPromote_v2> app;
  return app;
}

constexpr const char* kTag = "app";

}  // namespace

dvPromote_v2::dvPromote_v2(const AppEnvironment& env)
    : stage_(env.stage),
      navigator_(env.navigator.weak_from_this()),
      nav_(env.navigator),
      shell_(env.shell),
      dataDir_(env.dataDir),
      navShared_(!navigator_.expired()) {
  stage_.setColor(kBackground);
  onActivate_ = platform::makeListener([this](platform::Event&) { active(); });
  onDeactivate_ = platform::makeListener([this](platform::Event&) { deactive(); });
  shell_.addEventListener(platform::events::kActivate, onActivate_, true);
  shell_.addEventListener(platform::events::kDeactivate, onDeactivate_, true);
}

dvPromote_v2::~dvPromote_v2() = default;

dvPromote_v2* dvPromote_v2::current() {
  return theApp().get();
}

bool dvPromote_v2::onDisplay() const {
  // nav_ is a plain reference, so it may be used only while the navigator lives. The weak pointer
  // can tell that only for a navigator held by a shared pointer, which navShared_ recorded at
  // construction; otherwise expiry means nothing.
  if (navShared_ && navigator_.expired()) return false;
  return nav_.stage() != nullptr;
}

void dvPromote_v2::init() {
  cDB::setDataDir(dataDir_);
  cGlobal::setSize(shell_.width(), shell_.height());
  cGlobal::setScale(shell_.dpi());
  cGlobal::init();
}

void dvPromote_v2::start() {
  init();
  registerViews(nav_.registry());
#ifdef MOA_HAVE_MODULES
  registerModules(platform::ModuleRegistry::global());
#endif
  // Last, because the screen is asked for by name and its view has to be registered by then.
  nav_.push(kFirstScreen, nullptr, cGlobal::change);
}

void dvPromote_v2::active() {
  cGlobal::setForeground(true);
  platform::Mixer::setMasterVolume(1);
  // Sound and the foreground flag follow the event in any case; quality and keep-awake change only
  // while on display. deactive() mirrors this.
  if (!onDisplay()) return;
  shell_.setQuality("medium");
  shell_.setKeepAwake(true);
}

void dvPromote_v2::deactive() {
  cGlobal::setForeground(false);
  platform::Mixer::setMasterVolume(0);
  if (!onDisplay()) return;
  shell_.setQuality("low");
  shell_.setKeepAwake(false);
}

void startApplication(const AppEnvironment& env) {
  auto& app = theApp();
  // Reset first: a plain assignment would build the new application while the old one was still
  // alive and listening.
  app.reset();  // a new start (tests start several) replaces the previous application
  app = std::make_unique<dvPromote_v2>(env);
  platform::log::debug(kTag, "start: ", env.shell.width(), " x ", env.shell.height(), " at ", env.shell.dpi(),
                       " dpi, data in ", env.dataDir.empty() ? std::string("memory") : env.dataDir);
  app->start();
}

}  // namespace moa
