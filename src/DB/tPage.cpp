/*
 * Holds page flags in a vector indexed by code - 1 that grows on demand. Gaps stay empty
 * optionals, so the other methods go through has() before they touch a record.
 */
#include "DB/tPage.h"

#include "platform/log/Log.h"

namespace moa {

void tPage::set(const rPage& record) {
  if (record.code == 0) {
    platform::log::warn("page", "no page record for code 0");
    return;
  }
  // Code 0 is turned away above because 0 - 1 would wrap to a huge index. Code 5 on an empty list
  // gives index 4 and a resize to 5, with four empty slots before it.
  const std::size_t at = record.code - 1;
  if (records_.size() <= at) records_.resize(at + 1);
  rPage fresh;
  fresh.set(record);
  records_[at] = fresh;
}

bool tPage::has(unsigned code) const {
  return code != 0 && code <= records_.size() && records_[code - 1];
}

rPage tPage::get(unsigned code) const {
  if (!has(code)) return rPage();
  return records_[code - 1]->get();
}

bool tPage::usable(unsigned code) const {
  return has(code) && records_[code - 1]->usable();
}

void tPage::used(unsigned code, bool flag) {
  if (!has(code)) {
    platform::log::warn("page", "no page record for code ", code);
    return;
  }
  records_[code - 1]->used(flag);
}

std::size_t tPage::count() const {
  std::size_t n = 0;
  for (const auto& r : records_) n += r ? 1 : 0;
  return n;
}

}  // namespace moa
