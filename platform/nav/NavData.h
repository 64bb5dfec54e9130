// The navigation data record handed with a push: named values, records nested by name.
#pragma once

#include <initializer_list>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Value.h"

namespace platform {

class NavData;
using NavDataPtr = std::shared_ptr<NavData>;

// A push carries one record or none (a null NavDataPtr). The pushed view keeps the very record it was
// given, so a field a screen changes is seen by everyone holding that record.
class NavData {
 public:
  NavData() = default;
  NavData(std::initializer_list<std::pair<const std::string, Value>> fields) : fields_(fields) {}

  static NavDataPtr make(std::initializer_list<std::pair<const std::string, Value>> fields = {}) {
    return std::make_shared<NavData>(fields);
  }

  bool has(const std::string& name) const { return fields_.count(name) != 0; }
  // The field, or a null value when there is none.
  const Value& get(const std::string& name) const;
  void set(const std::string& name, Value value) { fields_[name] = std::move(value); }
  void erase(const std::string& name) { fields_.erase(name); }
  bool empty() const { return fields_.empty(); }
  const std::map<std::string, Value>& fields() const { return fields_; }

  // Lenient reads, as Value reads them ("" / 0 / false when absent).
  std::string text(const std::string& name) const { return get(name).text(); }
  double number(const std::string& name) const { return get(name).number(); }
  bool boolean(const std::string& name) const { return get(name).boolean(); }
  // A nested record (`arg`), or null when the field is absent or no record.
  NavDataPtr record(const std::string& name) const { return get(name).object<NavData>(); }

  // A new record with the same fields (nested records are shared, not copied).
  NavDataPtr copy() const { return std::make_shared<NavData>(*this); }

  // For logs and dumps: {arg: {name: "LA_1", url: "/assets/books/"}, from: "LA"}.
  std::string describe() const;

 private:
  void describeInto(std::ostream& out, int depth) const;

  std::map<std::string, Value> fields_;
};

}  // namespace platform
