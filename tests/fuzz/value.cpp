// Run-time values read leniently from text (fields set from data): numbers, booleans and texts.
#include "platform/core/Value.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using platform::Value;
  std::string text(reinterpret_cast<const char*>(data), size);
  Value v(text);
  double n = v.number();
  (void)v.boolean();
  if (v.text() != text) __builtin_trap();
  // A number's text reads back as a number close to it.
  Value number(n);
  double back = Value(number.text()).number();
  if (std::isfinite(n) && !(std::fabs(back - n) <= std::fabs(n) * 1e-14)) __builtin_trap();
  if (size >= sizeof(double)) {
    double raw;
    std::memcpy(&raw, data, sizeof raw);
    (void)Value(raw).text();
    (void)Value(raw).boolean();
  }
  return 0;
}
