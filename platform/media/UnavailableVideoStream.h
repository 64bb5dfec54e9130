// The stream of a program whose stream player cannot be loaded or started: every load fails as a
// playlist that cannot be loaded (videoerror::kPlaylistLoad), so that a player leaves as for any stream
// that cannot load.
#pragma once

#include <string>

#include "platform/media/VideoStream.h"

namespace platform {

class Loop;

class UnavailableVideoStream : public VideoStream {
 public:
  // `loop` must outlive the stream.
  UnavailableVideoStream(Loop& loop, std::string why) : loop_(loop), why_(std::move(why)) {}

  void load(const std::string& url) override;
  void play(double) override {}
  void pause() override {}
  void resume() override {}
  void seek(double) override {}
  double position() const override { return 0; }
  double duration() const override { return 0; }

 protected:
  void releaseBackend() override {}

 private:
  Loop& loop_;
  std::string why_;
};

}  // namespace platform
