// What a reader bar hands its widgets: one handler that forwards every widget event to the handler kept.
#pragma once

#include "AG/cWidget.h"

namespace moa {

class cRelay {
 public:
  // Keeps a given handler; without one the kept one stays.
  void keep(cHandler proc) {
    if (proc) proc_ = std::move(proc);
  }
  void drop() { proc_ = nullptr; }
  // The handler for the widgets; it calls the one kept at the time of the event.
  cHandler relay() {
    return [this](platform::Event& e, unsigned key, const std::string& name, const cItemData& data) {
      if (!proc_) return;
      cHandler proc = proc_;  // the handler may release the bar
      proc(e, key, name, data);
    };
  }

 private:
  cHandler proc_;
};

}  // namespace moa
