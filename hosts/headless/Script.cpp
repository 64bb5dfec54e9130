/*
 * Turns script text into a list of commands and plays the list on a ScriptTarget. parseScript
 * checks the form of each line and stops at the first mistake, so runScript starts from
 * well-formed commands. What depends on the running program, such as whether an object or a view
 * exists, shows up only in runScript. Both report through ScriptError with the line number kept in
 * the command.
 */
#include "hosts/headless/Script.h"

#include <cmath>
#include <cstdint>
#include <sstream>

namespace moa::host {
namespace {

double number(int line, const std::string& word, const std::string& what) {
  try {
    std::size_t used = 0;
    double v = std::stod(word, &used);
    // stod stops quietly at the first character it cannot use, so "12px" is caught by the length
    // test. It also accepts "inf" and "nan", which isfinite refuses. Words that are no number, or
    // out of range, make it throw and reach the same error below.
    if (used == word.size() && std::isfinite(v)) return v;
  } catch (const std::exception&) {
  }
  throw ScriptError(line, what + " must be a number, got \"" + word + "\"");
}

}  // namespace

std::vector<ScriptCommand> parseScript(const std::string& text) {
  using V = ScriptCommand::Verb;
  std::vector<ScriptCommand> out;
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    // Counted before blank and comment lines are skipped, so the number matches the line in the
    // file.
    ++line;
    // The '#' counts anywhere, even inside a word, so no argument can contain one.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    ScriptCommand c;
    c.line = line;
    // Refers into w, which must therefore not grow or change for the rest of this pass.
    const std::string& verb = w[0];
    // n counts the arguments without the command word: "tap 10 20" has three words and wants 2.
    auto want = [&](std::size_t n, const char* form) {
      if (w.size() != n + 1) throw ScriptError(line, "usage: " + std::string(form));
    };
    if (verb == "tap" || verb == "press" || verb == "move" || verb == "release") {
      want(2, (verb + " X Y").c_str());
      c.verb = verb == "tap" ? V::Tap : verb == "press" ? V::Press : verb == "move" ? V::Move : V::Release;
      c.x = number(line, w[1], "X");
      c.y = number(line, w[2], "Y");
    } else if (verb == "back") {
      want(0, "back");
      c.verb = V::Back;
    } else if (verb == "wait") {
      want(1, "wait MS");
      c.verb = V::Wait;
      c.ms = number(line, w[1], "MS");
      // No NaN gets this far, since number() refuses it, so these two tests leave just 0 to
      // kMaxWaitMs.
      if (c.ms < 0) throw ScriptError(line, "wait MS must not be negative");
      if (c.ms > ScriptCommand::kMaxWaitMs) {
        throw ScriptError(line, "wait MS must be at most " + std::to_string(int(ScriptCommand::kMaxWaitMs)) +
                                    " (ten minutes)");
      }
    } else if (verb == "shot") {
      want(1, "shot FILE.png");
      c.verb = V::Shot;
      c.arg = w[1];
    } else if (verb == "deactivate" || verb == "activate") {
      want(0, verb.c_str());
      c.verb = verb == "activate" ? V::Activate : V::Deactivate;
    } else if (verb == "tap-on") {
      want(1, "tap-on NAME.NAME...");
      c.verb = V::TapOn;
      c.arg = w[1];
    } else if (verb == "tap-text") {
      if (w.size() < 2) throw ScriptError(line, "usage: tap-text TEXT");
      c.verb = V::TapText;
      // The words are joined again with single spaces, so a run of blanks in the script counts as
      // one.
      for (std::size_t i = 1; i < w.size(); ++i) c.arg += (i > 1 ? " " : "") + w[i];
    } else if (verb == "dump") {
      want(1, "dump FILE");
      c.verb = V::Dump;
      c.arg = w[1];
    } else if (verb == "expect-view") {
      want(1, "expect-view NAME");
      c.verb = V::ExpectView;
      c.arg = w[1];
    } else if (verb == "push") {
      if (w.size() < 2) throw ScriptError(line, "usage: push VIEW [KEY=VALUE ...]");
      c.verb = V::Push;
      c.arg = w[1];
      for (std::size_t i = 2; i < w.size(); ++i) {
        // The first '=' splits the word: "k=a=b" gives the key "k" and the value "a=b". "k=" is a
        // valid empty value, but "=v" has no key and is refused.
        std::size_t eq = w[i].find('=');
        if (eq == std::string::npos || eq == 0)
          throw ScriptError(line, "push: \"" + w[i] + "\" is no KEY=VALUE");
        c.fields.emplace_back(w[i].substr(0, eq), w[i].substr(eq + 1));
      }
    } else {
      throw ScriptError(line, "unknown command \"" + verb + "\"");
    }
    out.push_back(std::move(c));
  }
  return out;
}

void runScript(const std::vector<ScriptCommand>& commands, ScriptTarget& t) {
  using V = ScriptCommand::Verb;
  for (const auto& c : commands) {
    // Asked before each command. Once the program has ended, the remaining commands are dropped
    // without an error, expect-view among them.
    if (!t.running()) return;
    try {
      switch (c.verb) {
        case V::Tap:
          t.press(c.x, c.y);
          t.release(c.x, c.y);
          break;
        case V::Press:
          t.press(c.x, c.y);
          break;
        case V::Move:
          t.move(c.x, c.y);
          break;
        case V::Release:
          t.release(c.x, c.y);
          break;
        case V::Back:
          t.back();
          break;
        case V::Wait:
          t.wait(c.ms);
          break;
        case V::Shot:
          t.shot(c.arg);
          break;
        case V::Deactivate:
          t.setActive(false);
          break;
        case V::Activate:
          t.setActive(true);
          break;
        case V::TapOn:
          t.tapOn(c.arg);
          break;
        case V::TapText:
          t.tapText(c.arg);
          break;
        case V::Dump:
          t.dump(c.arg);
          break;
        case V::Push:
          t.push(c.arg, c.fields);
          break;
        case V::ExpectView: {
          // Compares the view active at this moment and does not wait for it; a script that
          // expects a slow change needs a wait before this command.
          std::string view = t.activeView();
          if (view != c.arg) {
            throw ScriptError(c.line, "expected view " + c.arg + ", the active view is " +
                                          (view.empty() ? std::string("none") : view));
          }
          break;
        }
      }
    } catch (const ScriptError&) {
      // It already names its line. Without this handler the next one would catch it too, as it
      // derives from std::exception, and put a second "line N:" in front.
      throw;
    } catch (const std::exception& e) {
      throw ScriptError(c.line, e.what());
    }
  }
}

}  // namespace moa::host
