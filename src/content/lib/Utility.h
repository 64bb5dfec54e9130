// Shared static helpers of the modules: random lists, shuffles, number text, delayed calls, small animations.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/clip/Clip.h"
#include "platform/core/Value.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/TextField.h"
#include "platform/time/Scope.h"
#include "platform/time/Timer.h"

namespace moa::lumora {

class Utility {
 public:
  // A uniform real in [0, 1) from the application shell (seed it there for repeatable runs).
  static double random();
  // The whole part of random() x n: a position in a list of n.
  static std::size_t randomIndex(std::size_t n);

  // n random exchanges of two independently drawn positions (n = the list's length); in place.
  template <class T>
  static std::vector<T>& mixList(std::vector<T>& list) {
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t a = randomIndex(n);
      std::size_t b = randomIndex(n);
      std::swap(list[a], list[b]);
    }
    return list;
  }
  // start .. start+count-1 in a uniformly random order.
  static std::vector<int> createRandomList(int start, int count);
  // `count` distinct integers of min .. max drawn at random (0, or more than there are: all of them).
  static std::vector<int> createRandomRangeList(int min, int max, int count = 0);
  static std::vector<int> createSequenceList(int start, int count);
  // min .. max ascending; empty when max < min.
  static std::vector<int> createSequenceRangeList(int min, int max);
  template <class T>
  static std::vector<T> createOneValueList(int size, const T& value) {
    return std::vector<T>(size > 0 ? static_cast<std::size_t>(size) : 0, value);
  }
  // `count` entries (0: all) drawn at random without repetition; the drawn entries leave `source`.
  template <class T>
  static std::vector<T> extractRandomList(std::vector<T>& source, int count = 0) {
    std::size_t want = (count <= 0 || static_cast<std::size_t>(count) > source.size())
                           ? source.size()
                           : static_cast<std::size_t>(count);
    std::vector<T> out;
    out.reserve(want);
    while (out.size() < want) {
      std::size_t at = randomIndex(source.size());
      out.push_back(std::move(source[at]));
      source.erase(source.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return out;
  }
  // min .. max, both included: floor(r x (max - min + 1) + min).
  static int creatRandomInt(int min, int max);

  // The value's decimal text with leading zeros up to `digits`.
  static std::string num2str(double value, int digits);
  // Without leading and trailing spaces, tabs, carriage returns and line feeds.
  static std::string trim(const std::string& text);
  // Sets the field's text; when it spans several lines, the last word of line `line` moves to the start
  // of the next one (each further line starts again from the given text, so only the last move stays).
  static void arrangeString(const std::string& text, platform::TextField& field, int line = 0);

  using ValuesCallback = std::function<void(const std::vector<platform::Value>&)>;
  // Calls `callback` after frames/24 s (a timer of 1000/24 ms repeated `frames` times) with `values`.
  // Owned by `scope` when given; else the timer keeps itself until it has fired.
  static std::shared_ptr<platform::Timer> delayCall(int frames, ValuesCallback callback,
                                                    std::vector<platform::Value> values = {},
                                                    platform::Scope* scope = nullptr);
  static std::shared_ptr<platform::Timer> delayCall(int frames, std::function<void()> callback,
                                                    platform::Scope* scope = nullptr);

  // A new instance of a symbol of the module's library (null, logged, when it has none).
  static platform::DisplayObjectPtr extractClass(const std::string& className, platform::Library& library);

  // Targets of animation(): each present one is approached; `easing` is the share of the gap per tick.
  struct Targets {
    std::optional<double> tx, ty, ta, ts;
    double easing = 0.5;
  };
  // On each of `frames` ticks of 1000/24 ms moves x, y, alpha and both scales by `easing` of the gap;
  // after the last tick sets the exact targets, sends "complete" on the object when asked, then calls
  // `callback`.
  static std::shared_ptr<platform::Timer> animation(const platform::DisplayObjectPtr& object, Targets targets,
                                                    std::function<void()> callback = {}, int frames = 24,
                                                    bool sendComplete = true,
                                                    platform::Scope* scope = nullptr);

  // The frame index counted from 0 of the first frame with the label, or -1.
  static int GetFrame(const std::string& label, const platform::Clip& clip);
};

}  // namespace moa::lumora
