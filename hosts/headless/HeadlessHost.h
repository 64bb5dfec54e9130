// The headless host: a virtual clock, a 1920 x 1080 software frame, no display or audio device, and a script.
#pragma once

#include <memory>
#include <string>

#include "hosts/common/Options.h"
#include "hosts/common/Session.h"
#include "hosts/headless/Script.h"
#include "platform/render/StageRenderer.h"
#include "platform/time/Clock.h"

namespace moa::host {

class HeadlessHost : public ScriptTarget {
 public:
  static constexpr int kWidth = 1920;
  static constexpr int kHeight = 1080;
  static constexpr double kDpi = 240;

  explicit HeadlessHost(const Options& options);
  ~HeadlessHost() override;

  Session& session() { return *session_; }
  // Made by the first shot: a script that takes none never holds the frame's 8 MB.
  platform::StageRenderer& renderer();

  // Starts the application and runs the script (the options' file, else standard input).
  // Returns the exit code: 0, or 2 for a script error or a failed expectation.
  int run();

  // ScriptTarget
  void press(double x, double y) override;
  void move(double x, double y) override;
  void release(double x, double y) override;
  void back() override;
  void wait(double ms) override;
  void shot(const std::string& file) override;
  void setActive(bool active) override;
  void tapOn(const std::string& path) override;
  void tapText(const std::string& text) override;
  void dump(const std::string& file) override;
  void push(const std::string& view, const std::vector<std::pair<std::string, std::string>>& fields) override;
  std::string activeView() override;
  bool running() override;

 private:
  // One frame of virtual time, so that what the input started is seen.
  void step();

  platform::VirtualClock clock_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<platform::StageRenderer> renderer_;
};

}  // namespace moa::host
