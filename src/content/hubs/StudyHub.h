// A study hub: hosts one child module at a time (its menu, an activity or the video) by index key.
#pragma once

#include <memory>
#include <string>

#include "content/hubs/HubTable.h"
#include "content/lib/ContentRoot.h"
#include "content/lib/HubContract.h"
#include "platform/loader/ContentLoader.h"

namespace moa::hubs {

// The three hubs ("ensp", "korn", "math") differ only in their table. A child that is replaced or
// stripped is unloaded whole (its deleteContent first, then its scope closed), so nothing of it runs on.
class StudyHub : public content::ContentRoot, public content::Hub {
 public:
  StudyHub(const platform::ClipInit& init, const platform::ModuleContext& context, const HubTable& table);
  ~StudyHub() override;

  // Host protocol.
  void contentsStart() override;
  bool hasBackKey() const override { return true; }
  void backKey() override;
  // The hub's own unload lets its child go as a replacement does.
  void onUnload() override;

  // Hub contract.
  bool firstStart() const override { return firstStart_; }
  void loadContents(const std::string& key) override;
  void deleteContent();
  void DeleteNoNeeds();

  const HubTable& table() const { return table_; }
  const platform::ContentLoaderPtr& contentLoader() const { return contentLoader_; }
  const std::string& currentState() const { return currentState_; }
  const platform::ModuleRootPtr& currentView() const { return currentView_; }
  const std::string& userName() const { return userName_; }

  static constexpr const char* kIntro = "INTRO";

 private:
  void loaded();
  void failed(platform::Event& e);
  // The child that is still loaded and shown (the latest completed one), or null.
  platform::ModuleRootPtr liveChild() const;

  const HubTable& table_;
  platform::ContentLoaderPtr contentLoader_;
  std::string currentState_ = kIntro;
  platform::ModuleRootPtr currentView_;
  bool firstStart_ = true;
  std::string userName_;
};

}  // namespace moa::hubs
