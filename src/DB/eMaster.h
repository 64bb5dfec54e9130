// The learner profile row as an object, and its mapping to and from the store's named parameters.
#pragma once

#include <map>
#include <string>

#include "platform/core/Value.h"

namespace moa {

class eMaster {
 public:
  using Params = std::map<std::string, platform::Value>;
  using Row = std::map<std::string, platform::Value>;

  eMaster() = default;
  eMaster(std::string code, std::string name, std::string age, std::string area, double version)
      : code(std::move(code)),
        name(std::move(name)),
        age(std::move(age)),
        area(std::move(area)),
        version(version) {}

  // Each field to the parameter of the same name with a leading colon (":code" .. ":version").
  static Params serialize(const eMaster& record);
  // The five columns of a result row into the five fields (the stored integer code reads as "0").
  static eMaster deserialize(const Row& row);

  std::string code;  // the stored integer as text
  std::string name;
  std::string age;
  std::string area;
  double version = 0;
};

}  // namespace moa
