#include "AG/cAlert.h"

#include "platform/log/Log.h"

namespace moa {
namespace {

std::function<void(const cAlert::Asked&)>& observer() {
  static std::function<void(const cAlert::Asked&)> fn;
  return fn;
}

void tell(cAlert::Asked asked) {
  if (observer()) observer()(asked);
}

}  // namespace

void cAlert::observe(std::function<void(const Asked&)> fn) {
  observer() = std::move(fn);
}

void cAlert::alertError(const std::string& message, const std::string& title, Callback callback) {
  platform::log::debug("alert", "error (not shown): ", title, ": ", message);
  tell({"error", message, title, std::move(callback), {}});
}

void cAlert::alertNotify(const std::string& message, const std::string& title) {
  platform::log::debug("alert", "notice (not shown): ", title, ": ", message);
  tell({"notice", message, title, {}, {}});
}

void cAlert::alertConfirm(const std::string& message, const std::string& title, Callback yes, Callback no) {
  platform::log::debug("alert", "question (not shown): ", title, ": ", message);
  tell({"question", message, title, std::move(yes), std::move(no)});
}

}  // namespace moa
