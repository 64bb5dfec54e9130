/*
 * Plays streams with libmpv and renders their frames in software into the picture's pixels. mpv's
 * threads only raise a flag in Signal and post to the loop, where drainEvents() and renderFrame()
 * do the work. Commands and property writes go out asynchronously; what comes back as events sets
 * the flags that updateState() folds into one state name. A load passes from loadfile through the
 * file-loaded event and two property replies to the playlist event. A finished player goes to the
 * Reaper, which destroys it on another thread.
 */
#include "platform/media/mpv/MpvVideoStream.h"

#include <alsa/asoundlib.h>
#include <mpv/client.h>
#include <mpv/render.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/media/MediaModules.h"
#include "platform/time/Loop.h"
#include "platform/time/Timer.h"

namespace platform {
namespace {

enum Observed : uint64_t { kTimePos = 1, kDuration, kPausedForCache, kSeeking, kEofReached };
// Replies to the asynchronous reads made when a file has loaded: the kind in the low byte, the load's
// number above it (a reply for an earlier load is dropped).
enum Reply : uint64_t { kDurationReply = 1, kTracksReply };

// Shared between the mpv threads (which only signal) and the loop. Once closed nothing is posted, so a
// released stream's loop may end while its player is still being destroyed.
struct Signal {
  Loop* loop = nullptr;
  // Weak, so that neither the signal nor a posted task keeps the stream alive.
  std::weak_ptr<EventDispatcher> stream;
  // True from the first wakeup until drainEvents() begins, so that a burst of wakeups costs one
  // task on the loop.
  std::atomic<bool> wakePending{false};
  std::atomic<bool> framePending{false};
  std::mutex mutex;
  bool closed = false;

  void post(std::function<void()> fn) {
    // close() takes the same mutex, so once it has returned no thread can still be inside
    // loop->post().
    std::lock_guard<std::mutex> lock(mutex);
    if (!closed) loop->post(std::move(fn));
  }
  void close() {
    std::lock_guard<std::mutex> lock(mutex);
    closed = true;
  }
};

// Where no audio output works, every output tried says why, for each video: the first failure is a
// warning, the rest are for debugging. Any thread.
void audioFailure(const std::string& text) {
  static std::atomic<bool> warned{false};
  // exchange() returns the old value, so just one caller gets false and logs the warning, even if
  // several threads fail at once.
  if (!warned.exchange(true)) {
    log::warn("video", "videos play without sound: ", text);
  } else {
    log::debug("video", text);
  }
}

// ALSA's messages, which it would print on the terminal (it is mpv's sound library).
void alsaMessage(const char* /*file*/, int /*line*/, const char* function, int err, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  // Cuts a message longer than 511 characters and ends it with a null in any case.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::string message = std::string("ALSA ") + (function ? function : "") + ": " + text;
  if (err) message += std::string(": ") + snd_strerror(err);
  audioFailure(message);
}

// rfind() from position 0 matches at the start only, so "ao/alsa" counts and "vao/x" does not.
// From "cplayer" only lines that mention an audio device count.
bool isAudioOutputMessage(const std::string& prefix, const std::string& text) {
  return prefix == "ao" || prefix.rfind("ao/", 0) == 0 ||
         (prefix == "cplayer" && text.find("audio device") != std::string::npos);
}

// Destroys released players on a thread of its own: mpv_terminate_destroy waits for mpv's threads to
// stop, 200-400 ms that the loop must not wait. Joined at exit, after the last player has gone.
class Reaper {
 public:
  static Reaper& instance() {
    static Reaper r;
    return r;
  }
  ~Reaper() {
    {
      // Changed under the mutex, so that run() cannot miss it between testing its condition and
      // going to sleep.
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void add(mpv_handle* mpv, mpv_render_context* render, std::shared_ptr<Signal> signal) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back({mpv, render, std::move(signal)});
      ++stats_.queued;
      // Started with the first player to destroy. The new thread needs the mutex held here before
      // it can look at the queue.
      if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    cv_.notify_all();
  }
  // While this is on, players stay in the queue undestroyed, until it is turned off or the program
  // exits.
  void hold(bool on) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      held_ = on;
    }
    cv_.notify_all();
  }
  MpvReleaseStats stats() {
    std::lock_guard<std::mutex> lock(mutex_);
    return stats_;
  }

 private:
  struct Item {
    mpv_handle* mpv;
    mpv_render_context* render;
    std::shared_ptr<Signal> signal;  // mpv's threads may still call back with it until destroyed
  };

  void run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      // Stopping outranks a hold, so that held players are still destroyed at exit instead of
      // leaving the join waiting.
      cv_.wait(lock, [this] { return stopping_ || (!held_ && !queue_.empty()); });
      if (queue_.empty()) return;  // stopping, nothing left
      Item item = std::move(queue_.front());
      queue_.pop_front();
      // Unlocked for the slow part: add() runs on the loop thread and would otherwise wait for a
      // whole destruction.
      lock.unlock();
      // The order is libmpv's rule: the render context has to go before the core it belongs to.
      if (item.render) mpv_render_context_free(item.render);
      if (item.mpv) mpv_terminate_destroy(item.mpv);
      // Let go only now that the player is gone and none of its threads can call back.
      item.signal.reset();
      lock.lock();
      // Counted after the destruction, so queued minus destroyed is the number of players waiting
      // or being destroyed.
      ++stats_.destroyed;
    }
  }

  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<Item> queue_;
  std::thread thread_;
  MpvReleaseStats stats_;
  bool held_ = false;
  bool stopping_ = false;
};

// The fields hold what mpv's events last said or what the controls asked for, so the getters
// answer without calling into the player. mpv_ is null before init(), after a failed init() and
// after release; the controls return early then, and load() reports an error unless the stream is
// released.
class MpvVideoStream : public VideoStream {
 public:
  MpvVideoStream(Loop& loop, MpvStreamOptions options) : loop_(loop), options_(std::move(options)) {}
  // After a release() both handles are null and this does nothing.
  ~MpvVideoStream() override { destroyMpv(); }

  bool init();

  void load(const std::string& url) override;
  void play(double seconds) override;
  void pause() override;
  void resume() override;
  void seek(double seconds) override;
  double position() const override { return position_; }
  double duration() const override { return duration_; }

 protected:
  void releaseBackend() override;
  void beforeReport() override;
  void applyVolume() override;

 private:
  static void onWakeup(void* ctx);
  static void onUpdate(void* ctx);
  void drainEvents();
  void renderFrame();
  void handleProperty(const mpv_event_property& p);
  void fileLoaded();
  void propertyReply(const mpv_event& ev);
  void tracksLoaded(const mpv_node* tracks);
  void endFile(const mpv_event_end_file& e);
  void fail(int code, const std::string& message);
  void updateState();
  void command(std::vector<const char*> args);
  void setFlag(const char* name, bool on);
  void destroyMpv();
  void startTimer(std::shared_ptr<Timer>& t, double ms, void (MpvVideoStream::*fn)());
  void loadTimedOut();

  Loop& loop_;
  MpvStreamOptions options_;
  mpv_handle* mpv_ = nullptr;
  mpv_render_context* render_ = nullptr;
  // Shared with the Reaper's queue, because mpv's threads hold its plain address until the player
  // is destroyed.
  std::shared_ptr<Signal> signal_ = std::make_shared<Signal>();
  std::shared_ptr<Timer> loadTimer_;
  std::string url_;
  bool loading_ = false;  // loadfile sent, file not loaded yet (or its tracks not read yet)
  uint64_t loadNumber_ = 0;
  double pendingPlay_ = -1;  // play() asked for while loading
  bool loaded_ = false;
  bool started_ = false;    // play() since the load
  bool moved_ = false;      // played, resumed or sought since the load
  bool restarted_ = false;  // playback restarted (first frame ready) since the last load, play or seek
  // Kept apart from mpv's own pause flag, which keep-open also sets at the end of the stream.
  bool userPaused_ = false;
  bool seeking_ = false;
  bool pausedForCache_ = false;
  bool awaitingRestart_ = false;  // after play or seek, until playback restarts
  bool eof_ = false;
  double position_ = 0;
  double duration_ = 0;
  // Loop time in ms from which the stall timeout counts: the last change of position, or the last
  // play, resume or seek.
  double lastProgressAt_ = 0;
  // Starts at -1 so that the first position, 0 included, counts as progress.
  double lastProgressPos_ = -1;
  friend MpvFrameStats frameStats(const VideoStream&);
  MpvFrameStats stats_;
};

// A step apart from the constructor because weak_from_this() gives nothing until a shared_ptr owns
// the stream. On failure mpv_ is left null.
bool MpvVideoStream::init() {
  signal_->loop = &loop_;
  signal_->stream = weak_from_this();
  mpv_ = mpv_create();
  if (!mpv_) {
    log::error("video", "libmpv could not be created");
    return false;
  }
  // A rejected option is logged and the setup goes on. These are set before mpv_initialize(),
  // since several of them, such as config, matter while it runs.
  auto opt = [&](const char* name, const std::string& value) {
    int rc = mpv_set_option_string(mpv_, name, value.c_str());
    if (rc < 0)
      log::warn("video", "libmpv rejected the option ", name, "=", value, ": ", mpv_error_string(rc));
  };
  // Sends the frames to the render context made below instead of a window of mpv's own.
  opt("vo", "libmpv");
  opt("hwdec", "no");
  opt("terminal", "no");
  // This and the script and key options below keep a user's own mpv setup from changing how
  // streams play.
  opt("config", "no");
  // Keeps the core running with no file, as before the first load and after the stop sent by
  // fail().
  opt("idle", "yes");
  opt("ytdl", "no");
  opt("load-scripts", "no");
  opt("osc", "no");
  opt("load-stats-overlay", "no");
  opt("load-osd-console", "no");
  opt("load-auto-profiles", "no");
  opt("input-default-bindings", "no");
  opt("input-vo-keyboard", "no");
  opt("sub-auto", "no");
  opt("audio-display", "no");
  // At the end the file stays open, paused on its last frame, so that a finished stream can still
  // seek or play. The end is therefore learned from eof-reached and not from an end-file event.
  opt("keep-open", "yes");
  // Each decoding thread delays the first frame by one frame (16 by default here); 4 still decode 1080p
  // H.264 several times faster than it plays.
  opt("vd-lavc-threads", "4");
  // A file loads up to its first frame and waits there until play() lifts the pause.
  opt("pause", "yes");
  opt("network-timeout", std::to_string(options_.networkTimeoutSec));
  // Segments and keys only over the network: a playlist cannot reach local files.
  opt("demuxer-lavf-o", "protocol_whitelist=[http,https,tcp,tls,crypto]");
  if (!options_.audioOutput.empty()) opt("ao", options_.audioOutput);
  if (int rc = mpv_initialize(mpv_); rc < 0) {
    log::error("video", "libmpv did not initialise: ", mpv_error_string(rc));
    // No render context or callback exists yet, so the handle is destroyed here and not queued for
    // the Reaper.
    mpv_terminate_destroy(mpv_);
    mpv_ = nullptr;
    return false;
  }
  mpv_request_log_messages(mpv_, "warn");
  // mpv also sends the present value of an observed property once. One that has no value yet comes
  // without data, which handleProperty() allows for.
  mpv_observe_property(mpv_, kTimePos, "time-pos", MPV_FORMAT_DOUBLE);
  mpv_observe_property(mpv_, kDuration, "duration", MPV_FORMAT_DOUBLE);
  mpv_observe_property(mpv_, kPausedForCache, "paused-for-cache", MPV_FORMAT_FLAG);
  mpv_observe_property(mpv_, kSeeking, "seeking", MPV_FORMAT_FLAG);
  mpv_observe_property(mpv_, kEofReached, "eof-reached", MPV_FORMAT_FLAG);

  mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
                               {MPV_RENDER_PARAM_INVALID, nullptr}};
  if (int rc = mpv_render_context_create(&render_, mpv_, params); rc < 0) {
    log::error("video", "mpv software renderer failed: ", mpv_error_string(rc));
    render_ = nullptr;
    // The core is already running here, so it goes to the Reaper like a released player.
    destroyMpv();
    return false;
  }
  // Both callbacks get the Signal and not the stream, because they may still run on mpv's threads
  // while the stream is being destroyed.
  mpv_render_context_set_update_callback(render_, &MpvVideoStream::onUpdate, signal_.get());
  mpv_set_wakeup_callback(mpv_, &MpvVideoStream::onWakeup, signal_.get());
  // The mixer's listener tells of changes only, so the volume in force now is sent once.
  applyVolume();
  return true;
}

// mpv threads: only signal the loop.
void MpvVideoStream::onWakeup(void* ctx) {
  auto* s = static_cast<Signal*>(ctx);
  // True means that a drain is posted and has not begun; it will read this event too.
  if (s->wakePending.exchange(true)) return;
  s->post([weak = s->stream] {
    if (auto self = std::static_pointer_cast<MpvVideoStream>(weak.lock())) self->drainEvents();
  });
}

void MpvVideoStream::onUpdate(void* ctx) {
  auto* s = static_cast<Signal*>(ctx);
  if (s->framePending.exchange(true)) return;
  // The task carries a copy of the weak pointer and does nothing if the stream has gone before its
  // turn.
  s->post([weak = s->stream] {
    if (auto self = std::static_pointer_cast<MpvVideoStream>(weak.lock())) self->renderFrame();
  });
}

void MpvVideoStream::destroyMpv() {
  if (!render_ && !mpv_) return;
  // Closed before anything else, so that mpv's threads post nothing more to a loop that may soon
  // end. Unsetting the callbacks then stops the calls at their source, and the Reaper takes over
  // both handles with a share of the Signal.
  signal_->close();
  if (render_) mpv_render_context_set_update_callback(render_, nullptr, nullptr);
  if (mpv_) mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
  Reaper::instance().add(mpv_, render_, signal_);
  // With both null a second call returns at once, and command(), setFlag() and applyVolume() do
  // nothing.
  render_ = nullptr;
  mpv_ = nullptr;
}

void MpvVideoStream::releaseBackend() {
  if (loadTimer_) loadTimer_->stop();
  destroyMpv();
}

void MpvVideoStream::command(std::vector<const char*> args) {
  if (!mpv_) return;
  // mpv reads the arguments up to a null pointer.
  args.push_back(nullptr);
  // Never a synchronous call: while mpv's core waits for a frame to be rendered on this thread, one
  // would wait for the core (until libmpv gives up on the frame, 200 ms later).
  if (int rc = mpv_command_async(mpv_, 0, args.data()); rc < 0) {
    // Covers only a command mpv would not accept; one that fails while it runs comes back as a
    // command reply in drainEvents().
    log::warn("video", "mpv command ", args[0], " failed: ", mpv_error_string(rc));
  }
}

void MpvVideoStream::setFlag(const char* name, bool on) {
  if (!mpv_) return;
  int v = on ? 1 : 0;
  // mpv copies the value during the call, so a local is enough.
  mpv_set_property_async(mpv_, 0, name, MPV_FORMAT_FLAG, &v);
}

void MpvVideoStream::startTimer(std::shared_ptr<Timer>& t, double ms, void (MpvVideoStream::*fn)()) {
  // The timer and its handler are made once, so a timer stays bound to the `fn` of its first call;
  // later calls change only the delay.
  if (!t) {
    t = std::make_shared<Timer>(ms, 1);
    std::weak_ptr<EventDispatcher> weak = weak_from_this();
    t->on(events::kTimer, [weak, fn](Event&) {
      if (auto self = std::static_pointer_cast<MpvVideoStream>(weak.lock()); self && !self->released())
        (self.get()->*fn)();
    });
  }
  t->reset();
  t->setDelay(ms);
  t->start();
}

// Takes the stream back to nothing loaded. The state goes to idle before the error is sent, and
// the error comes last, so that its handler may call load() again without the rest of this method
// undoing it.
void MpvVideoStream::fail(int code, const std::string& message) {
  loading_ = loaded_ = started_ = false;
  pendingPlay_ = -1;
  setReporting(false);
  if (loadTimer_) loadTimer_->stop();
  // The end-file event this causes has a reason other than an error, so endFile() ignores it.
  command({"stop"});
  updateState();
  sendError(code, message + " (" + url_ + ")");
}

void MpvVideoStream::load(const std::string& url) {
  if (released()) return;
  url_ = url;
  loading_ = loaded_ = started_ = moved_ = restarted_ = userPaused_ = eof_ = false;
  pendingPlay_ = -1;
  seeking_ = pausedForCache_ = awaitingRestart_ = false;
  position_ = duration_ = 0;
  setReporting(false);
  updateState();
  // Without a player the failure still comes on a later turn, so a caller may add its listeners
  // after calling load().
  if (!mpv_) {
    std::weak_ptr<EventDispatcher> weak = weak_from_this();
    loop_.post([weak] {
      if (auto self = std::static_pointer_cast<MpvVideoStream>(weak.lock())) {
        self->sendError(videoerror::kPlaylistLoad, "the video player is not available");
      }
    });
    return;
  }
  bool http = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  // Refused before mpv sees it, since loadfile would also take local paths and mpv's other
  // protocols.
  if (!http || url.find_first_of(" \t\r\n") != std::string::npos) {
    std::weak_ptr<EventDispatcher> weak = weak_from_this();
    loop_.post([weak] {
      if (auto self = std::static_pointer_cast<MpvVideoStream>(weak.lock())) {
        // fail() and not sendError() alone: its stop also unloads a file left from an earlier
        // load.
        self->fail(videoerror::kPlaylistLoad, "not an http or https address");
      }
    });
    return;
  }
  loading_ = true;
  // Replies still on their way for the previous file no longer match this number.
  ++loadNumber_;
  // The previous stream may have been playing, and the new file has to wait for play().
  setFlag("pause", true);
  command({"loadfile", url.c_str(), "replace"});
  // The limit runs up to the file-loaded event, not to the first frame.
  startTimer(loadTimer_, options_.loadTimeoutMs, &MpvVideoStream::loadTimedOut);
}

void MpvVideoStream::loadTimedOut() {
  if (!loading_) return;
  fail(videoerror::kPlaylistLoad,
       "no playlist within " + std::to_string(static_cast<int>(options_.loadTimeoutMs)) + " ms");
}

void MpvVideoStream::play(double seconds) {
  if (released() || !mpv_) return;
  if (loading_) {
    // Kept for tracksLoaded(); the latest call wins. As -1 stands for no request, a negative start
    // is raised to 0.
    pendingPlay_ = seconds < 0 ? 0 : seconds;
    return;
  }
  if (!loaded_) return;
  if (seconds < 0) seconds = 0;
  // Right after the load the player already stands at the start: a seek would only throw away the
  // frame it has decoded and fetch it again.
  bool there = !moved_ && std::fabs(seconds - position_) < 0.001;
  started_ = moved_ = true;
  userPaused_ = false;
  eof_ = false;
  if (!there) {
    restarted_ = false;
    std::string pos = std::to_string(seconds);
    // exact decodes up to the time asked for instead of stopping at a keyframe near it.
    command({"seek", pos.c_str(), "absolute+exact"});
  }
  // If no seek was sent and the first frame is ready, no further restart event is due, and waiting
  // for one would leave the state at buffering. After a seek restarted_ is false, so the wait is
  // on.
  awaitingRestart_ = !restarted_;
  setFlag("pause", false);
  lastProgressAt_ = loop_.now();
  updateState();
}

void MpvVideoStream::pause() {
  if (released() || !mpv_ || !loaded_) return;
  userPaused_ = true;
  setFlag("pause", true);
  updateState();
}

void MpvVideoStream::resume() {
  if (released() || !mpv_ || !loaded_) return;
  // Resuming counts as playing: a stream that was loaded but not played starts from where it
  // stands.
  started_ = moved_ = true;
  userPaused_ = false;
  setFlag("pause", false);
  lastProgressAt_ = loop_.now();
  updateState();
}

void MpvVideoStream::seek(double seconds) {
  if (released() || !mpv_ || !loaded_) return;
  std::string pos = std::to_string(seconds < 0 ? 0 : seconds);
  // Cleared here without waiting for mpv's eof-reached to change, so that a stream that had ended
  // leaves the idle state at once.
  eof_ = false;
  moved_ = true;
  restarted_ = false;
  // Shows buffering from the call on, until the playback-restart event for the new place arrives.
  awaitingRestart_ = true;
  command({"seek", pos.c_str(), "absolute+exact"});
  if (!userPaused_ && started_) setFlag("pause", false);  // keep-open paused it at the end
  lastProgressAt_ = loop_.now();
  updateState();
}

void MpvVideoStream::applyVolume() {
  if (!mpv_) return;
  // mpv's volume is a percentage on a cubic curve; the mixer's volumes are linear gains.
  double v = std::cbrt(effectiveVolume()) * 100.0;
  // An effective volume of 0.125 has the cube root 0.5, so 50 is sent, and mpv's curve turns that
  // back into 0.125.
  mpv_set_property_async(mpv_, 0, "volume", MPV_FORMAT_DOUBLE, &v);
}

void MpvVideoStream::updateState() {
  // The order sets the rank: not playing or ended comes before a pause, and a pause before
  // buffering, so a paused stream that seeks stays paused.
  if (!loaded_ || !started_ || eof_)
    setState(videostate::kIdle);
  else if (userPaused_)
    setState(videostate::kPaused);
  else if (seeking_ || pausedForCache_ || awaitingRestart_)
    setState(videostate::kPlayingBuffering);
  else
    setState(videostate::kPlaying);
}

void MpvVideoStream::beforeReport() {
  // A stream that buffers without progress for too long has lost its server.
  if (!started_ || userPaused_ || eof_) {
    // Time spent idle, paused or ended does not count towards the stall timeout.
    lastProgressAt_ = loop_.now();
    return;
  }
  // Any change counts, a seek backwards too. With a limit of 10000 ms and no change since 5000,
  // the first report after 15000 sends the error.
  if (position_ != lastProgressPos_) {
    lastProgressPos_ = position_;
    lastProgressAt_ = loop_.now();
  } else if (loop_.now() - lastProgressAt_ > options_.stallTimeoutMs) {
    // Started again so that the error repeats once per timeout and not with each report. The
    // stream is not stopped: playback goes on if data comes back.
    lastProgressAt_ = loop_.now();
    sendError(videoerror::kSegmentLoad, "no media data for " +
                                            std::to_string(static_cast<int>(options_.stallTimeoutMs)) +
                                            " ms (" + url_ + ")");
  }
}

void MpvVideoStream::drainEvents() {
  // Cleared before the queue is read: an event that arrives meanwhile posts another drain, while
  // clearing it afterwards could lose that wakeup.
  signal_->wakePending = false;
  auto self = shared_from_this();  // a handler may release and drop us
  // Tested again after each event, since its handlers may have released the stream.
  while (mpv_ && !released()) {
    // A timeout of 0 returns at once when the queue is empty. The event's data lasts only until
    // the next call.
    mpv_event* ev = mpv_wait_event(mpv_, 0);
    if (!ev || ev->event_id == MPV_EVENT_NONE) break;
    switch (ev->event_id) {
      case MPV_EVENT_PROPERTY_CHANGE:
        handleProperty(*static_cast<mpv_event_property*>(ev->data));
        break;
      case MPV_EVENT_FILE_LOADED:
        fileLoaded();
        break;
      case MPV_EVENT_GET_PROPERTY_REPLY:
        propertyReply(*ev);
        break;
      case MPV_EVENT_COMMAND_REPLY:
        if (ev->error < 0) log::warn("video", "mpv command failed: ", mpv_error_string(ev->error));
        break;
      case MPV_EVENT_END_FILE:
        endFile(*static_cast<mpv_event_end_file*>(ev->data));
        break;
      case MPV_EVENT_PLAYBACK_RESTART:
        // This also comes after a load, before any play(), which then knows that the first frame
        // is ready.
        restarted_ = true;
        awaitingRestart_ = false;
        updateState();
        break;
      case MPV_EVENT_LOG_MESSAGE: {
        auto* m = static_cast<mpv_event_log_message*>(ev->data);
        std::string text = m->text ? m->text : "";
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
        std::string prefix = m->prefix ? m->prefix : "";
        // Nothing is left of a message that was only spaces and line ends.
        if (text.empty()) break;
        if (isAudioOutputMessage(prefix, text)) {
          audioFailure("mpv " + prefix + ": " + text);
        } else {
          log::warn("mpv", prefix, ": ", text);
        }
        break;
      }
      default:
        break;
    }
  }
}

void MpvVideoStream::handleProperty(const mpv_event_property& p) {
  // A property without a value comes with another format and no data, so the format is tested
  // before the pointer is read. A flag then counts as false and the duration as 0, while the
  // position keeps its last value.
  auto flag = [&] { return p.format == MPV_FORMAT_FLAG && *static_cast<int*>(p.data) != 0; };
  auto number = [&](double fallback) {
    return p.format == MPV_FORMAT_DOUBLE ? *static_cast<double*>(p.data) : fallback;
  };
  if (std::strcmp(p.name, "time-pos") == 0) {
    if (p.format == MPV_FORMAT_DOUBLE) position_ = number(position_);
  } else if (std::strcmp(p.name, "duration") == 0) {
    duration_ = number(0);
  } else if (std::strcmp(p.name, "paused-for-cache") == 0) {
    pausedForCache_ = flag();
    updateState();
  } else if (std::strcmp(p.name, "seeking") == 0) {
    seeking_ = flag();
    updateState();
  } else if (std::strcmp(p.name, "eof-reached") == 0) {
    bool eof = flag();
    // eof_ lets the end be sent once for each run to it, and a stream that was loaded but not
    // played sends none.
    if (eof && loaded_ && started_ && !eof_) {
      // Set before sendEnd(): a handler that plays or seeks clears it again, and the updateState()
      // below then gives the new state instead of idle.
      eof_ = true;
      // The last time-pos may fall a little short of the duration; an ended stream stands exactly
      // at its end.
      if (duration_ > 0) position_ = duration_;
      sendEnd();
      updateState();
    } else if (!eof) {
      eof_ = false;
    }
  }
}

void MpvVideoStream::fileLoaded() {
  // The load may have failed or timed out while this event was on its way.
  if (!loading_) return;
  if (loadTimer_) loadTimer_->stop();
  // Read in order: the duration's reply comes before the tracks'.
  mpv_get_property_async(mpv_, loadNumber_ << 8 | kDurationReply, "duration", MPV_FORMAT_DOUBLE);
  // For load 3 this id is 3 << 8 | 2 = 770; propertyReply() gets the load back as 770 >> 8 = 3 and
  // the kind as 770 & 0xFF = 2.
  mpv_get_property_async(mpv_, loadNumber_ << 8 | kTracksReply, "track-list", MPV_FORMAT_NODE);
}

void MpvVideoStream::propertyReply(const mpv_event& ev) {
  if (!loading_ || ev.reply_userdata >> 8 != loadNumber_) return;
  const auto* p = static_cast<const mpv_event_property*>(ev.data);
  bool ok = ev.error >= 0 && p;
  switch (ev.reply_userdata & 0xFF) {
    case kDurationReply:
      if (ok && p->format == MPV_FORMAT_DOUBLE) duration_ = *static_cast<double*>(p->data);
      break;
    case kTracksReply:
      // A failed read is passed on as null and still completes the load, with one level; otherwise
      // the stream would stay in loading with its timer already stopped.
      tracksLoaded(ok && p->format == MPV_FORMAT_NODE ? static_cast<const mpv_node*>(p->data) : nullptr);
      break;
    default:
      break;
  }
}

void MpvVideoStream::tracksLoaded(const mpv_node* list) {
  // Changed before the playlist event, so that a play() from its handler starts playback instead
  // of being put off.
  loading_ = false;
  loaded_ = true;
  // Quality levels: the video tracks (each HLS variant is one); the selected one is the start level.
  std::vector<QualityLevel> levels;
  int start = 0;
  if (list && list->format == MPV_FORMAT_NODE_ARRAY) {
    {
      for (int i = 0; i < list->u.list->num; ++i) {
        const mpv_node& t = list->u.list->values[i];
        if (t.format != MPV_FORMAT_NODE_MAP) continue;
        QualityLevel level;
        level.duration = duration_;
        bool video = false, selected = false;
        for (int k = 0; k < t.u.list->num; ++k) {
          const char* key = t.u.list->keys[k];
          const mpv_node& v = t.u.list->values[k];
          if (!std::strcmp(key, "type") && v.format == MPV_FORMAT_STRING)
            video = !std::strcmp(v.u.string, "video");
          if (!std::strcmp(key, "selected") && v.format == MPV_FORMAT_FLAG) selected = v.u.flag;
          if (!std::strcmp(key, "demux-w") && v.format == MPV_FORMAT_INT64)
            level.width = static_cast<int>(v.u.int64);
          if (!std::strcmp(key, "demux-h") && v.format == MPV_FORMAT_INT64)
            level.height = static_cast<int>(v.u.int64);
          // Of the two keys, the first in the map with a value other than 0 gives the bitrate.
          if ((!std::strcmp(key, "hls-bitrate") || !std::strcmp(key, "demux-bitrate")) &&
              v.format == MPV_FORMAT_INT64 && level.bitrate == 0) {
            level.bitrate = static_cast<int>(v.u.int64);
          }
        }
        // Decided after the whole map has been read, so the order of its keys does not matter.
        if (!video) continue;
        // The index among the video tracks, not in mpv's list: for audio, video, video with the
        // last one selected, start is 1.
        if (selected) start = static_cast<int>(levels.size());
        levels.push_back(level);
      }
    }
  }
  // A stream with sound only, or a track list that could not be read, still gets one level, of
  // size 0 x 0.
  if (levels.empty()) levels.push_back(QualityLevel{0, 0, 0, duration_});
  log::debug("video", "playlist loaded: ", levels.size(), " level(s), ", duration_, " s: ", url_);
  setReporting(true);
  // Taken out before the event goes out: if a handler calls play() itself, started_ is set and
  // this older request is dropped.
  double pending = pendingPlay_;
  pendingPlay_ = -1;
  sendPlaylist(std::move(levels), start);
  if (pending >= 0 && !started_ && !released()) play(pending);
}

void MpvVideoStream::endFile(const mpv_event_end_file& e) {
  if (e.reason != MPV_END_FILE_REASON_ERROR) return;  // our own replace or stop
  std::string why = mpv_error_string(e.error);
  if (loading_ || !loaded_) {
    // Before the load is complete the playlist takes the blame: invalid if mpv got something it
    // could not recognise or play, a load failure otherwise. After that the fault lies with a
    // segment or the decoding.
    bool invalid = e.error == MPV_ERROR_UNKNOWN_FORMAT || e.error == MPV_ERROR_NOTHING_TO_PLAY;
    fail(invalid ? videoerror::kPlaylistInvalid : videoerror::kPlaylistLoad,
         "the playlist did not load: " + why);
  } else {
    fail(e.error == MPV_ERROR_LOADING_FAILED ? videoerror::kSegmentLoad : videoerror::kDecode,
         "playback failed: " + why);
  }
}

void MpvVideoStream::renderFrame() {
  // Cleared before the render, so that a frame arriving during it posts another turn.
  signal_->framePending = false;
  if (!render_ || released()) return;
  uint64_t flags = mpv_render_context_update(render_);
  // The callback does not promise a new frame, so the flags decide whether there is one to draw.
  if (!(flags & MPV_RENDER_UPDATE_FRAME)) return;
  VideoPicturePtr pic = picture();
  if (!pic) {
    // Nothing shows it; render into a 1 x 1 target so that mpv moves on.
    alignas(64) static uint8_t sink[64];
    int size[2] = {1, 1};
    std::size_t stride = 64;
    // With blocking on, mpv would hold up the loop thread until the frame's display time.
    int block = 0;
    mpv_render_param p[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                            {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>("bgr0")},
                            {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                            {MPV_RENDER_PARAM_SW_POINTER, sink},
                            {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
                            {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context_render(render_, p);
    // No frameShown() here: with no picture the time reports stay on their timer.
    return;
  }
  // Straight into the picture's pixels: bgr0 words are its ARGB on a little-endian machine.
  const BitmapDataPtr& data = pic->bitmapData();
  int w = data->width(), h = data->height();
  uint32_t* pixels = data->mutablePixels();
  // The size of the picture, not of the video: mpv scales the frame to fit and fills what is left
  // over.
  int size[2] = {w, h};
  // Bytes in a row: a picture 640 pixels wide has rows of 2560.
  std::size_t stride = static_cast<std::size_t>(w) * 4;
  int block = 0;
  mpv_render_param p[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                          {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>("bgr0")},
                          {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                          {MPV_RENDER_PARAM_SW_POINTER, pixels},
                          {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
                          {MPV_RENDER_PARAM_INVALID, nullptr}};
  using Clock = std::chrono::steady_clock;
  auto t0 = Clock::now();
  if (int rc = mpv_render_context_render(render_, p); rc < 0) {
    log::warn("video", "frame render failed: ", mpv_error_string(rc));
    // A frame that failed is neither reported nor counted.
    return;
  }
  auto t1 = Clock::now();
  // The fourth byte of bgr0 is undefined: the data says its pixels are opaque instead.
  data->setOpaque(true);
  data->markChanged();
  auto t2 = Clock::now();
  // Handlers may release the stream here. Only stats_ is touched afterwards, and the posted task
  // still holds the stream.
  frameShown();
  stats_.lastRenderMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
  // Covers just the two marks on the bitmap data, as the frame is drawn in place and not copied.
  stats_.lastCopyMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
  stats_.renderMs += stats_.lastRenderMs;
  stats_.copyMs += stats_.lastCopyMs;
  ++stats_.frames;
}

MpvFrameStats frameStats(const VideoStream& stream) {
  // A stream of another class gives empty figures instead of a bad cast.
  if (const auto* s = dynamic_cast<const MpvVideoStream*>(&stream)) return s->stats_;
  return {};
}

VideoStreamPtr makeStream(Loop& loop, const MpvStreamOptions& options) {
  static std::once_flag alsa;
  // ALSA has one error handler for the whole process, so it is set once, before the first player
  // can open a sound device.
  std::call_once(alsa, [] { snd_lib_error_set_handler(&alsaMessage); });
  auto s = std::make_shared<MpvVideoStream>(loop, options);
  // The stream is returned all the same, so that the failure reaches the caller as an error event
  // from load().
  if (!s->init()) log::error("video", "the stream player is unavailable: every load will fail");
  return s;
}

MpvReleaseStats releaseStats() {
  return Reaper::instance().stats();
}
void holdReleases(bool hold) {
  Reaper::instance().hold(hold);
}

// The values follow the order of the fields in VideoBackendTable, with the module version first.
const VideoBackendTable kTable = {kMediaModuleVersion, &makeStream, &frameStats, &releaseStats,
                                  &holdReleases};

}  // namespace
}  // namespace platform

MOA_MODULE_ENTRY const void* moa_video_backend() {
  // The table is static, so the pointer is good for as long as the module stays loaded. The type
  // is lost here, and table() in MpvBackend.cpp casts it back.
  return &platform::kTable;
}
