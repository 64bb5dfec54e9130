/*
 * Plays one HLS stream, from building its address to leaving the module. The constructor or the
 * hub sets the path through setLoadFile, and contentsStart then wires the controls, creates the
 * stream and loads the address; the path must be set before that, as the address is loaded only
 * there. The loaded playlist starts play, and state and time reports drive the flags that gate bar
 * input, time display and end detection. The end comes from the time reports, the player's own end
 * event or a seek near the end, and all three meet in movieComplete. Leaving by button, back key
 * or load failure goes through saveAndOut, which acts once.
 */
#include "content/video/video.h"

#include <cmath>
#include <limits>

#include "content/lib/Make00.h"
#include "platform/core/Value.h"
#include "platform/display/Stage.h"
#include "platform/event/Event.h"
#include "platform/input/PointerEvent.h"
#include "platform/log/Log.h"
#include "platform/media/Media.h"
#include "platform/media/VideoEvents.h"
#include "platform/net/Hosts.h"

namespace moa::videoplayer {

namespace {

const char* kTag = "video";

// Accepts a single path segment. Refusing "." and ".." keeps a path below the fixed stream prefix,
// and no slash can occur here because the caller splits on it.
bool validSegment(const std::string& s) {
  if (s.empty() || s == "." || s == "..") return false;
  for (unsigned char c : s) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '.' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// The query's `type` as an integer: 0 for no number and for a number no int holds (NaN, 1e10).
int contentsType(const std::string& text) {
  // The bounds lie one outside the int range and are exclusive, so a fraction that truncates into
  // range passes: 2147483647.5 gives 2147483647. NaN fails both comparisons and gives 0, so the
  // conversion never sees a value it cannot hold.
  double type = platform::Value(text).number();
  constexpr double kBelow = static_cast<double>(std::numeric_limits<int>::min()) - 1;
  constexpr double kAbove = static_cast<double>(std::numeric_limits<int>::max()) + 1;
  return type > kBelow && type < kAbove ? static_cast<int>(type) : 0;
}

}  // namespace

// Walks the path slash by slash and gives up at the first bad segment. "VEMA/VEMA_01.MP4" passes
// as two segments; an empty path, "a//b" and "a/" each yield an empty segment and are refused.
std::optional<std::string> video::streamAddress(const std::string& videoPath) {
  std::size_t begin = 0;
  while (true) {
    std::size_t slash = videoPath.find('/', begin);
    std::string segment =
        videoPath.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
    if (!validSegment(segment)) return std::nullopt;
    if (slash == std::string::npos) break;
    begin = slash + 1;
  }
  // Every accepted character is unreserved, so each segment stands percent-encoded as it is.
  return platform::joinUrl(platform::Hosts::current().stream,
                           std::string(kStreamPrefix) + videoPath + kStreamSuffix);
}

std::string video::timeText(double seconds) {
  // Written as a negated comparison so that NaN becomes 0 along with negative times. 125.7 seconds
  // then gives minutes 2 and rest 5, shown as "02:05".
  if (!(seconds > 0)) seconds = 0;
  double minutes = std::floor(seconds / 60);
  double rest = std::floor(std::fmod(seconds, 60));
  return tslib::Make00(minutes) + ":" + tslib::Make00(rest);
}

video::video(const platform::ClipInit& init, const platform::ModuleContext& context)
    : ContentRoot(init, context) {
  setLoadFile(query().has("url") ? query().get("url") : std::string(kDefaultPath));
  m_ContentsType = contentsType(query().get("type"));

  conMc_ = child<platform::Container>("con_mc");
  if (conMc_) {
    // The end panel stays hidden until movieComplete shows it; onReplay hides it again.
    conMc_->setVisible(false);
    if (auto replay = conMc_->getChildByName("con_replay")) {
      replay->on(platform::events::kClick, [this](platform::Event&) { onReplay(); });
    }
    if (auto exit = conMc_->getChildByName("con_exit")) {
      exit->on(platform::events::kClick, [this](platform::Event&) { saveAndOut(); });
    }
  } else {
    platform::log::warn(kTag, "the root has no end panel con_mc");
  }
}

video::~video() {
  reMoveMovie();
}

// A refused path leaves filename empty, which contentsStart takes as the sign to leave instead of
// loading.
void video::setLoadFile(const std::string& path) {
  videoPath = path;
  auto address = streamAddress(path);
  if (!address) platform::log::warn(kTag, "the video path \"", path, "\" is not accepted");
  filename = address.value_or(std::string());
}

std::string video::mainfilename() const {
  const platform::Value& v = fields().get(HubChild::kMainFileName);
  return v.text();
}

void video::contentsStart() {
  // A second start would add every listener twice and replace the running stream, and a module
  // that has left must not open a new one.
  if (started_ || left_) return;
  started_ = true;
  contents_ = child<platform::Container>("contents");
  btnOut_ = getChildByName("btnOut");
  controlset_ = child<platform::Container>("controlset");
  if (controlset_) {
    btnPause_ = controlset_->getChildByName("btnPause");
    btnPlay_ = controlset_->getChildByName("btnPlay");
  }
  // Runs after the lookups above because it hides btnPlay_ and searches controlset_, and before
  // openCtrl because it creates the timer that openCtrl restarts.
  prepareControls();

  if (btnOut_) btnOut_->on(platform::events::kClick, [this](platform::Event&) { saveAndOut(); });
  if (contents_) {
    contents_->on(platform::events::kClick, [this](platform::Event&) {
      if (m_bIsOpen) {
        closeCtrl();
      } else {
        openCtrl();
      }
    });
  }
  if (btnPause_) btnPause_->on(platform::events::kClick, [this](platform::Event&) { _pause(); });
  if (btnPlay_) btnPlay_->on(platform::events::kClick, [this](platform::Event&) { _resume(); });
  m_bIscomplete = false;

  stream_ = scope().own(platform::createVideoStream());
  if (platform::Stage* st = mainStage()) {
    stream_->attachStage(std::static_pointer_cast<platform::Stage>(st->shared_from_this()));
  }
  // The listeners are in place before load is called below, so no playlist or error event can be
  // missed.
  stream_->on(platform::videoevents::kError, [this](platform::Event& e) { onError(e); });
  stream_->on(platform::videoevents::kPlaylistLoaded, [this](platform::Event& e) { onPlaylist(e); });
  stream_->on(platform::videoevents::kTime, [this](platform::Event& e) { onTime(e); });
  stream_->on(platform::videoevents::kState, [this](platform::Event& e) { onState(e); });
  stream_->on(platform::videoevents::kEnd, [this](platform::Event&) {
    // The player's own end also ends the video, for streams too short for the time-report rule.
    if (_duration > 0) _media_position = _duration;
    movieComplete();
  });

  if (contents_) {
    platform::Rect area = contents_->getBounds(contents_.get());
    // Rounded and held to at least 1, so an empty video area still gives a picture with a real
    // size.
    int w = std::max(1, static_cast<int>(std::lround(area.width)));
    int h = std::max(1, static_cast<int>(std::lround(area.height)));
    picture_ = std::make_shared<platform::VideoPicture>(w, h, true);
    picture_->setName("picture");
    picture_->setPosition(0, 0);
    picture_->setMouseEnabled(false);
    contents_->addChild(picture_);
    stream_->attachPicture(picture_);
  } else {
    platform::log::warn(kTag, "the root has no video area contents");
  }

  if (filename.empty()) {
    // A refused path fails as a stream that cannot load: the module leaves.
    scope().callLater([this] { saveAndOut(); });
  } else {
    platform::log::debug(kTag, "streaming ", filename);
    stream_->load(filename);
  }
  wireSeekTrack();
  openCtrl();
}

void video::onPlaylist(platform::Event& e) {
  auto& p = static_cast<platform::PlaylistEvent&>(e);
  if (!p.levels.empty()) {
    // A start level outside the list, negative included, falls back to the first level. With no
    // levels at all the duration stays unknown until a time report brings it, and play starts all
    // the same.
    std::size_t i = p.startLevel >= 0 && static_cast<std::size_t>(p.startLevel) < p.levels.size()
                        ? static_cast<std::size_t>(p.startLevel)
                        : 0;
    _duration = p.levels[i].duration;
  }
  _play(0);
}

void video::onState(platform::Event& e) {
  const std::string& state = static_cast<platform::StateEvent&>(e).state;
  auto hideButtonSet = [this] {
    if (!controlset_) return;
    if (auto set = controlset_->getChildByName("mcButtonSet")) set->setVisible(false);
  };
  // While buffering, m_bPause makes onTime record the position only, so no end is counted and no
  // head moves. The bar takes no input until the playing state gives it back.
  if (state == platform::videostate::kPlayingBuffering) {
    m_boolIsLoading = true;
    m_bPause = true;
    setBarInput(false);
  } else if (state == platform::videostate::kPlaying) {
    m_boolIsLoading = false;
    // Clearing the flag when play runs again lets movieComplete act at the next end.
    m_bIscomplete = false;
    m_bPause = false;
    setBarInput(true);
    if (btnPlay_) btnPlay_->setVisible(false);
    hideButtonSet();
  } else if (state == platform::videostate::kPaused) {
    m_bPause = true;
    if (btnPause_) btnPause_->setVisible(false);
    hideButtonSet();
  } else if (state == platform::videostate::kIdle) {
    m_boolIsLoading = false;
    if (btnPlay_) btnPlay_->setVisible(false);
    hideButtonSet();
  }
}

void video::onTime(platform::Event& e) {
  auto& t = static_cast<platform::TimeEvent&>(e);
  _duration = t.duration;
  _media_position = t.position;
  if (m_bPause) return;
  // A report without a known duration counts towards no end and moves no head.
  if (!(_duration > 0)) return;
  // The end is taken on the fourth report within the last second, not the first, so the picture
  // can run on a little. With a duration of 100, reports at 99.0, 99.25, 99.5 and 99.75 end the
  // video at the last one.
  if (!m_boolIsLoading && _media_position >= _duration - 1) {
    ++checkMediaPosCount;
    if (checkMediaPosCount > 3) {
      checkMediaPosCount = 0;
      _media_position = _duration;
      movieComplete();
    }
  }
  // After a seek, reports up to and including the target count as loading. With a target of 30, a
  // report at 30 keeps the flag and one at 30.2 clears it; the target then returns to -1, which
  // every normal position exceeds.
  if (m_nSeekTime < _media_position) {
    m_boolIsLoading = false;
    m_nSeekTime = -1;
  } else {
    m_boolIsLoading = true;
  }
  updateTimes();
}

void video::onError(platform::Event& e) {
  auto& err = static_cast<platform::VideoErrorEvent&>(e);
  platform::log::info(kTag, "stream error ", err.code, " on ", filename, ": ", err.message);
  // Only a playlist that cannot be loaded or read makes the module leave. Other errors are logged
  // and the player is left running.
  if (err.code == platform::videoerror::kPlaylistLoad || err.code == platform::videoerror::kPlaylistInvalid) {
    saveAndOut();
  }
}

void video::movieComplete() {
  if (m_bIscomplete) return;
  // Set before updateTimes, which reads the flag to show the full duration. It also keeps a later
  // end signal from running these steps again.
  m_bIscomplete = true;
  if (stream_) stream_->pause();
  if (conMc_) conMc_->setVisible(true);
  if (btnPlay_) btnPlay_->setVisible(false);
  updateTimes();
}

void video::_seek(double position) {
  // Without a known duration there is nothing to seek in.
  if (!(_duration > 0) || !std::isfinite(position)) return;
  _media_position = position;
  // Whole seconds decide the end. With a duration of 100.5, a position of 100.2 ends here and 99.3
  // ends in the next test, while exactly 99 still seeks.
  if (std::floor(_duration) <= std::floor(position)) {
    movieComplete();
    return;
  }
  if (position < _duration && position > std::floor(_duration) - 1) {
    movieComplete();
    return;
  }
  if (position < 0) position = 0;
  // Stored before the stream is asked to move, so onTime can tell reports from before the target
  // from those after it.
  m_nSeekTime = position;
  if (stream_) stream_->seek(position);
  _resume();
}

void video::_play(double position) {
  if (stream_) stream_->play(position);
}

void video::saveAndOut() {
  if (left_) return;
  // Set first, so a further call arriving while the steps below run, such as from a stream event,
  // returns at once.
  left_ = true;
  stopStageListening();
  if (stream_) stream_->pause();
  reMoveMovie();
  // The stream is already released here, because the hub may replace this module during the call.
  // A hub's child that finds no hub falls through to the close message, as does any other type.
  if (m_ContentsType == 0 && leaveThroughHub(mainfilename())) return;
  sendClose();
}

// The result says only that a hub was there to ask, not that it loaded anything; an empty key is
// passed on as it is.
bool video::leaveThroughHub(const std::string& key) {
  auto* host = hub();
  if (!host) return false;
  host->loadContents(key);
  return true;
}

// Reached from leaving, unloading, deleteContent and the destructor, often several times for one
// module. Resetting the pointer makes repeated calls harmless and turns the stream checks
// elsewhere into no-ops.
void video::reMoveMovie() {
  if (stream_) {
    stream_->release();
    stream_.reset();
  }
  if (picture_) picture_->clear();
}

void video::backKey() {
  // The stream is let go in every case, also while paused: the hub replaces this module next.
  saveAndOut();
}

void video::deleteContent() {
  reMoveMovie();
}

void video::onUnload() {
  stopStageListening();
  reMoveMovie();
}

}  // namespace moa::videoplayer
