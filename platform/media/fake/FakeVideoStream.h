// A headless stream player: records what it is asked and, when scripted, plays on the loop's clock.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/media/VideoStream.h"

namespace platform {

class FakeVideoStream : public VideoStream {
 public:
  // The attached picture is filled with this once the stream plays.
  static constexpr uint32_t kFrameColor = 0xFF1E2430;

  struct Script {
    bool autoRun = true;               // false: only record; the test sends every report itself
    double duration = 10;              // seconds
    std::vector<QualityLevel> levels;  // empty: one level of `duration`
    int startLevel = 0;
    double loadMs = 50;     // from load() to the playlist
    double bufferMs = 100;  // "PLAYING_BUFFERING" after play, resume and seek
    int failCode = -1;      // >= 0: load() fails with this code after loadMs
    double frameMs = 0;     // > 0: a new frame this often while playing (else one, when it starts)
    std::string failMessage = "scripted failure";
  };

  explicit FakeVideoStream(Script script);
  FakeVideoStream() : FakeVideoStream(Script{}) {}
  ~FakeVideoStream() override;

  void load(const std::string& url) override;
  void play(double seconds) override;
  void pause() override;
  void resume() override;
  void seek(double seconds) override;
  double position() const override;
  double duration() const override;

  // Every call in order: "load URL", "play 12.5", "pause", "resume", "seek 3", "release",
  // "volume 0.5" (the effective volume: own volume times master, 0 when muted).
  const std::vector<std::string>& calls() const { return calls_; }
  const std::string& url() const { return url_; }
  // Frames put into the picture (with frameMs, one each frame).
  uint64_t framesShown() const { return framesShown_; }

  // Reports sent by the test (with autoRun off, or to add to a run).
  void sendPlaylistNow(std::vector<QualityLevel> levels, int startLevel) {
    sendPlaylist(std::move(levels), startLevel);
  }
  void sendTimeNow(double position, double duration) { sendTime(position, duration); }
  void setStateNow(const std::string& state) { setState(state); }
  void sendEndNow() { sendEnd(); }
  void sendErrorNow(int code, const std::string& message = "scripted") { sendError(code, message); }

  // The script of the streams that fakeMediaBackend() makes, and the last one it made.
  static Script& defaultScript();
  static std::shared_ptr<FakeVideoStream> last();
  static void setLast(const std::shared_ptr<FakeVideoStream>& s);

 protected:
  void releaseBackend() override;
  void beforeReport() override;
  void applyVolume() override;

 private:
  void record(std::string call) { calls_.push_back(std::move(call)); }
  double now() const;
  void freeze();  // folds the running time into base_
  void startBuffering();
  void after(double ms, std::function<void()> fn);
  void updateState();
  void nextFrame();

  Script script_;
  std::shared_ptr<class Timer> frames_;
  uint64_t framesShown_ = 0;
  std::vector<std::string> calls_;
  std::string url_;
  std::vector<std::shared_ptr<class Timer>> timers_;
  bool loading_ = false;
  double pendingPlay_ = -1;
  bool loaded_ = false;
  bool started_ = false;
  bool paused_ = false;
  bool buffering_ = false;
  bool ended_ = false;
  double base_ = 0;    // position at baseAt_
  double baseAt_ = 0;  // clock time (ms) when base_ was taken
  uint64_t generation_ = 0;
};

}  // namespace platform
