// The crossword's playing field: 22 answer boxes carrying ten crossing three-digit answers, digit tiles
// dragged into them, the question panel, the character's and dog's reactions, the reveal of the puzzle
// pieces and the time bar. Reports to the controller by state signal.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/clip/Clip.h"
#include "platform/tween/Tween.h"

namespace moa::activities::crossword {

class mc_timebar_144;

class GameClip_MATH206 : public platform::Clip {
 public:
  static constexpr int questionLength = 10;
  static constexpr int mcBottomNumLength = 10;
  static constexpr int mcBoxLength = 22;
  static constexpr double mcQuestionDefaultY = 104;
  static constexpr double mcQuestionHideY = -258;
  static constexpr double allTime = 180;
  static constexpr double hurryTime0 = 60;
  static constexpr double hurryTime1 = 10;
  static const std::array<int, 3> boxHideIdArr;
  static const std::array<int, questionLength> answerArr;
  static const std::array<std::array<int, 3>, questionLength> boxIdArr;
  static const std::array<double, questionLength> lineRotateArr;

  explicit GameClip_MATH206(const platform::ClipInit& init);
  ~GameClip_MATH206() override;

  void Init();
  void Stop();
  void Pause();
  void Resume();
  void ShowEndPop() {}
  void HideEndPop() {}
  void StartNarration();
  void StopNarration();
  void StartGame();
  void BadFeedBack() {}
  void BadComplete();
  const std::string& GetState() const { return currState; }

  // State, as the controller and tests read it.
  int questionId = 0;
  std::array<int, 3> currBoxIdArr{};
  std::array<platform::ClipPtr, 3> duplicateMcArr{};
  std::vector<int> boxControlArr;
  int boxHideCount = 0;
  int mcPuzzleNumShowId = 0;
  std::string currState;
  std::string prevState;
  std::string mcCurrLabel = "ready";
  int selectNumId = -1;
  bool tilesLive() const { return tilesLive_; }
  bool dragging() const { return dragging_; }
  bool paused() const { return paused_; }
  mc_timebar_144* timeBar() const;

 private:
  platform::ClipPtr part(const std::string& name) const;
  platform::ClipPtr box(int id) const { return part("mcBox" + std::to_string(id)); }
  void signal(const char* state);

  void questionStart();
  void tiles(bool on);
  void press(platform::Event& e);
  void moveTo(double stageX, double stageY);
  void release();
  // The tile back, the drag image hidden, the stage's listeners off; the digit placed nowhere.
  void dropDrag();
  void endDrag();
  int hitCheck() const;
  void place(int slot, int digit);
  bool fullCheck() const;
  bool answerCheck() const;
  void goodMotion();
  void goodComplete();
  void badMotion();
  void badEffectComplete();
  void fixAnswer();
  void revealStep();
  void clearPlaced();
  void hideQuestion();
  void timeBarSignal();
  void timeOver();
  void buttons(bool on);
  void pauseButton();
  void resumeButton();
  void overButton(const char* state);
  // The click listeners of the time-over popup's two buttons, and of the pause popup's resume button.
  void overButtons(bool on);
  void resumeButtonListens(bool on);
  void listenEffect(bool on, void (GameClip_MATH206::*fn)());
  void listenTimeBar(bool on);
  void gotoChar(const std::string& label);
  void gotoDog(const std::string& label);

  bool tilesLive_ = false;
  bool judging_ = false;
  bool dragging_ = false;
  bool paused_ = false;
  int pressedTile_ = -1;
  std::vector<platform::ListenerHandle> tileHandles_;
  platform::ListenerHandle moveHandle_;
  platform::ListenerHandle upHandle_;
  platform::EventDispatcher* dragStage_ = nullptr;
  std::weak_ptr<platform::EventDispatcher> dragStageRef_;
  platform::ListenerHandle effectHandle_;
  platform::ListenerHandle barHandle_;
  platform::ListenerHandle outHandle_;
  platform::ListenerHandle pauseHandle_;
  platform::ListenerHandle resumeHandle_;
  platform::ListenerHandle overOutHandle_;
  platform::ListenerHandle overReHandle_;
  std::shared_ptr<platform::tween::Tween> showTween_;
  std::shared_ptr<platform::tween::Tween> hideTween_;
  std::shared_ptr<platform::tween::Tween> mgTween_;
  std::vector<std::shared_ptr<platform::tween::Tween>> duMcTweenArr;
};

}  // namespace moa::activities::crossword
