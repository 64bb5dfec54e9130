// The number crossword's controller: completes and loads its pictures, plays the music and narrations by
// file name, and runs the intro, the game scene and the ending in turn.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/activities/frame/ActivityClip.h"
#include "content/activities/frame/ClipHabits.h"
#include "content/lib/SoundLoader.h"
#include "platform/display/Bitmap.h"

namespace moa::activities::crossword {

// Forward declarations are enough here, because the header names these clips only as pointer
// return types.
class GameClip_MATH206;
class EndClip_MATH206;

class FrolixClip_MATH206 : public ActivityClip {
 public:
  explicit FrolixClip_MATH206(ActivityRoot& root);
  ~FrolixClip_MATH206() override;

  void fnActivity(platform::Event* e) override;
  void fnDeActivity(platform::Event* e) override;
  // MATH2_06::startController hands over the name lists first and then calls this with "MATH2_06";
  // without an argument the name is an empty string.
  void contentsStart(const std::string& fileName = {}) override;
  // Of the four list setters MATH2_06 calls all but this one, so commonImgList can still be empty
  // when contentsStart runs.
  void setCommonImgList(const std::vector<std::string>& list);
  void setImgList(const std::vector<std::string>& list);
  void setCommonSndList(const std::vector<std::string>& list);
  void setSndList(const std::vector<std::string>& list);
  // The event defaults to null so that this can also be called directly; the body must not count
  // on e being set.
  void fnFileLoadComplete(platform::Event* e = nullptr);
  static platform::BitmapPtr duplicateImage(const platform::Bitmap& bitmap);

  // Dereferences without a check, so soundLoader_ has to be set before the first call.
  lumora::SoundLoader& soundLoader() { return *soundLoader_; }
  // Hands out the member itself, not a copy: a caller that keeps the reference sees later changes
  // and must not outlive the controller.
  const std::vector<std::string>& arrImgUrl() const { return arrImgUrl_; }
  const std::vector<std::string>& arrSndUrl() const { return arrSndUrl_; }
  int sndLoadCount = 0;

 protected:
  void init() override;
  void view() override;
  void out() override;
  void mParentClick(platform::Event& e) override;

 private:
  // Keeps the names together with a flag for their kind, so that arrFileName can hold lists of
  // both kinds in one sequence.
  struct NameList {
    std::vector<std::string> names;
    bool picture = false;
  };
  void fileLoad();
  void loadImg();
  void imgComplete();
  void startIntro();
  void readyGame();
  void gameSignal();
  void startEnding();
  void endingSignal();
  void regame();
  // The raw pointer carries no ownership; callers must not delete it.
  GameClip_MATH206* game() const;
  EndClip_MATH206* ending() const;
  std::shared_ptr<platform::Container> holderOf(int k) const;

  std::shared_ptr<lumora::SoundLoader> soundLoader_;
  std::string swfName;
  std::vector<std::string> commonImgList, imgList, commonSndList, sndList;
  std::vector<NameList> arrFileName;
  std::vector<std::string> arrImgUrl_, arrSndUrl_;
  std::size_t loadArrCount = 0, loadFileCount = 0;
  int imgLoadCount = 0;
  CompletionWatch introWatch_, gameWatch_, endingWatch_, narrationWatch_, holderWatch_;
  std::shared_ptr<platform::Closable> imgLoad_;
};

}  // namespace moa::activities::crossword
