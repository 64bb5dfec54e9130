/*
 * Loads a module in two stages: load only queues work on the loop, and finish later reads the
 * package, finds the registered code, loads the library and builds the root clip. pending_ holds
 * the generation being waited for, or 0, and a callback with another generation does nothing.
 * Failures in finish go through fail, which dispatches the error event; success adds the root as a
 * child and dispatches completion.
 */
#include "platform/loader/ContentLoader.h"

#include <nlohmann/json.hpp>

#include <vector>

#include "platform/clip/sound/SoundClipHost.h"
#include "platform/io/AssetFiles.h"
#include "platform/log/Log.h"
#include "platform/loader/ModuleRegistry.h"
#include "platform/time/Loop.h"

namespace platform {
namespace {

// `rel` joined to `folder` with "." and ".." folded; empty when it climbs above the asset root.
std::string joinInside(const std::string& folder, const std::string& rel) {
  // "modules/a" with "../b/./x.json" gives "modules/b/x.json", while "../../../x" runs out of
  // parts and gives an empty string. Empty segments from doubled or leading slashes are dropped.
  std::vector<std::string> parts;
  for (const std::string& piece : {folder, rel}) {
    std::size_t start = 0;
    while (start <= piece.size()) {
      std::size_t at = piece.find('/', start);
      std::string seg = piece.substr(start, at == std::string::npos ? std::string::npos : at - start);
      if (seg == "..") {
        if (parts.empty()) return {};
        parts.pop_back();
      } else if (!seg.empty() && seg != ".") {
        parts.push_back(seg);
      }
      if (at == std::string::npos) break;
      start = at + 1;
    }
  }
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
  return out;
}

}  // namespace

ContentLoader::ContentLoader(std::string baseFolder, ModuleRegistry* registry)
    : base_(std::move(baseFolder)), registry_(registry ? registry : &ModuleRegistry::global()) {}

// Queued callbacks share ownership of the flag, so they can still read it after this object is
// gone and then leave the captured this alone.
ContentLoader::~ContentLoader() {
  *alive_ = false;
  unload();
}

void ContentLoader::load(const std::string& path) {
  unload();
  path_ = path;
  uint64_t generation = ++generation_;
  pending_ = generation;
  // Two hops: past this turn's deferred step, then into the next turn's completions.
  Loop& loop = Loop::current();
  // If load runs twice in a row, pending_ is 2 when the callback of generation 1 arrives, and that
  // one stops here. The inner hop checks only lifetime because finish compares the generation
  // again.
  loop.callLater([this, alive = alive_, generation, &loop] {
    if (!*alive || pending_ != generation) return;
    loop.post([this, alive, generation] {
      if (*alive) finish(generation);
    });
  });
}

// pending_ is cleared before the early return, so a waiting load is dropped even when nothing is
// loaded yet.
void ContentLoader::unload() {
  pending_ = 0;
  if (!content_) return;
  // The local pointer keeps the module alive through its shutdown, while a nested unload call
  // finds content_ empty and returns.
  ModuleRootPtr root = std::move(content_);
  content_.reset();
  removeChild(root.get());
  root->shutDown();
  if (auto* loop = Loop::currentOrNull()) loop->deferRelease(root);
}

// finish clears pending_ before it can get here, so a listener sees loading() as false and may
// start another load.
void ContentLoader::fail(const std::string& reason) {
  log::warn("loader", "cannot load module ", path_, ": ", reason);
  LoadErrorEvent e(path_, reason);
  dispatchEvent(e);
}

void ContentLoader::finish(uint64_t generation) {
  if (pending_ != generation) return;
  pending_ = 0;

  auto resolved = ModulePath::resolve(path_, base_);
  if (!resolved) return fail("not a module path inside " + std::string(ModulePath::kFolder) + "/");
  AssetFiles* files = AssetFiles::currentOrNull();
  if (!files) return fail("no asset root is set");

  std::string code, libraryName;
  try {
    // The try block turns a missing file, malformed JSON or an unreadable package into an error
    // event instead of an exception in the loop.
    auto package = nlohmann::json::parse(files->readText(resolved->package));
    if (!package.is_object() || !package.contains("code") || !package["code"].is_string()) {
      return fail(resolved->package + " names no \"code\"");
    }
    code = package["code"].get<std::string>();
    if (!package.contains("library") || !package["library"].is_string()) {
      return fail(resolved->package + " names no \"library\"");
    }
    libraryName = package["library"].get<std::string>();
  } catch (const std::exception& e) {
    return fail(e.what());
  }

  const ModuleRegistry::Factory* factory = registry_->find(code);
  if (!factory) return fail("no module code is registered as \"" + code + "\"");

  std::string libraryPath = joinInside(resolved->folder, libraryName);
  // The leading slash needs its own test because joinInside would drop it and treat "/x.json" as
  // relative. An empty name would give the folder itself.
  if (libraryPath.empty() || libraryName.empty() || libraryName.front() == '/') {
    return fail(resolved->package + ": the library \"" + libraryName + "\" lies outside the asset root");
  }
  std::filesystem::path libraryFile;
  try {
    libraryFile = files->resolve(libraryPath);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  std::string error;
  auto library = Library::load(libraryFile, &error);
  if (!library) return fail(error);
  const std::string& rootSymbol = library->data().rootSymbol();
  if (rootSymbol.empty() || !library->has(rootSymbol)) return fail(libraryPath + " has no root symbol");

  // The module's clips play their sounds through a host that its scope closes.
  auto sounds = std::make_shared<SoundClipHost>();
  library->setSoundHost(sounds);

  ModuleContext context{*resolved, Query::parse(resolved->query)};
  // The factory and context are captured by copy, so the closure does not depend on this call's
  // locals or on the registry's entry.
  Library::ClipFactory make = [factory = *factory, context](const ClipInit& init) -> std::shared_ptr<Clip> {
    return factory(init, context);
  };
  library->attachClass(rootSymbol, make);
  ModuleRootPtr root;
  try {
    // The factory may return any Clip; one that is not a ModuleRoot becomes null here and is
    // reported below.
    root = std::dynamic_pointer_cast<ModuleRoot>(library->createClip(rootSymbol));
  } catch (const std::exception& e) {
    return fail(std::string("its code failed to start: ") + e.what());
  }
  if (!root) return fail("its code made no module root");

  root->scope().adopt(sounds);
  // content_ is set before any of the module's first-frame scripts run, so an unload from them
  // finds the module. The local root keeps it alive until the comparison below.
  content_ = root;
  addChild(root);
  // As a loaded module's first frame has run when its load completes.
  root->runPendingScripts();
  if (content_ != root) return;  // its first frame unloaded it
  log::debug("loader", "loaded ", path_, " (code ", code, ")");
  Event complete(events::kComplete);
  // The dispatch comes last, so a listener may unload or load again without later steps here
  // acting on a replaced module.
  dispatchEvent(complete);
}

}  // namespace platform
