/*
 * Keeps one default sound host for the whole process in a function-local static, empty until the
 * setter fills it.
 */
#include "platform/clip/ClipSoundHost.h"

namespace platform {
namespace {
std::shared_ptr<ClipSoundHost>& defaultSlot() {
  static std::shared_ptr<ClipSoundHost> host;
  return host;
}
}  // namespace

std::shared_ptr<ClipSoundHost> ClipSoundHost::defaultHost() {
  return defaultSlot();
}
void ClipSoundHost::setDefaultHost(std::shared_ptr<ClipSoundHost> host) {
  defaultSlot() = std::move(host);
}

}  // namespace platform
