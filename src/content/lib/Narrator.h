// Narration over a module's embedded sounds, each found by its asset name and made once per player.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "content/lib/NarrationPlayer.h"

namespace platform {
class Library;
class ModuleRoot;
}  // namespace platform

namespace moa::lumora {

class Narrator : public NarrationPlayer {
 public:
  // The class domain: the decoded sound defined under an asset name, or null.
  using Domain = std::function<std::shared_ptr<const platform::SoundData>(const std::string& name)>;

  // The sounds of a module's own library; its channels end with the module's scope.
  explicit Narrator(platform::ModuleRoot& module);
  explicit Narrator(Domain domain, platform::Scope* scope = nullptr);

  static Domain domainOf(std::shared_ptr<const platform::Library> library);

 protected:
  void fetch(const std::string& name, Fetched done) override;

 private:
  Domain domain_;
  std::map<std::string, std::shared_ptr<const platform::SoundData>> cache_;
};

}  // namespace moa::lumora
