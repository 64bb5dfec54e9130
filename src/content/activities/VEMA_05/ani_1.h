// The word-card game's timeline: its frame scripts and handlers run the whole game.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/clip/Clip.h"
#include "platform/event/EventDispatcher.h"

namespace moa::activities {

// Frames: 1 rest, "view" (where a start or replay begins), 3 set-up, 4..703 intro, 704 the game, 705..823
// ending, 824 the end popup, "ready" where the root's exit step parks it. Words, tiles (mcText01..08),
// board cards (mcCard01..08), result cards (mcCardResult01..08) and the frames of the question card
// (mcWordCard01) and answer card (mcWordCard02) share the numbers 1..8; words 1..4 and 5..8 are the groups.
class ani_1 : public platform::Clip {
 public:
  static constexpr int kWords = 8;
  static constexpr int kSetUpFrame = 3;
  static constexpr int kMusicFrame = 4;
  static constexpr int kGameFrame = 704;
  static constexpr int kPopupFrame = 824;
  static constexpr std::array<int, kWords> kQuizOrder = {4, 5, 8, 1, 3, 6, 7, 2};

  explicit ani_1(const platform::ClipInit& init);
  ~ani_1() override;

  // The hub, handed on by the module root at its start.
  void setMain(const platform::DisplayObjectPtr& hub) { main_ = hub; }
  platform::DisplayObjectPtr main() const { return main_.lock(); }

  // The card animation at its end: the next word, or the ending after the eighth.
  void NextQuiz();
  // The help overlay's close button.
  void closeHelp();
  // Lets go of the stage and of a held tile (the module is going away).
  void release();

  // State, as the game keeps it.
  bool isPlay = false;
  int clearCount = 0;
  std::vector<int> quizList;
  // The tile being dragged, or null.
  platform::DisplayObject* mcClickItem() const { return held_.get(); }
  // The word asked now (quizList entry clearCount), or 0 once all are cleared.
  int currentWord() const;

  // The number at the end of a tile's, card's or result card's name (mcText05 -> 5), or 0.
  static int numberOf(const std::string& name);
  static bool sameGroup(int word, int tile) { return (word > 4) == (tile > 4); }
  static std::string name(const char* prefix, int n);

 private:
  void setUp();
  void startGame();
  void resetGame();
  void TextReset(platform::DisplayObject& tile);
  void fnClick(platform::Event& e);
  void fnItemInit(platform::DisplayObject& tile);
  void fnMouseDown(platform::Event& e);
  void fnMouseUp();
  void clearItem(platform::DisplayObject& tile);
  void fnClickItem(platform::Event& e);
  void openHelp();
  void leave();
  void sendHome(platform::DisplayObject& tile);
  void askWord(int word);
  void listenQuestion(bool on);
  void listenStage(bool on);

  platform::ClipPtr clip(const std::string& name) const;
  platform::ClipPtr music() const { return clip("mcBgm"); }

  std::weak_ptr<platform::DisplayObject> main_;
  std::shared_ptr<platform::DisplayObject> held_;
  platform::ListenerHandle click_;
  platform::ListenerHandle press_;
  platform::ListenerHandle tap_;
  platform::ListenerHandle stageUp_;
  std::weak_ptr<platform::EventDispatcher> stageHeard_;
  std::weak_ptr<platform::EventDispatcher> outHeard_;
  std::weak_ptr<platform::EventDispatcher> questionHeard_;
};

}  // namespace moa::activities
