/*
 * Backs the lenient field reads with a lookup that tolerates absent names, and prints a record
 * with its nested ones as one line, in name order.
 */
#include "platform/nav/NavData.h"

#include <sstream>

namespace platform {

const Value& NavData::get(const std::string& name) const {
  // Static, so the reference returned for a missing name outlives the call.
  static const Value kNull;
  auto it = fields_.find(name);
  return it == fields_.end() ? kNull : it->second;
}

std::string NavData::describe() const {
  std::ostringstream out;
  describeInto(out, 0);
  return out.str();
}

void NavData::describeInto(std::ostream& out, int depth) const {
  // A record can hold itself through shared pointers; depths 0 to 8 print, and the cut at 9 ends
  // such a loop.
  if (depth > 8) {
    out << "{...}";
    return;
  }
  out << '{';
  bool first = true;
  for (const auto& [name, value] : fields_) {
    if (!first) out << ", ";
    first = false;
    out << name << ": ";
    if (auto nested = value.object<NavData>()) {
      nested->describeInto(out, depth + 1);
    } else if (value.isText()) {
      out << '"' << value.text() << '"';
    } else if (value.isNull()) {
      out << "null";
    } else if (value.isObject()) {
      out << "<object>";
    } else {
      out << value.text();
    }
  }
  out << '}';
}

}  // namespace platform
