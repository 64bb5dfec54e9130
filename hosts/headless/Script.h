// The headless host's script language: one command a line, '#' comments, design-space coordinates.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace moa::host {

struct ScriptCommand {
  // The longest `wait` (ten minutes of program time).
  static constexpr double kMaxWaitMs = 600000;

  enum class Verb {
    Tap,
    Press,
    Move,
    Release,
    Back,
    Wait,
    Shot,
    Deactivate,
    Activate,
    TapOn,
    TapText,
    Dump,
    ExpectView,
    Push
  };
  int line = 0;
  Verb verb = Verb::Wait;
  double x = 0, y = 0;  // tap, press, move, release
  double ms = 0;        // wait: 0..kMaxWaitMs
  // shot, dump: a file; tap-on: a dotted path; tap-text: a text; expect-view, push: a view name
  std::string arg;
  // push: the navigation data as KEY=VALUE pairs, a dotted KEY naming a field of a nested record.
  std::vector<std::pair<std::string, std::string>> fields;
};

// A script error or a failed expectation, naming the line. what() quotes the script escaped and cut as
// a log line would; message() is the same text whole, for the log to escape and cut once.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ": " + platform::log::printable(message)),
        line_(line),
        message_("line " + std::to_string(line) + ": " + message) {}
  int line() const { return line_; }
  const std::string& message() const { return message_; }

 private:
  int line_;
  std::string message_;
};

// Throws ScriptError for an unknown command or bad arguments.
std::vector<ScriptCommand> parseScript(const std::string& text);

// What a script acts on.
class ScriptTarget {
 public:
  virtual ~ScriptTarget() = default;
  virtual void press(double x, double y) = 0;
  virtual void move(double x, double y) = 0;
  virtual void release(double x, double y) = 0;
  virtual void back() = 0;
  virtual void wait(double ms) = 0;
  virtual void shot(const std::string& file) = 0;
  virtual void setActive(bool active) = 0;
  // Throws std::runtime_error when the path names no visible object.
  virtual void tapOn(const std::string& path) = 0;
  // Taps the visible text field that shows exactly `text`; throws std::runtime_error when none does.
  virtual void tapText(const std::string& text) { throw std::runtime_error("cannot tap a text: " + text); }
  virtual void dump(const std::string& file) = 0;
  // Pushes the view at once with the navigation data made of `fields` (none when empty).
  virtual void push(const std::string& view,
                    const std::vector<std::pair<std::string, std::string>>& fields) = 0;
  // The active view's name, or empty.
  virtual std::string activeView() = 0;
  // False once the program has asked to end.
  virtual bool running() = 0;
};

// Runs the commands in order until the end or until the program ends. Errors come as ScriptError.
void runScript(const std::vector<ScriptCommand>& commands, ScriptTarget& target);

}  // namespace moa::host
