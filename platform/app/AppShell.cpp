/*
 * Keeps the application's state and passes its requests on to the host. An accepted request first
 * stores the new state, then goes through record() into requests_, and last reaches the host
 * callback if one is set; a refused value stops before all three. Shells enter a shared list when
 * built and leave it when destroyed, and current() takes the newest.
 */
#include "platform/app/AppShell.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cmath>

#include "platform/display/Stage.h"
#include "platform/event/Event.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Shells alive, oldest first.
std::vector<AppShell*>& shells() {
  static std::vector<AppShell*> list;
  return list;
}

}  // namespace

AppShell::AppShell() : AppShell(AppHost{}) {}

AppShell::AppShell(AppHost host) : host_(std::move(host)), rng_(std::random_device{}()) {
  shells().push_back(this);
}

AppShell::~AppShell() {
  auto& list = shells();
  // Removes this shell wherever it stands, so shells may be destroyed in any order.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

AppShell& AppShell::current() {
  auto& list = shells();
  if (!list.empty()) return *list.back();
  // Built on the first call that finds no shell. Its constructor puts it in the list too, so a
  // shell made later still comes after it and becomes current.
  static AppShell fallback;
  return fallback;
}

void AppShell::record(std::string request) {
  // Logged before the move, which may leave the text empty.
  log::debug("app", request);
  requests_.push_back(std::move(request));
}

void AppShell::setSize(double width, double height) {
  // The negated comparisons also catch NaN, which is not greater than 0.
  if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) {
    log::warn("app", "size ", width, " x ", height, " refused: keeping ", width_, " x ", height_);
    return;
  }
  width_ = width;
  height_ = height;
}

void AppShell::setDpi(double dpi) {
  if (!(dpi > 0) || !std::isfinite(dpi)) {
    log::warn("app", "density ", dpi, " dpi refused: keeping ", dpi_);
    return;
  }
  dpi_ = dpi;
}

void AppShell::activate() {
  // Set before the event goes out, so listeners already see the new state.
  active_ = true;
  Event e(events::kActivate);
  dispatchEvent(e);
}

void AppShell::deactivate() {
  active_ = false;
  Event e(events::kDeactivate);
  dispatchEvent(e);
}

bool AppShell::setQuality(const std::string& quality) {
  static const char* const kKnown[] = {"low", "medium", "high", "best"};
  if (std::none_of(std::begin(kKnown), std::end(kKnown), [&](const char* k) { return quality == k; })) {
    log::warn("app", "rendering quality \"", quality, "\" is unknown: keeping \"", quality_, "\"");
    return false;
  }
  quality_ = quality;
  record("quality " + quality);
  if (Stage* stage = Stage::current()) stage->setQuality(quality);
  return true;
}

void AppShell::setKeepAwake(bool on) {
  keepAwake_ = on;
  record(on ? "keepAwake true" : "keepAwake false");
  if (host_.keepAwake) host_.keepAwake(on);
}

bool AppShell::setOrientation(const std::string& orientation) {
  if (orientation != "portrait" && orientation != "landscape") {
    log::warn("app", "orientation \"", orientation, "\" is unknown: keeping \"", orientation_, "\"");
    return false;
  }
  orientation_ = orientation;
  record("orientation " + orientation);
  if (host_.orientation) host_.orientation(orientation);
  return true;
}

void AppShell::exit() {
  exitRequested_ = true;
  record("exit");
  if (host_.exit) host_.exit();
}

std::string AppShell::osName() const {
  if (!host_.osName.empty()) return host_.osName;
  utsname u{};
  if (uname(&u) != 0 || u.sysname[0] == '\0') return "Linux";
  return u.sysname;
}

std::string AppShell::osVersion() const {
  if (!host_.osVersion.empty()) return host_.osVersion;
  utsname u{};
  if (uname(&u) != 0 || u.release[0] == '\0') return "unknown";
  return u.release;
}

// A draw of 2^63, for example, shifts down to 2^52 and gives 0.5.
double AppShell::random() {
  // The top 53 bits of one draw: exactly representable, never 1.
  return static_cast<double>(rng_() >> 11) * 0x1.0p-53;
}

}  // namespace platform
