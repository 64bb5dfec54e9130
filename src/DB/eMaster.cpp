/*
 * Maps a profile record to the named parameters that tMaster binds, and a result row back to a
 * record; the names on both sides must match the columns of DVSP_MASTER.
 */
#include "DB/eMaster.h"

namespace moa {

eMaster::Params eMaster::serialize(const eMaster& record) {
  return {
      {":code", platform::Value(record.code)},       {":name", platform::Value(record.name)},
      {":age", platform::Value(record.age)},         {":area", platform::Value(record.area)},
      {":version", platform::Value(record.version)},
  };
}

eMaster eMaster::deserialize(const Row& row) {
  // A column absent from the row reads as a default Value, so a partial row does not throw.
  auto field = [&row](const char* name) -> platform::Value {
    auto it = row.find(name);
    return it == row.end() ? platform::Value() : it->second;
  };
  return eMaster(field("code").text(), field("name").text(), field("age").text(), field("area").text(),
                 field("version").number());
}

}  // namespace moa
