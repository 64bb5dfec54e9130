// The root of a content module: its timeline, its scope, its path's query, and the host protocol members.
#pragma once

#include <memory>
#include <string>

#include "platform/clip/Clip.h"
#include "platform/loader/ModulePath.h"
#include "platform/time/Scope.h"

namespace platform {

class ContentLoader;

// What a module is made with: where its package lies and what its path asked of it.
struct ModuleContext {
  ModulePath path;
  Query query;
};

// Module code derives from this and is registered by name (ModuleRegistry); the package names the
// code. Everything a module starts that must end with it (timers, ticks, tweens, sounds, child loads)
// belongs to its scope(), which unloading closes.
class ModuleRoot : public Clip {
 public:
  ModuleRoot(const ClipInit& init, ModuleContext context);
  ~ModuleRoot() override;

  const Query& query() const { return context_.query; }
  const ModulePath& modulePath() const { return context_.path; }
  // The module's folder under the asset root ("modules/STUDY"): its own files and child modules lie there.
  const std::string& folder() const { return context_.path.folder; }
  Scope& scope() { return *scope_; }

  // Host protocol: a root that declares `main` is given its host's object (the stage, or a hub) and
  // then started with contentsStart(); one that does not starts itself.
  virtual bool declaresMain() const { return false; }
  DisplayObjectPtr main() const { return main_.lock(); }
  void setMain(const DisplayObjectPtr& host) { main_ = host; }
  virtual void contentsStart() {}
  virtual bool hasBackKey() const { return false; }
  virtual void backKey() {}

  // Called once when the module is unloaded, before its scope closes.
  virtual void onUnload() {}

  std::string typeName() const override { return "Module"; }

 private:
  friend class ContentLoader;
  // Stops the timelines below, closes the scope; nothing of the module runs afterwards.
  void shutDown();

  ModuleContext context_;
  std::unique_ptr<Scope> scope_;
  std::weak_ptr<DisplayObject> main_;
  bool shutDown_ = false;
};

using ModuleRootPtr = std::shared_ptr<ModuleRoot>;

}  // namespace platform
