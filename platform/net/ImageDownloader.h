// Image download by URL: the bytes of an http(s) address decoded into pixel data, bounded in size and time.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/time/Closable.h"

namespace platform {

struct DownloadLimits {
  std::size_t maxBytes = 5 * 1024 * 1024;  // body size (after content decoding)
  double timeoutMs = 15000;                // the whole transfer, connection included
  int maxWidth = 4096;                     // decoded image size
  int maxHeight = 4096;
  int maxRedirects = 5;
};

struct DownloadFailure {
  enum class Kind {
    BadUrl,       // not an http or https address
    Network,      // connection refused, reset, name not found, TLS ...
    Http,         // the server answered with a status of 400 or more (`httpStatus`)
    Timeout,      // not finished within the time limit
    TooLarge,     // the body passed the size limit
    NotAnImage,   // the bytes are no PNG or JPEG, or do not decode
    ImageTooBig,  // the image is wider or higher than the limits
    Unavailable,  // no downloader is installed
  };
  Kind kind = Kind::Network;
  int httpStatus = 0;
  std::string message;
};

const char* toString(DownloadFailure::Kind kind);

using ImageDone = std::function<void(BitmapDataPtr)>;
using ImageFailed = std::function<void(const DownloadFailure&)>;

class ImageDownloader {
 public:
  virtual ~ImageDownloader() = default;

  // Starts a download. Exactly one of `done` and `failed` is called, on the loop thread on a later
  // turn, unless the returned handle is closed first (then neither is). The download runs until it
  // ends or is closed, whether or not the handle is kept.
  virtual std::shared_ptr<Closable> download(const std::string& url, ImageDone done, ImageFailed failed) = 0;

  const DownloadLimits& limits() const { return limits_; }
  void setLimits(const DownloadLimits& limits) { limits_ = limits; }

  // The downloader of the running program, installed by the host (the SDL host installs the libcurl
  // one, the headless host and tests a fake). Without one, every download fails as Unavailable.
  static ImageDownloader& current();
  static void install(std::shared_ptr<ImageDownloader> downloader);

 private:
  DownloadLimits limits_;
};

}  // namespace platform
