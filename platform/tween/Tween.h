// Time-based tweens of numeric properties of display objects, stepped by the loop after the frame ticks.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event/EventDispatcher.h"
#include "platform/time/Closable.h"
#include "platform/tween/Ease.h"

namespace platform {
class DisplayObject;
class Scope;
}  // namespace platform

namespace platform::tween {

class TweenEngine;

// One property to move to the value `to`. The built-in names x, y, scaleX, scaleY, rotation, alpha,
// width and height need a DisplayObject target; any other name needs `get` and `set`, which are called
// only while the target is alive (they may capture it by raw pointer). The name is what a later tween
// of the same target takes over.
struct Prop {
  std::string name;
  double to = 0;
  std::function<double()> get = {};
  std::function<void(double)> set = {};
};
using Props = std::vector<Prop>;

// A control point of a curve: values for some of the tween's properties (e.g. {{"x", 10}, {"y", -250}}).
using ControlPoint = std::map<std::string, double>;

struct Options {
  double delay = 0;  // seconds before the movement begins (the start values are read then)
  Ease ease = ease::quadOut;
  // Runs in the turn the end is reached, after the end values are set; never after a kill or a
  // replacement that took every property.
  std::function<void()> onComplete = {};
  // Runs after each step's values are set, the last step included.
  std::function<void()> onUpdate = {};
  // Control points that pull the path of each property they name (a quadratic Bezier from the start
  // value through the pull of the control value to the end value). With several control points the
  // path is a chain of quadratic segments joined at the midpoints between neighbouring control values.
  // The eased progress runs along the path.
  std::vector<ControlPoint> curve = {};
};

// A running tween. Made by to(); kept alive by the tween engine while it runs, so callers may drop it.
// Its target is held weakly: once the target is gone the tween ends without completing.
class Tween : public Closable, public std::enable_shared_from_this<Tween> {
 public:
  ~Tween() override;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Time paused does not count: the end moves later by the paused time.
  void pause();
  void resume();
  // Stops where it stands; the completion does not run.
  void kill();
  void close() override { kill(); }
  bool finished() const override { return !active_; }

  // From the start until the end, a kill, a full replacement or the loss of the target.
  bool isActive() const { return active_; }
  bool isPaused() const { return paused_; }
  double duration() const { return durationMs_ / 1000.0; }
  double delay() const { return delayMs_ / 1000.0; }
  // Whether this tween still moves `name` (false once another tween has taken it over).
  bool hasProperty(std::string_view name) const;
  // The target while it is alive, else null.
  std::shared_ptr<EventDispatcher> target() const { return target_.lock(); }

 private:
  friend class TweenEngine;
  enum class Builtin { None, X, Y, ScaleX, ScaleY, Rotation, Alpha, Width, Height };
  struct Channel {
    std::string name;
    Builtin builtin = Builtin::None;
    std::function<double()> get;
    std::function<void(double)> set;
    double from = 0;
    double to = 0;
    std::vector<double> control;
    bool taken = false;  // another tween took the property over
  };

  Tween() = default;
  double read(const Channel& c, DisplayObject* d) const;
  void write(const Channel& c, DisplayObject* d, double v) const;
  // Advances to loop time `now` (ms); returns true when this step reached the end.
  bool advance(double now);
  // Start and end of the movement in loop time; a paused tween ends at infinity.
  double startTime(double now) const;
  double endTime(double now) const;
  void finish();
  void releaseResources();

  std::weak_ptr<TweenEngine> engine_;
  std::weak_ptr<EventDispatcher> target_;
  const EventDispatcher* key_ = nullptr;
  DisplayObject* display_ = nullptr;  // the target as a display object, valid while target_ lives
  std::vector<Channel> channels_;
  std::size_t live_ = 0;  // channels not taken over
  Ease ease_ = ease::quadOut;
  std::function<void()> onComplete_;
  std::function<void()> onUpdate_;
  double createdAt_ = 0;
  double delayMs_ = 0;
  double durationMs_ = 0;
  double pausedAt_ = 0;
  double pausedTotal_ = 0;
  bool active_ = false;
  bool paused_ = false;
  bool started_ = false;
};

// Starts a tween of `target` lasting `seconds`, for example
//   tween::to(box, 0.5, {{"y", 104}}, {.delay = 0.2, .ease = tween::ease::backOut}, &scope);
//   tween::to(digit, 1.0, {{"y", y + 800}, {"rotation", 40}},
//             {.ease = tween::ease::quadIn, .curve = {{{"y", y - 250}}}}); Each named property of the target
//             that another tween is
// moving over the same stretch of time is taken from that tween (a tween left with no property ends
// without completing). Owned by `scope` when given: closing the scope kills it. Without a loop, or
// without a target, it logs and returns a tween that is not active.
std::shared_ptr<Tween> to(const std::shared_ptr<EventDispatcher>& target, double seconds, Props props,
                          Options options = {}, Scope* scope = nullptr);
// The same for a target held by a shared pointer somewhere (display objects always are).
std::shared_ptr<Tween> to(EventDispatcher& target, double seconds, Props props, Options options = {},
                          Scope* scope = nullptr);

// Kills every tween of `target`; no completion runs.
void killTweensOf(const EventDispatcher* target);
// Whether any active tween moves `target`.
bool isTweening(const EventDispatcher* target);
// Active tweens on the current loop (the host renders while any runs).
std::size_t activeCount();

// The value at eased progress `e` of a path from `from` to `to` pulled by `control` (see Options::curve).
double curveValue(double from, double to, const std::vector<double>& control, double e);

}  // namespace platform::tween
