/*
 * Holds the installed downloader in one shared pointer that install() replaces and current()
 * reads, with a fallback that refuses downloads. The fallback posts its failure to the loop, so a
 * caller never sees it from inside download() and can still close the handle first.
 */
#include "platform/net/ImageDownloader.h"

#include "platform/log/Log.h"
#include "platform/time/Loop.h"

namespace platform {
namespace {

class Cancelled : public Closable {
 public:
  void close() override { *closed = true; }
  // Shared with the posted task, which outlives the handle if the caller drops it; only close()
  // silences the failure.
  std::shared_ptr<bool> closed = std::make_shared<bool>(false);
};

// Fails every download: nothing was installed.
class NoDownloader : public ImageDownloader {
 public:
  std::shared_ptr<Closable> download(const std::string& url, ImageDone, ImageFailed failed) override {
    log::warn("net", "no image downloader installed; cannot download ", url);
    auto handle = std::make_shared<Cancelled>();
    Loop::current().post([closed = handle->closed, failed = std::move(failed)] {
      if (*closed || !failed) return;
      failed(DownloadFailure{DownloadFailure::Kind::Unavailable, 0, "no image downloader installed"});
    });
    return handle;
  }
};

std::shared_ptr<ImageDownloader>& installed() {
  static std::shared_ptr<ImageDownloader> d;
  return d;
}

}  // namespace

const char* toString(DownloadFailure::Kind kind) {
  switch (kind) {
    case DownloadFailure::Kind::BadUrl:
      return "bad url";
    case DownloadFailure::Kind::Network:
      return "network";
    case DownloadFailure::Kind::Http:
      return "http";
    case DownloadFailure::Kind::Timeout:
      return "timeout";
    case DownloadFailure::Kind::TooLarge:
      return "too large";
    case DownloadFailure::Kind::NotAnImage:
      return "not an image";
    case DownloadFailure::Kind::ImageTooBig:
      return "image too big";
    case DownloadFailure::Kind::Unavailable:
      return "unavailable";
  }
  return "?";
}

ImageDownloader& ImageDownloader::current() {
  static NoDownloader none;
  auto& d = installed();
  // install(nullptr) brings the fallback back. install() also releases the previous downloader, so
  // fetch this reference anew rather than storing it.
  return d ? *d : none;
}

void ImageDownloader::install(std::shared_ptr<ImageDownloader> downloader) {
  installed() = std::move(downloader);
}

}  // namespace platform
