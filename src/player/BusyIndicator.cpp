/*
 * Draws a ring of dots once and turns the whole container a step per frame between start and stop.
 */
#include "player/BusyIndicator.h"

#include <cmath>
#include <numbers>

#include "platform/display/Shape.h"

namespace moa {
namespace {
constexpr int kDots = 12;
// 30 degrees, exactly the spacing of the dots: each step puts every dot on its neighbour's place,
// so only the brightness seems to travel.
constexpr double kStepDegrees = 360.0 / kDots;
}  // namespace

BusyIndicator::BusyIndicator(double radius, unsigned color) {
  setName("ptrMask");
  const double dot = radius * 0.22;
  for (int i = 0; i < kDots; ++i) {
    auto shape = std::make_shared<platform::Shape>();
    double angle = 2 * std::numbers::pi * i / kDots;
    // The dots fade round the ring, so the turning reads as motion.
    shape->beginFill(color, 0.25 + 0.75 * i / (kDots - 1));
    shape->drawCircle(std::cos(angle) * radius, std::sin(angle) * radius, dot);
    shape->endFill();
    shape->setMouseEnabled(false);
    addChild(shape);
  }
  setMouseChildren(false);
}

BusyIndicator::~BusyIndicator() = default;

void BusyIndicator::start() {
  // A second start keeps the running tick; another one would double the speed.
  if (tick_) return;
  scope_ = std::make_unique<platform::Scope>();
  tick_ = scope_->onFrame([this] { setRotation(rotation() + kStepDegrees); });
}

void BusyIndicator::stop() {
  tick_.reset();
  scope_.reset();
}

}  // namespace moa
