// A spinning ring of dots shown while a player waits: drawn in shapes, turned a step each frame.
#pragma once

#include <memory>

#include "platform/display/Container.h"
#include "platform/time/Scope.h"

namespace moa {

class BusyIndicator : public platform::Container {
 public:
  // Centred on its own origin; `radius` is the ring's, in design units.
  explicit BusyIndicator(double radius = 48, unsigned color = 0xFFFFFF);
  ~BusyIndicator() override;

  void start();
  // Stops turning (also when hidden for good).
  void stop();
  bool spinning() const { return tick_ != nullptr; }

  std::string typeName() const override { return "BusyIndicator"; }

 private:
  std::unique_ptr<platform::Scope> scope_;
  std::shared_ptr<platform::FrameTick> tick_;
};

}  // namespace moa
