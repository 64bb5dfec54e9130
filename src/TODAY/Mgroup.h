// Today's learning: an endless ring of four slots holding the edition's two day pages alternately.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "TODAY/Mbody.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/nav/NavData.h"
#include "platform/time/Scope.h"
#include "platform/tween/Tween.h"
#include "views/Body.h"
#include "views/ScreenView.h"

namespace moa {

class Mgroup : public Body {
 public:
  // The turn threshold is the page width divided by _NEXT; a drag beyond _MOVE is no tap; every
  // movement of the container lasts _DELAY seconds.
  static constexpr unsigned _NEXT = 5;
  static constexpr double _MOVE = 50;
  static constexpr double _DELAY = 0.5;
  static constexpr double kFadeSeconds = 1.0;

  // The two day pages of an edition: the first is where the ring starts when its page is not one of
  // the two.
  struct Edition {
    const char* home;
    unsigned first, second;
  };

  ~Mgroup() override;

  void init() override;
  void prepare() override;
  void view() override;
  void listen() override { listen(false); }
  void listen(bool again);
  void block() override;
  void clear() override;
  void back() override;

  // Every push away from the ring and its day pages: from then on its movements, fade and settles do
  // nothing.
  void push(const std::string& view, platform::NavDataPtr data, double ms);

  double stdWidth() const { return stdWidth_; }
  double curPos() const { return curPos_; }
  int curIDX() const { return curIDX_; }
  int prevIDX() const { return prevIDX_; }
  bool animating() const { return animate_; }
  bool wired() const { return active_; }
  bool leaving() const { return leaving_; }
  const std::shared_ptr<platform::Container>& body() const { return lyrBody_; }
  const std::shared_ptr<platform::Container>& slot(int k) const {
    return aryUI_[static_cast<std::size_t>(k)];
  }
  // The day page of slot k (0..3), null when none was built.
  Mbody* page(int k) const { return aryProc_[static_cast<std::size_t>(k)].get(); }
  const platform::NavDataPtr& data() const { return data_; }

 protected:
  Mgroup(ScreenView& main, platform::NavDataPtr data, Edition edition);

 private:
  void deploy();
  void moving(platform::Event& e);
  void moved(platform::Event& e);
  void tween();
  void stay();
  void order();
  void revive();
  bool entering() const { return data_ && data_->boolean("entry"); }
  std::unique_ptr<Mbody> make(unsigned page, platform::Container& slot, platform::NavDataPtr record);
  void stopPointer();

  ScreenView& main_;
  ScreenView& ui_;
  platform::NavDataPtr data_;
  const Edition edition_;
  std::array<std::shared_ptr<platform::Container>, 4> aryUI_;
  std::shared_ptr<platform::Container> lyrBody_;
  std::shared_ptr<platform::Shape> fill_;
  double stdCount_ = 4;
  double stdPos_ = 0;
  int curIDX_ = 0;
  int prevIDX_ = -1;
  double curPos_ = 0;
  double prevPos_ = 0;
  std::array<std::unique_ptr<Mbody>, 4> aryProc_;
  bool animate_ = false;
  std::shared_ptr<platform::tween::Tween> tweener_;
  std::shared_ptr<platform::tween::Tween> entry_;
  bool active_ = false;
  double stdWidth_;
  bool leaving_ = false;
  platform::Scope scope_;
  platform::ListenerHandle down_, up_;
  std::weak_ptr<platform::EventDispatcher> upOn_;  // where pointer-up is listened for
};

// The primary edition's ring over "MA" and "MC" (view uiMasterA).
class MgroupA : public Mgroup {
 public:
  MgroupA(ScreenView& main, platform::NavDataPtr data) : Mgroup(main, std::move(data), {"uiHomeB", 1, 3}) {}
};

// The infant edition's ring over "MB" and "MD" (view uiMasterB).
class MgroupB : public Mgroup {
 public:
  MgroupB(ScreenView& main, platform::NavDataPtr data) : Mgroup(main, std::move(data), {"uiHomeA", 2, 4}) {}
};

}  // namespace moa
