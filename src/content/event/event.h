// The event page: a title bar with close and event buttons over a banner downloaded from the resource host.
#pragma once

#include <memory>
#include <string>

#include "content/lib/ContentRoot.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"

namespace moa::eventpage {

// Root of the module "event". Its timeline places `loadClip` (the banner's holder) and `mcEventTitleBar`
// with `mcClose` and `mcEvent`. contentsStart() starts the banner download; the close button and the back
// key send "_closeContent", the event button "_launchContent".
class event : public content::ContentRoot {
 public:
  static constexpr const char* kBannerPath = "/WEB_RESOURCE/DVSTORYDEN/images/trial/event.png";
  static constexpr double kBannerWidth = 1920;
  static constexpr double kBannerHeight = 1080;

  event(const platform::ClipInit& init, const platform::ModuleContext& context);
  ~event() override;

  // The banner's address on the web-resource host of the running program.
  static std::string bannerUrl();

  void contentsStart() override;
  bool hasBackKey() const override { return true; }
  void backKey() override;

  // The banner on show, or null.
  const std::shared_ptr<platform::Bitmap>& loadedImage() const { return loadedImage_; }
  bool downloading() const { return myImage_ != nullptr; }

 private:
  void onLoaded(const platform::BitmapDataPtr& data);
  // Takes the banner off the holder and cancels a download still running.
  void releaseImage();
  void closeStep();
  void eventStep();

  std::shared_ptr<platform::Container> loadClip_;
  std::shared_ptr<platform::Container> titleBar_;
  std::shared_ptr<platform::Closable> myImage_;
  std::shared_ptr<platform::Bitmap> loadedImage_;
  bool started_ = false;
  bool closed_ = false;
};

}  // namespace moa::eventpage
