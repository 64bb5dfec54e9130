// The libcurl image downloader: transfers on one curl multi handle, polled from a hook of the loop.
#pragma once

#include <memory>

#include "platform/net/ImageDownloader.h"

namespace platform {

class Loop;

class CurlImageDownloader : public ImageDownloader {
 public:
  // `loop` must outlive the downloader; completions are delivered at its completion step.
  explicit CurlImageDownloader(Loop& loop);
  ~CurlImageDownloader() override;  // cancels what still runs, calling nothing

  std::shared_ptr<Closable> download(const std::string& url, ImageDone done, ImageFailed failed) override;

  // Transfers still running.
  std::size_t active() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace platform
