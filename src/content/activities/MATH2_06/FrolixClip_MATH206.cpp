/*
 * Takes a crossword through its stages: picture loading, intro, game and ending, with replay and
 * exit. contentsStart turns the name lists into urls, loads the pictures one after another and
 * then starts the intro; from there each stage is started by the "complete" of the one before. The
 * game and ending scenes report through that same event, and their GetState() says what happened.
 * sndLoadCount is the shared position in the sound list, so the order of that list and the places
 * that move the counter belong together. Exits meet in out(), which drops the watches before it
 * puts the scenes to rest.
 */
#include "content/activities/MATH2_06/FrolixClip_MATH206.h"

#include "content/activities/MATH2_06/EndClip_MATH206.h"
#include "content/activities/MATH2_06/GameClip_MATH206.h"
#include "content/activities/frame/ActivityRoot.h"
#include "content/lib/ImgLoader.h"
#include "platform/log/Log.h"

namespace moa::activities::crossword {

namespace {
constexpr const char* kImgSuffix = ".PNG";
constexpr const char* kSndSuffix = ".MP3";
}  // namespace

FrolixClip_MATH206::FrolixClip_MATH206(ActivityRoot& root)
    : ActivityClip(root,
                   {"btnOut", "mcLoading", "mcSceneIntro", "mcSceneGame", "mcSceneEnding", "mcBgContainer"}),
      soundLoader_(std::make_shared<lumora::SoundLoader>(root)) {}

FrolixClip_MATH206::~FrolixClip_MATH206() = default;

// Looks the scene up on each call and gives null when the clip is missing or has another class, so
// callers check it. The pointer does not own the scene.
GameClip_MATH206* FrolixClip_MATH206::game() const {
  return dynamic_cast<GameClip_MATH206*>(clip("mcSceneGame").get());
}

EndClip_MATH206* FrolixClip_MATH206::ending() const {
  return dynamic_cast<EndClip_MATH206*>(clip("mcSceneEnding").get());
}

// The first list that is not empty stays; later calls change nothing. The other three setters work
// the same way.
void FrolixClip_MATH206::setCommonImgList(const std::vector<std::string>& list) {
  if (commonImgList.empty()) commonImgList = list;
}
void FrolixClip_MATH206::setImgList(const std::vector<std::string>& list) {
  if (imgList.empty()) imgList = list;
}
void FrolixClip_MATH206::setCommonSndList(const std::vector<std::string>& list) {
  if (commonSndList.empty()) commonSndList = list;
}
void FrolixClip_MATH206::setSndList(const std::vector<std::string>& list) {
  if (sndList.empty()) sndList = list;
}

void FrolixClip_MATH206::contentsStart(const std::string& fileName) {
  swfName = fileName;
  init();
  view();
}

void FrolixClip_MATH206::init() {
  arrFileName.clear();
  arrImgUrl_.clear();
  arrSndUrl_.clear();
  isPlay = false;
  isGameOut = false;
  loadArrCount = loadFileCount = 0;
  imgLoadCount = 0;
  if (auto b = clip("btnOut")) b->setVisible(true);
  if (auto l = clip("mcLoading")) {
    l->setVisible(true);
    l->gotoAndStop("hide");
  }
  if (auto i = clip("mcSceneIntro")) {
    i->setVisible(true);
    i->gotoAndStop("ready");
  }
  if (auto* g = game()) {
    g->setVisible(false);
    g->Init();
  }
  if (auto* e = ending()) {
    e->setVisible(false);
    e->Init();
  }
  // Common lists take no prefix, own lists the asset prefix and "_".
  auto pushUrl = [this](std::vector<std::string>& list, bool own, bool picture) {
    if (list.empty()) return;
    for (auto& name : list)
      name = (own ? swfName + "_" : std::string()) + name + (picture ? kImgSuffix : kSndSuffix);
    arrFileName.push_back({list, picture});
  };
  // Common names are placed before own names, and this order fixes the index at which a picture or
  // sound is found later.
  pushUrl(commonImgList, false, true);
  pushUrl(imgList, true, true);
  pushUrl(commonSndList, false, false);
  pushUrl(sndList, true, false);
}

void FrolixClip_MATH206::view() {
  routeClicks(true);
  fileLoad();
}

void FrolixClip_MATH206::fileLoad() {
  if (auto l = clip("mcLoading")) {
    l->setVisible(true);
    l->gotoAndPlay("view");
  }
  fnFileLoadComplete();
}

void FrolixClip_MATH206::fnFileLoadComplete(platform::Event*) {
  // The name walk: every name goes to its list of urls; no file is read here.
  while (!isGameOut) {
    // The two counters walk through the lists: with lists of 2 and 3 names, five urls are stored
    // before the list counter reaches the end and the pictures start loading.
    if (loadArrCount >= arrFileName.size()) {
      loadImg();
      return;
    }
    const NameList& list = arrFileName[loadArrCount];
    if (loadFileCount < list.names.size()) {
      (list.picture ? arrImgUrl_ : arrSndUrl_).push_back(list.names[loadFileCount]);
      ++loadFileCount;
    } else {
      ++loadArrCount;
      loadFileCount = 0;
    }
  }
}

// Picture 0 goes behind the whole activity; later indices go to the popup background inside the
// game scene.
std::shared_ptr<platform::Container> FrolixClip_MATH206::holderOf(int k) const {
  if (k == 0) return clip<platform::Container>("mcBgContainer");
  auto* g = game();
  return g ? std::dynamic_pointer_cast<platform::Container>(g->getChildByName("mcPopBgContainer")) : nullptr;
}

// Handles one picture per call and is called again by imgComplete. When the index reaches the
// number of pictures, which is at once for an empty list, the intro starts.
void FrolixClip_MATH206::loadImg() {
  if (imgLoadCount >= static_cast<int>(arrImgUrl_.size())) {
    startIntro();
    return;
  }
  auto holder = holderOf(imgLoadCount);
  if (!holder) {
    platform::log::warn("crossword", "no holder for picture ", imgLoadCount);
    return;
  }
  // The watch is set before either way of finishing, so that the "complete" sent just below is
  // heard too.
  holderWatch_.watch(holder, [this] { imgComplete(); });
  // A holder that already has a child is not loaded again, as after an earlier start; it reports
  // completion straight away.
  if (holder->numChildren() > 0) {
    habits::sendComplete(*holder);
    return;
  }
  // Both ways end in a smoothed copy at (0, 0) and "complete" on the holder.
  imgLoad_ = lumora::ImgLoader::Load(mParent, arrImgUrl_[imgLoadCount], holder);
}

void FrolixClip_MATH206::imgComplete() {
  holderWatch_.drop();
  if (isGameOut) return;  // a picture that arrives after leaving starts nothing
  ++imgLoadCount;
  loadImg();
}

platform::BitmapPtr FrolixClip_MATH206::duplicateImage(const platform::Bitmap& bitmap) {
  return lumora::ImgLoader::duplicateImage(bitmap);
}

// Sound 0 is the background. The counter is then set to 1, the opening narration, whether or not
// there was a background sound.
void FrolixClip_MATH206::startIntro() {
  if (sndLoadCount < static_cast<int>(arrSndUrl_.size()))
    soundLoader_->PlayBackground(arrSndUrl_[sndLoadCount], 1);
  sndLoadCount = 1;
  if (auto l = clip("mcLoading")) {
    l->gotoAndStop("hide");
    l->setVisible(false);
  }
  auto intro = clip("mcSceneIntro");
  if (!intro) return;
  // The watch drops itself on the first "complete", so the intro leads to the game once.
  introWatch_.watch(intro, [this] {
    introWatch_.drop();
    if (auto i = clip("mcSceneIntro")) i->setVisible(false);
    readyGame();
  });
  intro->setVisible(true);
  intro->gotoAndPlay("view");
}

// Used for the first round and for a replay. The game is shown at once but starts when the
// narration ends.
void FrolixClip_MATH206::readyGame() {
  auto* g = game();
  if (!g) return;
  gameWatch_.watch(clip("mcSceneGame"), [this] { gameSignal(); });
  g->Init();
  g->setVisible(true);
  narrationWatch_.watch(soundLoader_, [this] {
    // Moves from sound 1, the opening narration, to sound 2, which a "BAD" signal speaks. "END"
    // moves on to sound 3 for the ending.
    ++sndLoadCount;
    narrationWatch_.drop();
    if (auto* gm = game()) {
      gm->StopNarration();
      gm->StartGame();
    }
  });
  if (sndLoadCount < static_cast<int>(arrSndUrl_.size())) soundLoader_->Speak(arrSndUrl_[sndLoadCount]);
  g->StartNarration();
}

void FrolixClip_MATH206::gameSignal() {
  auto* g = game();
  if (!g) return;
  // A copy, so the comparisons below keep to the state at the time of the signal even if an answer
  // changes it.
  const std::string state = g->GetState();
  if (state == "BAD") {
    narrationWatch_.watch(soundLoader_, [this] {
      // The counter is not moved here, so the same sound is spoken at the next "BAD".
      narrationWatch_.drop();
      if (auto* gm = game()) gm->BadComplete();
    });
    if (sndLoadCount < static_cast<int>(arrSndUrl_.size())) soundLoader_->Speak(arrSndUrl_[sndLoadCount]);
  } else if (state == "GAME_PAUSE") {
    soundLoader_->Pause();
    g->Pause();
  } else if (state == "GAME_RESUME") {
    soundLoader_->Resume();
    g->Resume();
  } else if (state == "GAME_OUT") {
    out();
  } else if (state == "REGAME") {
    g->Stop();
    regame();
  } else if (state == "END") {
    ++sndLoadCount;
    // Dropped before Stop, so that an event raised while the game is being stopped does not come
    // back here.
    gameWatch_.drop();
    g->Stop();
    g->setVisible(false);
    startEnding();
  }
}

void FrolixClip_MATH206::regame() {
  // A narration cut short by the replay leads to nothing later.
  narrationWatch_.drop();
  // Back to the opening narration; the background at index 0 is not started again.
  sndLoadCount = 1;
  readyGame();
}

void FrolixClip_MATH206::startEnding() {
  auto* e = ending();
  if (!e) return;
  e->setVisible(true);
  // The watch is in place before Start, which begins the animation whose end is reported here.
  endingWatch_.watch(clip("mcSceneEnding"), [this] { endingSignal(); });
  e->Start();
}

void FrolixClip_MATH206::endingSignal() {
  auto* e = ending();
  if (!e) return;
  const std::string state = e->GetState();
  // The state is still "START" when the animation reaches its last frame. The narration is spoken
  // then, and its end opens the popup.
  if (state == "START") {
    narrationWatch_.watch(soundLoader_, [this] {
      narrationWatch_.drop();
      if (auto* en = ending()) en->ShowEndPop();
    });
    if (sndLoadCount < static_cast<int>(arrSndUrl_.size())) soundLoader_->Speak(arrSndUrl_[sndLoadCount]);
  } else if (state == "REGAME") {
    endingWatch_.drop();
    e->setVisible(false);
    e->Stop();
    regame();
  } else if (state == "ENDING_OUT") {
    endingWatch_.drop();
    out();
  }
}

void FrolixClip_MATH206::mParentClick(platform::Event& e) {
  const std::string name = targetName(e);
  if (name == "btnOut") {
    out();
  } else if (name == "mcDimm") {
    sendDimm();
  }
}

void FrolixClip_MATH206::out() {
  // Exit can come from the button, the game or the ending, and the guard lets the steps below run
  // once until init clears the flag.
  if (isGameOut) return;
  isGameOut = true;
  isPlay = false;
  soundLoader_->Stop();
  soundLoader_->StopBackground();
  dropRootListeners();
  // The watches go before the scenes are stopped, so that nothing raised by the stopping starts
  // another stage.
  introWatch_.drop();
  gameWatch_.drop();
  endingWatch_.drop();
  narrationWatch_.drop();
  holderWatch_.drop();
  if (auto* g = game()) g->Stop();
  if (auto* e = ending()) e->Stop();
  // Puts the intro, the loading clip and the exit button back in view and hides the two scenes,
  // then hands over to finishOut as the last step.
  if (auto i = clip("mcSceneIntro")) {
    i->gotoAndStop("ready");
    i->setVisible(true);
  }
  if (auto l = clip("mcLoading")) {
    l->gotoAndStop(1);
    l->setVisible(true);
  }
  if (auto b = clip("btnOut")) b->setVisible(true);
  if (auto* g = game()) g->setVisible(false);
  if (auto* e = ending()) e->setVisible(false);
  finishOut();
}

// Pauses the narration but mutes the background instead of stopping it. The intro is stopped just
// when its play flag is set, and that flag is left as it is so fnActivity can tell whether to play
// it on.
void FrolixClip_MATH206::fnDeActivity(platform::Event*) {
  soundLoader_->Pause();
  soundLoader_->BackgroundVolume(0);
  if (auto i = clip("mcSceneIntro"); i && habits::isPlay(i)) i->stop();
  if (auto* g = game(); g && g->visible()) g->Pause();
  if (auto* e = ending(); e && e->visible()) e->Pause();
}

void FrolixClip_MATH206::fnActivity(platform::Event*) {
  soundLoader_->Resume();
  soundLoader_->BackgroundVolume(1);
  if (auto i = clip("mcSceneIntro"); i && habits::isPlay(i)) i->play();
  // The same visibility test as on pausing, so a hidden scene is not set going.
  if (auto* g = game(); g && g->visible()) g->Resume();
  if (auto* e = ending(); e && e->visible()) e->Resume();
}

}  // namespace moa::activities::crossword
