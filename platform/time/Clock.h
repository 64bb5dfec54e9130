// Time sources in milliseconds: the real steady clock and the virtual clock of tests and headless runs.
#pragma once

#include <chrono>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;
  virtual bool isVirtual() const = 0;
};

class RealClock : public Clock {
 public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}
  double now() const override {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  }
  bool isVirtual() const override { return false; }

 private:
  std::chrono::steady_clock::time_point start_;
};

class VirtualClock : public Clock {
 public:
  double now() const override { return now_; }
  bool isVirtual() const override { return true; }
  // Time never runs backwards.
  void set(double ms) {
    if (ms > now_) now_ = ms;
  }

 private:
  double now_ = 0;
};

}  // namespace platform
