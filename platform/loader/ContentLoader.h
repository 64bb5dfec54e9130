// Loads a content module by path into itself: package, code and library; completion on a later turn.
#pragma once

#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/loader/ModuleRoot.h"
#include "platform/time/Closable.h"

namespace platform {

class ModuleRegistry;

// "ioError" of a load, with the path and the reason.
class LoadErrorEvent : public Event {
 public:
  LoadErrorEvent(std::string path, std::string reason)
      : Event(events::kIoError), path_(std::move(path)), reason_(std::move(reason)) {}
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string path_;
  std::string reason_;
};

// A module package (modules/<stem>.mod, JSON) names its code and its library:
//   {"code": "entry", "library": "entry.json"}      (the library relative to the package's folder)
// The library's root symbol is the module root's timeline.
class ContentLoader : public Container, public Closable {
 public:
  // Relative paths are resolved from `baseFolder` (a module's folder; default the module folder).
  explicit ContentLoader(std::string baseFolder = ModulePath::kFolder,
                         ModuleRegistry* registry = nullptr);
  ~ContentLoader() override;

  // Starts loading; "complete" or "ioError" follows on a later loop turn, never inside this call. A newer
  // load cancels a pending one (whose events never come) and unloads what was loaded.
  void load(const std::string& path);
  // Detaches the module at once, closes its scope, and lets it go at the end of the turn. A pending load
  // is dropped.
  void unload();
  void close() override { unload(); }

  bool loading() const { return pending_ != 0; }
  const ModuleRootPtr& content() const { return content_; }
  const std::string& path() const { return path_; }

  std::string typeName() const override { return "Loader"; }

 private:
  void finish(uint64_t generation);
  void fail(const std::string& reason);

  std::string base_;
  ModuleRegistry* registry_;
  std::string path_;
  uint64_t generation_ = 0;
  uint64_t pending_ = 0;
  ModuleRootPtr content_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

using ContentLoaderPtr = std::shared_ptr<ContentLoader>;

}  // namespace platform
