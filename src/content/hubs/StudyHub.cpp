/*
 * Runs a study hub that shows one child module at a time through a single content loader.
 * loadContents clears the display, lets the current child clean up and starts a load; loaded()
 * then configures the child, starts it and puts the loader on display. currentState_ carries the
 * key from the request to the load events, and currentView_ marks the child that loaded() has
 * accepted. The back key closes the hub from the menu and returns to the menu from anywhere else.
 */
#include "content/hubs/StudyHub.h"

#include "content/lib/DisplayUtil.h"
#include "platform/log/Log.h"
#include "platform/sound/Mixer.h"

namespace moa::hubs {
namespace {

const char* kTag = "hub";

// Stops a display object's timeline where it has one.
void stopTimeline(platform::DisplayObject& obj) {
  if (auto* clip = dynamic_cast<platform::Clip*>(&obj)) clip->stop();
}

content::HubChild* contractOf(const platform::ModuleRootPtr& root) {
  return dynamic_cast<content::HubChild*>(root.get());
}

}  // namespace

StudyHub::StudyHub(const platform::ClipInit& init, const platform::ModuleContext& context,
                   const HubTable& table)
    : ContentRoot(init, context), table_(table) {
  stop();
  contentLoader_ = std::make_shared<platform::ContentLoader>(folder());
  contentLoader_->setName("contentLoader");
  // The module's scope shares the loader, so its lifetime is tied to the hub's module and not just
  // to this member.
  scope().adopt(contentLoader_);
  contentLoader_->on(platform::events::kComplete, [this](platform::Event&) { loaded(); });
  contentLoader_->on(platform::events::kIoError, [this](platform::Event& e) { failed(e); });
}

StudyHub::~StudyHub() = default;

void StudyHub::contentsStart() {
  if (query().has("name")) userName_ = query().get("name");
  if (query().get("sound") == "2") firstStart_ = false;
  loadContents(table_.menuKey);
}

platform::ModuleRootPtr StudyHub::liveChild() const {
  const platform::ModuleRootPtr& held = contentLoader_->content();
  // The loader's content counts as live once loaded() has recorded it; content that has not passed
  // through there is not asked to clean up.
  return held && held == currentView_ ? held : nullptr;
}

void StudyHub::loadContents(const std::string& key) {
  // The current child leaves the display at once and lets go of what it holds; the new load unloads it.
  while (numChildren() > 0) removeChildAt(0);
  if (auto child = liveChild()) {
    if (auto* contract = contractOf(child); contract && contract->hasDeleteContent())
      contract->deleteContent();
  }
  // Stored before the load begins, since loaded() and failed() read it to know which key they are
  // answering.
  currentState_ = key;
  if (!table_.isMenuKey(key)) firstStart_ = false;
  HubItem item = table_.item(key);
  platform::log::debug(kTag, table_.code, ": key ", key, " loads ", item.path,
                       item.video.empty() ? "" : " with ", item.video);
  contentLoader_->load(item.path);
}

void StudyHub::loaded() {
  platform::ModuleRootPtr child = contentLoader_->content();
  if (!child) return;
  currentView_ = child;
  // Children are drawn for the 1920 x 1080 design space, as the hub is: shown at their own scale.
  child->setScaleX(1);
  child->setScaleY(1);
  if (auto* contract = contractOf(child); contract && contract->hasFilename()) {
    // The table is asked again for the video: English key "3" gives "EN/EN_C_03.mp4", set before
    // the child starts. Key "7" is an activity with an empty video, so setLoadFile is not called.
    std::string video = table_.item(currentState_).video;
    if (!video.empty()) contract->setLoadFile(video);
  }
  child->fields().set(content::HubChild::kMainFileName, std::string(table_.menuKey));
  // A child that does not declare main is displayed without being started from here.
  if (child->declaresMain()) {
    // Main and the user name are set before contentsStart, so the child can already reach the hub
    // and read the name while it starts.
    child->setMain(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()));
    if (table_.isMenuKey(currentState_) && table_.writesUserName) {
      child->fields().set(content::HubChild::kUserName, userName_);
    }
    child->contentsStart();
    // Its start may already have asked for another child.
    if (contentLoader_->content() != child) return;
  }
  addChild(contentLoader_);
}

void StudyHub::failed(platform::Event& e) {
  auto* error = dynamic_cast<platform::LoadErrorEvent*>(&e);
  platform::log::warn(kTag, table_.code, ": the child of key ", currentState_, " (",
                      error ? error->path() : std::string("?"), ") cannot be loaded; the hub stays empty");
}

void StudyHub::backKey() {
  if (table_.isMenuKey(currentState_)) {
    sendClose();
    return;
  }
  platform::ModuleRootPtr child = liveChild();
  if (child && child->hasBackKey()) {
    child->backKey();
  } else {
    DeleteNoNeeds();
  }
  // The menu is loaded in both cases, so a child's own backKey adds to the return and does not
  // replace it.
  loadContents(table_.menuKey);
}

void StudyHub::deleteContent() {
  if (auto child = liveChild()) {
    if (auto* contract = contractOf(child); contract && contract->hasDeleteContent())
      contract->deleteContent();
  }
}

void StudyHub::onUnload() {
  deleteContent();
}

void StudyHub::DeleteNoNeeds() {
  platform::ModuleRootPtr root = contentLoader_->content();
  if (!root) return;
  // A copy of the list, because the loop removes children from root as it goes. Walking it
  // backwards takes the topmost child off first.
  auto kids = root->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    platform::DisplayObject& kid = **it;
    platform::Mixer::stopAll();
    stopTimeline(kid);
    if (auto* box = dynamic_cast<platform::Container*>(&kid)) {
      // The inner timelines are stopped while the grandchildren can still be reached through the
      // box, which is emptied next.
      for (auto& grandchild : box->children()) stopTimeline(*grandchild);
      rklib::DisplayUtil::removeAllChildAt(*box);
    }
    root->removeChild(&kid);
  }
  // Then unloaded whole: what it started in its scope (timers, ticks, tweens, sounds) ends with it.
  if (auto* contract = contractOf(root); contract && contract->hasDeleteContent()) contract->deleteContent();
  // Unloading comes last, so deleteContent still runs on a loaded child.
  contentLoader_->unload();
}

}  // namespace moa::hubs
