// Test modules under the real stems, packaged into a temp asset folder, and a navigator with the players.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AG/cGlobal.h"
#include "DB/cDB.h"
#include "platform/app/AppShell.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/loader/HostEvent.h"
#include "platform/loader/ModuleRoot.h"
#include "platform/nav/Navigator.h"
#include "platform/time/Clock.h"
#include "platform/time/Loop.h"
#include "player/Splay.h"

namespace playertest {

using namespace platform;

// A module's own copy of the host event (the shell must not need to know its class).
class ModuleEvent : public HostEvent {
 public:
  using HostEvent::HostEvent;
};

class TestModule;

// What the module under a stem does; tests change it before the module loads.
struct ModuleSpec {
  bool main = true;
  bool backKey = false;
  std::function<void(TestModule&)> onStart;  // inside contentsStart
  std::function<void(TestModule&)> onBack;   // inside backKey
};

class TestModule : public ModuleRoot {
 public:
  TestModule(const ClipInit& init, const ModuleContext& ctx, std::string stem);
  ~TestModule() override;

  bool declaresMain() const override { return spec().main; }
  void contentsStart() override;
  bool hasBackKey() const override { return spec().backKey; }
  void backKey() override;
  void onUnload() override;

  // Sends a host event from this root, or from `from` (a child) so that it bubbles to the root.
  void send(const std::string& type, HostEvent::Param param = nullptr, DisplayObject* from = nullptr);
  // A child container of the root, to send from.
  std::shared_ptr<Container> child();
  // Starts a long sound owned by nobody (the release must still stop it).
  void playSound();

  const std::string stem;
  int starts = 0;
  int backKeys = 0;
  bool mainWasStageAtStart = false;
  bool closeHeardDuringStart = false;
  std::string orientationAtBuild;
  bool playingAtUnload = true;
  double volumeAtUnload = -1;
  bool unloaded = false;

  static std::map<std::string, ModuleSpec>& specs();
  static std::map<std::string, std::weak_ptr<TestModule>>& last();

 private:
  const ModuleSpec& spec() const { return specs()[stem]; }
  std::shared_ptr<Container> child_;
};

// A destination screen that records its arrival.
struct Arrival {
  std::string view;
  NavDataPtr data;
  std::string orientation;  // the shell's orientation when the screen was built
};

class PlayerFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Pushes a view at once and runs the push.
  void open(const std::string& view, NavDataPtr data = nullptr);
  // Runs turns until the top player's module has loaded (or a bound is reached).
  void load();
  void turns(int n = 4);
  // The top view's player controller, its group and module.
  moa::Splay* player() const;
  std::shared_ptr<TestModule> module(const std::string& stem) const;
  // {from, arg: {url}} (and page when given).
  static NavDataPtr record(const std::string& from, const std::string& url, Value page = Value());
  bool backKey() { return nav->backKey(); }

  std::filesystem::path root_;
  VirtualClock clock;
  Loop loop{clock};
  AppShell shell;
  StagePtr stage = std::make_shared<Stage>(1920, 1080);
  ViewRegistry registry;
  NavigatorPtr nav = std::make_shared<Navigator>(registry);
  std::vector<Arrival> arrivals;
};

}  // namespace playertest
