/*
 * Answers downloads from two tables, without a network. download() fixes the answer in a Pending
 * at the time of the request, so later serve() or fail() calls do not alter it. The Pending then
 * goes to post(), or waits in held_ for deliver(), and its callback runs on a later loop turn
 * unless it was closed.
 */
#include "platform/net/fake/FakeImageDownloader.h"

#include "platform/time/Loop.h"

namespace platform {

struct FakeImageDownloader::Pending : Closable {
  std::string url;
  ImageDone done;
  ImageFailed failed;
  BitmapDataPtr image;
  DownloadFailure failure;
  bool closed = false;
  bool finished = false;
  std::shared_ptr<int> cancelled;
  void close() override {
    // Only a close that really stops a delivery counts as cancelled.
    if (closed || finished) return;
    closed = true;
    ++*cancelled;
  }
};

FakeImageDownloader::FakeImageDownloader() = default;
FakeImageDownloader::~FakeImageDownloader() = default;

void FakeImageDownloader::serve(const std::string& url, BitmapDataPtr image) {
  // An address sits in one table at a time, so the latest of serve() and fail() holds.
  failures_.erase(url);
  images_[url] = std::move(image);
}

void FakeImageDownloader::fail(const std::string& url, DownloadFailure failure) {
  images_.erase(url);
  failures_[url] = std::move(failure);
}

std::shared_ptr<Closable> FakeImageDownloader::download(const std::string& url, ImageDone done,
                                                        ImageFailed failed) {
  requests_.push_back(url);
  auto p = std::make_shared<Pending>();
  p->url = url;
  p->done = std::move(done);
  p->failed = std::move(failed);
  p->cancelled = cancelled_;
  if (auto it = images_.find(url); it != images_.end()) {
    p->image = it->second;
  } else if (auto f = failures_.find(url); f != failures_.end()) {
    p->failure = f->second;
  } else {
    p->failure = {DownloadFailure::Kind::Http, 404, "no such resource: " + url};
  }
  // Weak, so that this list does not keep delivered downloads and their callbacks alive.
  all_.push_back(p);
  if (hold_) {
    held_.push_back(p);
  } else {
    post(p);
  }
  return p;
}

void FakeImageDownloader::post(const std::shared_ptr<Pending>& p) {
  Loop::current().post([p] {
    if (p->closed || p->finished) return;
    // Set before the callback, so that pending() called inside it no longer counts this one.
    p->finished = true;
    if (p->image) {
      if (p->done) p->done(p->image);
    } else if (p->failed) {
      // Also reached when serve() was given a null image, with the default failure.
      p->failed(p->failure);
    }
  });
}

void FakeImageDownloader::deliver() {
  auto held = std::move(held_);
  held_.clear();
  for (auto& p : held) post(p);
}

std::size_t FakeImageDownloader::pending() const {
  std::size_t n = 0;
  for (auto& w : all_) {
    if (auto p = w.lock(); p && !p->closed && !p->finished) ++n;
  }
  return n;
}

}  // namespace platform
