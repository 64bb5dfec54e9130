// A downloader for tests and headless runs: answers from a table of addresses, records every request.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/ImageDownloader.h"

namespace platform {

class FakeImageDownloader : public ImageDownloader {
 public:
  FakeImageDownloader();
  ~FakeImageDownloader() override;

  // What an address gives; an address in neither table fails as a network error (404-like).
  void serve(const std::string& url, BitmapDataPtr image);
  void fail(const std::string& url, DownloadFailure failure);

  // With hold on, downloads wait until deliver() (to test what happens while one is running).
  void setHold(bool hold) { hold_ = hold; }
  // Delivers every waiting download on the next loop turn.
  void deliver();

  std::shared_ptr<Closable> download(const std::string& url, ImageDone done, ImageFailed failed) override;

  const std::vector<std::string>& requests() const { return requests_; }
  int cancelled() const { return *cancelled_; }
  // Downloads started and neither delivered nor cancelled.
  std::size_t pending() const;

  struct Pending;

 private:
  void post(const std::shared_ptr<Pending>& p);

  std::map<std::string, BitmapDataPtr> images_;
  std::map<std::string, DownloadFailure> failures_;
  std::vector<std::string> requests_;
  std::vector<std::shared_ptr<Pending>> held_;
  std::vector<std::weak_ptr<Pending>> all_;
  std::shared_ptr<int> cancelled_ = std::make_shared<int>(0);
  bool hold_ = false;
};

}  // namespace platform
