/*
 * Runs a page that shows one downloaded banner and ends with either a close or a launch message to
 * its host. contentsStart begins the download, onLoaded turns the result into a bitmap on the
 * holder, and a failed download leaves the page working without a picture. Both ways out set
 * closed_ and release the image before sending their message, so the first one taken decides and
 * later taps or back keys do nothing.
 */
#include "content/event/event.h"

#include "platform/event/Event.h"
#include "platform/input/PointerEvent.h"
#include "platform/log/Log.h"
#include "platform/net/Hosts.h"
#include "platform/net/ImageDownloader.h"

namespace moa::eventpage {

namespace {
const char* kTag = "event";
}

event::event(const platform::ClipInit& init, const platform::ModuleContext& context)
    : ContentRoot(init, context) {
  loadClip_ = child<platform::Container>("loadClip");
  titleBar_ = child<platform::Container>("mcEventTitleBar");
  // A missing holder is just logged: the buttons are still wired, and onLoaded later discards the
  // picture.
  if (!loadClip_) platform::log::warn(kTag, "the root has no banner holder loadClip");
  if (!titleBar_) {
    platform::log::warn(kTag, "the root has no title bar mcEventTitleBar");
    return;
  }
  if (auto close = titleBar_->getChildByName("mcClose")) {
    close->on(platform::events::kClick, [this](platform::Event&) { closeStep(); });
  } else {
    platform::log::warn(kTag, "the title bar has no mcClose");
  }
  if (auto ev = titleBar_->getChildByName("mcEvent")) {
    ev->on(platform::events::kClick, [this](platform::Event&) { eventStep(); });
  } else {
    platform::log::warn(kTag, "the title bar has no mcEvent");
  }
}

event::~event() {
  if (myImage_) myImage_->close();
}

std::string event::bannerUrl() {
  return platform::joinUrl(platform::Hosts::current().resource, kBannerPath);
}

void event::contentsStart() {
  // Starts one download at most: a repeated call, or a call after the page has closed, changes
  // nothing.
  if (started_ || closed_) return;
  started_ = true;
  std::string url = bannerUrl();
  // The download belongs to the module's scope: unloading the page cancels it.
  myImage_ = scope().own(platform::ImageDownloader::current().download(
      url, [this](platform::BitmapDataPtr data) { onLoaded(data); },
      [this, url](const platform::DownloadFailure& failure) {
        // Clearing the handle makes downloading() report false once the attempt has failed.
        myImage_.reset();
        platform::log::info(kTag, "no banner from ", url, ": ", platform::toString(failure.kind), " ",
                            failure.message);
      }));
}

void event::onLoaded(const platform::BitmapDataPtr& data) {
  // The finished download is let go even when its picture is not used, as when the page closed in
  // the meantime or the data is null.
  myImage_.reset();
  if (closed_ || !data || !loadClip_) return;
  loadedImage_ = std::make_shared<platform::Bitmap>(data, true);
  loadedImage_->setName("loadedImage");
  loadedImage_->setPosition(0, 0);
  // Stretched on each axis to the whole design space, whatever the picture's proportions.
  loadedImage_->setWidth(kBannerWidth);
  loadedImage_->setHeight(kBannerHeight);
  loadClip_->addChild(loadedImage_);
}

void event::releaseImage() {
  if (myImage_) {
    myImage_->close();
    myImage_.reset();
  }
  if (loadedImage_) {
    if (loadClip_) loadClip_->removeChild(loadedImage_.get());
    // The bitmap gives up its pixel data explicitly, so another holder of the Bitmap object does
    // not keep the picture in memory through it.
    loadedImage_->setBitmapData(nullptr);
    loadedImage_.reset();
  }
}

void event::backKey() {
  closeStep();
}

void event::closeStep() {
  if (closed_) return;
  closed_ = true;
  releaseImage();
  sendClose();
}

void event::eventStep() {
  if (closed_) return;
  closed_ = true;
  releaseImage();
  sendLaunch();
}

}  // namespace moa::eventpage
