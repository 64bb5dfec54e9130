// Something a Scope can stop for good: a timer, a tick, a tween, a sound channel, a pending load.
#pragma once

namespace platform {

class Closable {
 public:
  virtual ~Closable() = default;
  // Stops it; afterwards it fires nothing. Closing twice does nothing.
  virtual void close() = 0;
  // Whether it has ended for good and can never fire again (a scope may then let it go early).
  virtual bool finished() const { return false; }
};

}  // namespace platform
