// One page flag: the page code, its two letters and whether the screen was shown since the last home arrival.
#pragma once

#include <string>

namespace moa {

class rPage {
 public:
  rPage() = default;
  rPage(unsigned code, std::string name, bool stat) : code(code), name(std::move(name)), stat(stat) {}

  // Copies the three fields of `other`.
  void set(const rPage& other) {
    code = other.code;
    name = other.name;
    stat = other.stat;
  }
  rPage get() const { return *this; }
  bool usable() const { return stat; }
  void used(bool flag) { stat = flag; }

  unsigned code = 0;
  std::string name;
  bool stat = false;
};

}  // namespace moa
