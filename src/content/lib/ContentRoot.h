// Base of the content modules' roots: the host surface (`main`, `contentsStart`, `backKey`) and the close.
#pragma once

#include <string>

#include "content/lib/HubContract.h"
#include "content/lib/cInterface.h"
#include "platform/loader/ModuleRoot.h"

namespace moa::content {

// A root that declares `main`: the host writes it (the stage, or a study hub) and then calls
// contentsStart(). Until the host writes it, main() is the root itself, as the modules set it on their
// first frame.
class ContentRoot : public platform::ModuleRoot {
 public:
  ContentRoot(const platform::ClipInit& init, platform::ModuleContext context);

  bool declaresMain() const override { return true; }
  // The host's object, or this root while the host has written none.
  platform::DisplayObjectPtr hostMain();
  // The study hub written into `main`, or null when the host is not a hub.
  Hub* hub() const;
  // The display stage reached through `main` (or through this root), or null.
  platform::Stage* mainStage();

  // Sends "_closeContent" on this root; `data`, when given, travels as the param's "data".
  void sendClose();
  void sendClose(const std::string& data);
  // Sends "_launchContent" on this root.
  void sendLaunch();
};

}  // namespace moa::content
