#include "AG/cAlert.h"

#include "platform/log/Log.h"

namespace moa {

void cAlert::alertError(const std::string& message, const std::string& title, Callback /*callback*/) {
  platform::log::debug("alert", "error (not shown): ", title, ": ", message);
}

void cAlert::alertNotify(const std::string& message, const std::string& title) {
  platform::log::debug("alert", "notice (not shown): ", title, ": ", message);
}

void cAlert::alertConfirm(const std::string& message, const std::string& title, Callback /*yes*/,
                          Callback /*no*/) {
  platform::log::debug("alert", "question (not shown): ", title, ": ", message);
}

}  // namespace moa
