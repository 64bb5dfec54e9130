/*
 * Reaches the host through main() and reports closing and launching to it as cInterface events
 * dispatched on this root.
 */
#include "content/lib/ContentRoot.h"

#include "platform/display/Stage.h"

namespace moa::content {

ContentRoot::ContentRoot(const platform::ClipInit& init, platform::ModuleContext context)
    : ModuleRoot(init, std::move(context)) {}

platform::DisplayObjectPtr ContentRoot::hostMain() {
  if (auto m = main()) return m;
  // Needs a shared_ptr that already owns this root, so it cannot be used from a constructor.
  return std::static_pointer_cast<platform::DisplayObject>(shared_from_this());
}

Hub* ContentRoot::hub() const {
  // Null also when main() itself is null.
  return dynamic_cast<Hub*>(main().get());
}

platform::Stage* ContentRoot::mainStage() {
  auto m = main();
  // A host that is set but off the stage gives null, without falling back to this root's stage.
  return m ? m->stage() : stage();
}

void ContentRoot::sendClose() {
  cInterface e(cInterface::_if_CLOSE_CONTENT, nullptr);
  dispatchEvent(e);
}

void ContentRoot::sendClose(const std::string& data) {
  cInterface e(cInterface::_if_CLOSE_CONTENT, cInterface::makeParam(data));
  dispatchEvent(e);
}

void ContentRoot::sendLaunch() {
  cInterface e(cInterface::_if_LAUNCH_CONTENT, nullptr);
  dispatchEvent(e);
}

}  // namespace moa::content
