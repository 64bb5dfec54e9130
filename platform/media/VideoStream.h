// An HLS stream player: load a playlist, play from a position, pause, resume, seek, release; reports on the
// loop.
#pragma once

#include <memory>
#include <string>

#include "platform/event/EventDispatcher.h"
#include "platform/media/VideoEvents.h"
#include "platform/media/VideoPicture.h"
#include "platform/time/Closable.h"

namespace platform {

class Stage;
class Timer;

// Every notification is dispatched on the loop thread, in order: playlist loaded (after load), then
// states, time reports (every kReportIntervalMs while a stream is loaded, or with each new frame while
// frames come), end of stream and errors.
// Before play() a loaded stream is "IDLE"; after the end it is "IDLE" again and can still seek or play.
// Make one with createVideoStream() (platform/media/Media.h); it must be held by a shared_ptr, and
// released (or destroyed) before its loop ends. A Scope may own it: closing the scope releases it.
class VideoStream : public EventDispatcher, public Closable {
 public:
  static constexpr double kReportIntervalMs = 50;
  // While frames come at least this often, the time reports come with them (so that what a report
  // moves on screen changes with the frame, not one frame apart); when none has come for this long, the
  // reports go on at the interval.
  static constexpr double kFrameGapMs = 150;

  VideoStream();
  ~VideoStream() override;

  // The stage the stream belongs to (kept weakly; informational).
  void attachStage(const std::shared_ptr<Stage>& stage);
  // Frames go into `picture` from now on (replacing any other picture); null detaches.
  void attachPicture(const VideoPicturePtr& picture);
  VideoPicturePtr picture() const { return picture_.lock(); }

  // Starts fetching the playlist of an http(s) address; nothing plays until play(). A second load
  // replaces the first. A failure is reported as an error (codes in VideoEvents.h), on a later turn.
  virtual void load(const std::string& url) = 0;
  // Plays from `seconds` (clears a pause and the end); called while the playlist is still loading, it
  // plays once the playlist has loaded.
  virtual void play(double seconds) = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  // Moves to `seconds`; a paused stream stays paused.
  virtual void seek(double seconds) = 0;
  // Stops and lets go of the stream for good; nothing is dispatched afterwards. Safe inside the
  // stream's own notification handlers; releasing twice does nothing.
  void release();
  void close() override { release(); }
  bool released() const { return released_; }

  // Audio: the stream's own volume 0..1, heard times the global master volume (platform/sound Mixer,
  // followed as it changes), and a mute of its own.
  void setVolume(double volume);
  double volume() const { return volume_; }
  void setMuted(bool muted);
  bool muted() const { return muted_; }

  // The last known values.
  const std::string& state() const { return state_; }
  virtual double position() const = 0;
  virtual double duration() const = 0;

 protected:
  // For backends: each dispatches unless released; setState only when the name changes.
  void sendPlaylist(std::vector<QualityLevel> levels, int startLevel);
  void sendTime(double position, double duration);
  void setState(const std::string& state);
  void sendEnd();
  void sendError(int code, const std::string& message);
  // Time reports run while this is on.
  void setReporting(bool on);
  // A new frame is in the picture: reports with it (see kFrameGapMs).
  void frameShown();

  virtual void releaseBackend() = 0;
  // Called before each time report (backends bring position and duration up to date here).
  virtual void beforeReport() {}
  virtual void applyVolume() {}
  // The picture was replaced or detached.
  virtual void pictureChanged() {}
  // What the output should play at: 0 when muted, else volume times the master volume.
  double effectiveVolume() const { return muted_ ? 0.0 : volume_ * master_; }

 private:
  friend class VideoPicture;
  void detachPicture(VideoPicture* picture);

  std::weak_ptr<Stage> stage_;
  std::weak_ptr<VideoPicture> picture_;
  void report();

  std::shared_ptr<Timer> reportTimer_;
  std::string state_ = videostate::kIdle;
  double volume_ = 1.0;
  double master_ = 1.0;
  int masterListener_ = 0;
  bool muted_ = false;
  bool released_ = false;
};

using VideoStreamPtr = std::shared_ptr<VideoStream>;

}  // namespace platform
