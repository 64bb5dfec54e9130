/*
 * Supplies random draws, text layout and timed calls to the modules. The random lists and numbers
 * draw through random(), so the application shell's generator decides them all. delayCall() and
 * animation() share one timer pattern: a given scope provides the timer, otherwise the completion
 * listener keeps it alive until it fires. arrangeString() relies on layOut() to predict where the
 * field will wrap its text.
 */
#include "content/lib/Utility.h"

#include <algorithm>
#include <sstream>

#include "platform/app/AppShell.h"
#include "platform/clip/Library.h"
#include "platform/event/Event.h"
#include "platform/log/Log.h"

namespace moa::lumora {

using platform::Value;

namespace {

constexpr double kTickMs = 1000.0 / 24.0;

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Greedy lines of words as a field of that width would lay them out; one line without a measurer.
std::vector<std::vector<std::string>> layOut(const std::string& text, const platform::TextField& field) {
  // Without a current measurer, or in a single-line field, each word counts as fitting and the
  // result is one line. Line breaks already in the text are lost, since words() splits at any
  // whitespace.
  auto* m = platform::TextMeasurer::current();
  std::vector<std::vector<std::string>> lines;
  std::vector<std::string> cur;
  std::string curText;
  for (const std::string& w : words(text)) {
    std::string trial = curText.empty() ? w : curText + " " + w;
    bool fits = !m || !field.multiline() || m->measure(trial, field.format(), 0).x <= field.boxWidth();
    // A word wider than the field still gets a line of its own: with `cur` empty nothing is
    // closed, so no empty line is produced.
    if (!cur.empty() && !fits) {
      lines.push_back(cur);
      cur.clear();
      curText = w;
    } else {
      curText = trial;
    }
    cur.push_back(w);
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

}  // namespace

double Utility::random() {
  return platform::AppShell::current().random();
}

std::size_t Utility::randomIndex(std::size_t n) {
  if (n == 0) return 0;
  auto i = static_cast<std::size_t>(std::floor(random() * static_cast<double>(n)));
  // The clamp covers a product that rounds up to n, which would be one past the last valid
  // position. For n = 4 and a draw of 0.6 the floor of 2.4 gives 2.
  return std::min(i, n - 1);
}

std::vector<int> Utility::createRandomList(int start, int count) {
  std::vector<int> pool = createSequenceList(start, count);
  std::vector<int> out;
  out.reserve(pool.size());
  while (!pool.empty()) {
    std::size_t at = randomIndex(pool.size());
    out.push_back(pool[at]);
    // Removing the drawn entry keeps the numbers distinct and shrinks the range of the next draw,
    // so the loop ends after as many draws as the pool had entries.
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return out;
}

std::vector<int> Utility::createRandomRangeList(int min, int max, int count) {
  std::vector<int> pool = createSequenceRangeList(min, max);
  // The pool is a local list, so losing its drawn entries affects no caller.
  return extractRandomList(pool, count);
}

std::vector<int> Utility::createSequenceList(int start, int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(start + i);
  return out;
}

std::vector<int> Utility::createSequenceRangeList(int min, int max) {
  std::vector<int> out;
  for (int i = min; i <= max; ++i) out.push_back(i);
  return out;
}

int Utility::creatRandomInt(int min, int max) {
  // The subtraction is done in double, so a wide range does not overflow int. Floor, unlike a
  // plain cast, keeps negative ranges even: for -2 .. 2 and a draw of 0.1 the sum is -1.5, which
  // gives -2, where cutting toward zero would give -1.
  return static_cast<int>(std::floor(random() * (static_cast<double>(max) - min + 1) + min));
}

std::string Utility::num2str(double value, int digits) {
  std::string text = Value(value).text();
  while (static_cast<int>(text.size()) < digits) text.insert(0, "0");
  return text;
}

std::string Utility::trim(const std::string& text) {
  const char* ws = " \t\r\n";
  std::size_t first = text.find_first_not_of(ws);
  // Text that is empty or all whitespace has no first character to keep, and the substr() below
  // needs valid positions.
  if (first == std::string::npos) return {};
  std::size_t last = text.find_last_not_of(ws);
  return text.substr(first, last - first + 1);
}

void Utility::arrangeString(const std::string& text, platform::TextField& field, int line) {
  field.setText(text);
  auto lines = layOut(text, field);
  const int last = static_cast<int>(lines.size()) - 2;  // the last line that has a line below it
  if (line < 0 || line > last) return;
  // Each step starts again from the given text, so only the move on line `last` remains.
  if (lines[last].size() < 2) return;  // a one-word line has nothing to hand on
  std::string out;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    for (std::size_t k = 0; k < lines[i].size(); ++k) {
      // Lines "a b c", "d e" and "f" become "a b c d", a line break, then "e f". The other breaks
      // are written as spaces and left to the field's own wrapping.
      if (!out.empty()) out += (i == last && k + 1 == lines[i].size()) ? "\n" : " ";
      out += lines[i][k];
    }
  }
  field.setText(out);
}

std::shared_ptr<platform::Timer> Utility::delayCall(int frames, ValuesCallback callback,
                                                    std::vector<Value> values, platform::Scope* scope) {
  auto timer = scope ? scope->timer(kTickMs, std::max(frames, 1))
                     : std::make_shared<platform::Timer>(kTickMs, std::max(frames, 1));
  // Without a scope the listener holds the timer until it has fired.
  std::weak_ptr<platform::Timer> weak = timer;
  // The timer owns the listener, the listener owns this holder and the holder owns the timer, a
  // deliberate cycle that lets an unscoped timer outlive the caller's pointer. With a scope the
  // holder is empty.
  auto hold = std::make_shared<std::shared_ptr<platform::Timer>>(scope ? nullptr : timer);
  timer->on(platform::events::kTimerComplete,
            [callback = std::move(callback), values = std::move(values), weak, hold](platform::Event&) {
              // Moving the pointer out breaks the cycle, and the local keeps the timer alive while
              // its listeners are removed and the callback runs.
              auto keep = std::move(*hold);  // released once this call ends
              if (auto t = weak.lock()) t->removeAllListeners();
              if (callback) callback(values);
            });
  timer->start();
  return timer;
}

std::shared_ptr<platform::Timer> Utility::delayCall(int frames, std::function<void()> callback,
                                                    platform::Scope* scope) {
  // Passing four arguments selects the overload with values, so this one does not call itself.
  return delayCall(
      frames,
      [callback = std::move(callback)](const std::vector<Value>&) {
        if (callback) callback();
      },
      {}, scope);
}

platform::DisplayObjectPtr Utility::extractClass(const std::string& className, platform::Library& library) {
  return library.create(className);
}

std::shared_ptr<platform::Timer> Utility::animation(const platform::DisplayObjectPtr& object, Targets targets,
                                                    std::function<void()> callback, int frames,
                                                    bool sendComplete, platform::Scope* scope) {
  if (!object) {
    platform::log::debug("content", "animation of no object");
    return nullptr;
  }
  frames = std::max(frames, 1);
  auto timer = scope ? scope->timer(kTickMs, frames) : std::make_shared<platform::Timer>(kTickMs, frames);
  // The object is held weakly, so a running animation does not prolong its life. Once it is gone
  // the ticks do nothing, and the end sends no "complete" and skips `callback`.
  std::weak_ptr<platform::DisplayObject> target = object;
  std::weak_ptr<platform::Timer> weak = timer;
  auto hold = std::make_shared<std::shared_ptr<platform::Timer>>(scope ? nullptr : timer);
  timer->on(platform::events::kTimer, [target, targets](platform::Event&) {
    auto o = target.lock();
    if (!o) return;
    double k = targets.easing;
    // Each tick covers a share of what is left: from 0 toward 100 with easing 0.5 the positions
    // are 50, 75, 87.5. The gap shrinks without closing, which is why the completion listener sets
    // the exact targets.
    if (targets.tx) o->setX(o->x() + (*targets.tx - o->x()) * k);
    if (targets.ty) o->setY(o->y() + (*targets.ty - o->y()) * k);
    if (targets.ta) o->setAlpha(o->alpha() + (*targets.ta - o->alpha()) * k);
    if (targets.ts) {
      o->setScaleX(o->scaleX() + (*targets.ts - o->scaleX()) * k);
      o->setScaleY(o->scaleY() + (*targets.ts - o->scaleY()) * k);
    }
  });
  timer->on(platform::events::kTimerComplete,
            [target, targets, callback = std::move(callback), sendComplete, weak, hold](platform::Event&) {
              auto keep = std::move(*hold);
              if (auto t = weak.lock()) t->removeAllListeners();
              auto o = target.lock();
              if (!o) return;
              if (targets.tx) o->setX(*targets.tx);
              if (targets.ty) o->setY(*targets.ty);
              if (targets.ta) o->setAlpha(*targets.ta);
              if (targets.ts) o->setScale(*targets.ts);
              if (sendComplete) {
                platform::Event done(platform::events::kComplete);
                o->dispatchEvent(done);
              }
              if (callback) callback();
            });
  timer->start();
  return timer;
}

int Utility::GetFrame(const std::string& label, const platform::Clip& clip) {
  int frame = clip.frameOfLabel(label);
  // Clip frames count from 1, so frame 1 is returned as 0, and a result of 0 or less from the
  // lookup becomes -1.
  return frame > 0 ? frame - 1 : -1;
}

}  // namespace moa::lumora
