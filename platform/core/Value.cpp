/*
 * Converts and compares values by the alternative their variant holds. The lenient reads never
 * throw for a wrong kind but fall back to NaN, false or a placeholder text. Equality is strict
 * instead and converts nothing.
 */
#include "platform/core/Value.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace platform {

double Value::number() const {
  if (const auto* d = std::get_if<double>(&v_)) return *d;
  if (const auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
  if (const auto* s = std::get_if<std::string>(&v_)) {
    if (s->empty()) return 0;
    char* end = nullptr;
    // Trailing blanks are allowed but other leftovers are not: "12 " gives 12, "12px" gives NaN,
    // and a text of blanks alone gives 0.
    double d = std::strtod(s->c_str(), &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    return (end && *end == '\0') ? d : std::nan("");
  }
  return isNull() ? 0 : std::nan("");
}

bool Value::boolean() const {
  if (const auto* b = std::get_if<bool>(&v_)) return *b;
  if (const auto* d = std::get_if<double>(&v_)) return *d != 0 && !std::isnan(*d);
  if (const auto* s = std::get_if<std::string>(&v_)) return !s->empty();
  if (const auto* p = std::get_if<std::shared_ptr<EventDispatcher>>(&v_)) return *p != nullptr;
  return std::holds_alternative<std::any>(v_);
}

std::string Value::text() const {
  if (const auto* s = std::get_if<std::string>(&v_)) return *s;
  if (const auto* b = std::get_if<bool>(&v_)) return *b ? "true" : "false";
  if (const auto* d = std::get_if<double>(&v_)) {
    if (std::isnan(*d)) return "NaN";
    // Whole numbers print without a fraction or exponent, so 3.0 gives "3". The limit keeps the
    // cast within range and sends infinity to the stream below.
    if (std::floor(*d) == *d && std::fabs(*d) < 1e15) {
      return std::to_string(static_cast<long long>(*d));
    }
    std::ostringstream out;
    // Fifteen digits hide binary rounding, so 0.1 + 0.2 prints as 0.3.
    out.precision(15);
    out << *d;
    return out.str();
  }
  if (isNull()) return "";
  return "[object]";
}

bool Value::operator==(const Value& other) const {
  // The number 1 and true differ here, although both read as 1 through number().
  if (v_.index() != other.v_.index()) return false;
  switch (v_.index()) {
    case 0: return true;
    case 1: return std::get<double>(v_) == std::get<double>(other.v_);
    case 2: return std::get<bool>(v_) == std::get<bool>(other.v_);
    case 3: return std::get<std::string>(v_) == std::get<std::string>(other.v_);
    case 4: return std::get<4>(v_) == std::get<4>(other.v_);
    default: return false;
  }
}

const Value& Fields::get(const std::string& name) const {
  // Static, so the reference returned for a missing field stays valid after the call.
  static const Value kNull;
  auto it = map_.find(name);
  return it == map_.end() ? kNull : it->second;
}

}  // namespace platform
