// The video module: one HLS video from the streaming host with a control bar, seeking and an end panel.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "content/lib/ContentRoot.h"
#include "content/lib/HubContract.h"
#include "platform/display/Container.h"
#include "platform/display/TextField.h"
#include "platform/media/VideoPicture.h"
#include "platform/media/VideoStream.h"
#include "platform/time/Timer.h"

namespace moa::videoplayer {

// Root of the module "video". Opened by the shell's video player (query `url`, `type` 1: leaving sends
// "_closeContent") or by a study hub ("../video", path through setLoadFile: leaving asks the hub for its
// menu). The timeline places `contents` (video area), `btnOut`, `controlset` (btnPause, btnPlay,
// mc_progress with mc_back, mc_head and mc_bar, m_tpTime, m_ttTime, mcButtonSet) and `con_mc` (con_replay,
// con_exit).
class video : public content::ContentRoot, public content::HubChild {
 public:
  static constexpr const char* kDefaultPath = "VEMA/VEMA_01.MP4";
  static constexpr const char* kStreamPrefix = "/hlsmedia/_definst_/mp4:hlsmedia/VOVIDIRARI/";
  static constexpr const char* kStreamSuffix = "/playlist.m3u8";
  static constexpr double kOpenY = 712;
  static constexpr double kClosedY = 800;
  static constexpr double kSlideSeconds = 0.3;
  static constexpr double kControlMs = 3000;

  video(const platform::ClipInit& init, const platform::ModuleContext& context);
  ~video() override;

  // The stream address of a video path on the streaming host of the running program, or nullopt for a
  // path that is not segments of [A-Za-z0-9_.-] joined by "/" (no empty, "." or ".." segment).
  static std::optional<std::string> streamAddress(const std::string& videoPath);
  // "mm:ss" of a time in seconds (minutes may take more digits).
  static std::string timeText(double seconds);

  // Hub contract: `filename` marks this module; the hub gives the video path of its key.
  bool hasFilename() const override { return true; }
  void setLoadFile(const std::string& videoPath) override;
  bool hasDeleteContent() const override { return true; }
  void contentsStart() override;
  bool hasBackKey() const override { return true; }
  void backKey() override;
  void deleteContent() override;
  void onUnload() override;

  // The leaving step: the stream is released, then the hub's menu or "_closeContent".
  void saveAndOut();
  // Seek to a position in seconds, by the end rule.
  void _seek(double position);
  void _pause();
  void _resume();
  void _play(double position);
  void openCtrl();
  void closeCtrl();

  // The menu key the hub wrote, or empty.
  std::string mainfilename() const;

  // State, as the rules name it.
  std::string filename;    // the stream address; empty for a path that was refused
  std::string videoPath;   // the path it was made from
  int m_ContentsType = 0;  // 0: a hub's child
  double _duration = 0;
  double _media_position = 0;
  bool m_bPause = false;
  bool m_bIscomplete = false;
  bool m_boolIsLoading = false;
  double m_nSeekTime = -1;
  int checkMediaPosCount = 0;
  bool m_bIsOpen = false;

  const platform::VideoStreamPtr& stream() const { return stream_; }
  bool left() const { return left_; }

 private:
  // The controls (control bar, seek track, end panel).
  void prepareControls();
  void wireSeekTrack();
  void updateTimes();
  void onHeadPress(platform::Event& e);
  void onStageMove();
  void onStageRelease();
  void onBackPress(platform::Event& e);
  void stopStageListening();
  void onReplay();
  void slideTo(double y);
  void setBarInput(bool on);

  // The stream.
  void onPlaylist(platform::Event& e);
  void onTime(platform::Event& e);
  void onState(platform::Event& e);
  void onError(platform::Event& e);
  void movieComplete();
  void reMoveMovie();
  // Whether `main` is a study hub (offers loadContents); then leaving asks it for `key`.
  bool leaveThroughHub(const std::string& key);

  std::shared_ptr<platform::Container> contents_;
  std::shared_ptr<platform::DisplayObject> btnOut_;
  std::shared_ptr<platform::Container> controlset_;
  std::shared_ptr<platform::DisplayObject> btnPause_;
  std::shared_ptr<platform::DisplayObject> btnPlay_;
  std::shared_ptr<platform::DisplayObject> mcBack_;
  std::shared_ptr<platform::DisplayObject> mcHead_;
  std::shared_ptr<platform::DisplayObject> mcBar_;
  std::shared_ptr<platform::TextField> tpTime_;
  std::shared_ptr<platform::TextField> ttTime_;
  std::shared_ptr<platform::Container> conMc_;
  std::shared_ptr<platform::Timer> controlTimer_;
  platform::Rect seekRange_;

  platform::VideoStreamPtr stream_;
  platform::VideoPicturePtr picture_;
  platform::ListenerHandle stageMove_;
  platform::ListenerHandle stageUp_;
  std::weak_ptr<platform::Stage> listeningStage_;
  bool dragging_ = false;
  bool started_ = false;
  bool left_ = false;
};

}  // namespace moa::videoplayer
