// The application as the system code sees it: size, density, foreground state, and the host's services.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/app/AppHost.h"
#include "platform/event/EventDispatcher.h"

namespace platform {

// One shell per program, set up by the host. The newest shell alive is the current one; without any,
// current() gives a process-wide default that only records.
//
// Events on the shell (not bubbling): events::kActivate when the application comes to the foreground,
// events::kDeactivate when it goes to the background. They touch nothing by themselves.
class AppShell : public EventDispatcher {
 public:
  AppShell();
  explicit AppShell(AppHost host);
  ~AppShell() override;

  static AppShell& current();

  void setHost(AppHost host) { host_ = std::move(host); }
  const AppHost& host() const { return host_; }

  // The application's size in the units the screens are laid out in, as the host reports it.
  double width() const { return width_; }
  double height() const { return height_; }
  void setSize(double width, double height);

  // The density the display reports (or the host's override); 240 until the host sets it.
  double dpi() const { return dpi_; }
  void setDpi(double dpi);

  // Foreground state; the host calls these. Each call sends its event, repeated calls too.
  bool isActive() const { return active_; }
  void activate();
  void deactivate();

  // Rendering quality, "low" or "medium" (also "high", "best"): recorded and passed to the current
  // stage. Any other text is refused with a warning.
  const std::string& quality() const { return quality_; }
  bool setQuality(const std::string& quality);

  // Keeps the screen awake or lets it idle.
  bool keepAwake() const { return keepAwake_; }
  void setKeepAwake(bool on);

  // "portrait" or "landscape" (the start); any other text is refused with a warning.
  const std::string& orientation() const { return orientation_; }
  bool setOrientation(const std::string& orientation);

  // Asks the host to end the application.
  void exit();
  bool exitRequested() const { return exitRequested_; }

  // The operating system's name and version ("Linux", "6.1.0-18-amd64").
  std::string osName() const;
  std::string osVersion() const;

  // A uniform real in [0, 1). Seeded from the system at start; seedRandom makes runs reproducible.
  double random();
  void seedRandom(uint64_t seed) { rng_.seed(seed); }

  // Every request made to the host, in order ("keepAwake true", "orientation portrait", "exit",
  // "quality low"), whether or not the host handles it.
  const std::vector<std::string>& requests() const { return requests_; }
  void clearRequests() { requests_.clear(); }

 private:
  void record(std::string request);

  AppHost host_;
  double width_ = 1920;
  double height_ = 1080;
  double dpi_ = 240;
  bool active_ = false;
  std::string quality_ = "medium";
  bool keepAwake_ = false;
  std::string orientation_ = "landscape";
  bool exitRequested_ = false;
  std::mt19937_64 rng_;
  std::vector<std::string> requests_;
};

}  // namespace platform
