#include "platform/loader/ModuleRoot.h"

#include "platform/event/Event.h"

namespace platform {
namespace {

// Quiets everything below: timelines stop and frame listeners are dropped, so nothing of the module runs
// between its unload and its destruction at the end of the turn.
void quiet(DisplayObject& obj) {
  if (auto* clip = dynamic_cast<Clip*>(&obj)) clip->stop();
  if (obj.hasEventListener(events::kEnterFrame)) obj.removeAllListeners();
  if (auto* c = dynamic_cast<Container*>(&obj)) {
    auto kids = c->children();
    for (auto& k : kids) quiet(*k);
  }
}

}  // namespace

ModuleRoot::ModuleRoot(const ClipInit& init, ModuleContext context)
    : Clip(init), context_(std::move(context)), scope_(std::make_unique<Scope>()) {}

ModuleRoot::~ModuleRoot() = default;

void ModuleRoot::shutDown() {
  if (shutDown_) return;
  shutDown_ = true;
  onUnload();
  scope_->close();
  quiet(*this);
}

}  // namespace platform
