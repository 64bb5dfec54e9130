// The reader's controller: loads a book behind the busy panel, turns its pages on a strip of three
// reused layers, plays its narration, offers the end dialog and returns to its caller.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "AG/cWidget.h"
#include "DIALOG/uiDialogB.h"
#include "PAGE/PbarA.h"
#include "PAGE/PbarC.h"
#include "PAGE/PbodyA.h"
#include "PAGE/cSoundA.h"
#include "RSC/RbookIMG.h"
#include "RSC/RbookSND.h"
#include "RSC/RbookXML.h"
#include "platform/display/Shape.h"
#include "platform/nav/View.h"
#include "platform/time/Scope.h"
#include "player/BusyIndicator.h"

namespace moa {

class PgroupA {
 public:
  static constexpr double _INTERVAL = 3000;  // ms from the first settle on the last page to the dialog
  static constexpr double _DELAY = 0.5;      // strip tween, seconds
  static constexpr double _MOVE = 50;        // a release nearer than this to the press is a tap
  static constexpr double _NEXT = 5;         // a turn needs more than a fifth of a page slot
  static constexpr int stdCount = 3;

  // `main` is the reader's view, `ui` its drawing layer (the view itself), `data` the navigation data.
  PgroupA(platform::View& main, platform::Container& ui, platform::NavDataPtr data);
  ~PgroupA();
  PgroupA(const PgroupA&) = delete;
  PgroupA& operator=(const PgroupA&) = delete;

  void init();
  // Starts the load chain; `callback` runs once the last file has loaded.
  void load(std::function<void()> callback);
  void prepare();
  void view();
  void listen();
  // The one handler of both bars.
  void handler(platform::Event& event, unsigned key, const std::string& name, const cItemData& data);
  void back() { close(); }
  // Leaves to the caller by the return table.
  void close();
  // Reads again: a new reader with the same navigation data.
  void reset();
  // The end dialog's answer.
  void pop(bool flag);
  void clear();

  // Page turning.
  void tween(double position, char mode = 'N', bool forward = true);
  void stay();
  void order();
  void moving(platform::Event& event);
  void moved(bool reset = false);
  void pass(bool forward = true);
  void move(double arg);

  // State, for the view and tests.
  bool active() const { return active_; }
  bool read() const { return read_; }
  bool modal() const { return modal_; }
  bool drag() const { return drag_; }
  bool animate() const { return animate_; }
  bool flow() const { return flow_; }
  const std::string& ing() const { return ing_; }
  int pgMax() const { return pgMax_; }
  int curPage() const { return curPage_; }
  int nextPage() const { return nextPage_; }
  double curPos() const { return curPos_; }
  int curIDX() const { return curIDX_; }
  int nextIDX() const { return nextIDX_; }
  char update() const { return update_; }
  const std::shared_ptr<BookPages>& aryPage() const { return aryPage_; }
  const std::shared_ptr<BookInfo>& meta() const { return meta_; }
  cSoundA* sndPlay() const { return sndPlay_.get(); }
  PbarA* barA() const { return barA_.get(); }
  PbarC* barB() const { return barB_.get(); }
  uiDialogB* wndB() const { return wndB_.get(); }
  platform::Timer* clock() const { return clock_.get(); }
  const std::shared_ptr<platform::Container>& lyrBody() const { return lyrBody_; }
  const std::array<std::shared_ptr<platform::Container>, 3>& aryUI() const { return aryUI_; }
  PbodyA* page(int i) const { return aryProc_[i].get(); }
  const std::shared_ptr<platform::Container>& pnlMask() const { return pnlMask_; }

 private:
  void step(const std::string& ing);
  // A book that cannot be read: one log line, then the way out that close takes.
  void fail(const std::string& why);
  void endCheck();
  void endFire();
  char modeFor(bool forward) const;
  void wirePress();
  void unwireStrip();
  void stopDragging();
  void wireBars();
  void blockBars();
  void removeMask();
  std::string folder() const;
  std::string bookName() const;

  platform::View& main_;
  platform::Container& ui_;
  platform::NavDataPtr data_;
  std::unique_ptr<platform::Scope> scope_;

  std::string ing_;
  std::shared_ptr<BookPages> aryPage_;
  std::shared_ptr<BookInfo> meta_;
  int pgMax_ = 0;
  std::shared_ptr<RbookXML> xml_;
  std::shared_ptr<RbookIMG> img_;
  std::shared_ptr<RbookSND> snd_;
  std::unique_ptr<cSoundA> sndPlay_;
  std::unique_ptr<PbarA> barA_;
  std::unique_ptr<PbarC> barB_;
  std::shared_ptr<uiDialogB> wndB_;
  std::function<void()> forward_;
  std::shared_ptr<platform::Timer> clock_;
  platform::ListenerHandle clockFire_;
  bool active_ = false;
  bool read_ = false;
  bool modal_ = false;
  bool shown_ = false;  // the strip is on the view

  std::shared_ptr<platform::Container> pnlMask_;
  std::shared_ptr<platform::Shape> rectMask_;
  std::shared_ptr<BusyIndicator> ptrMask_;

  // The strip.
  std::shared_ptr<platform::Container> lyrBody_;
  std::array<std::shared_ptr<platform::Container>, 3> aryUI_;
  std::array<std::shared_ptr<platform::Container>, 3> pg_;
  std::array<std::unique_ptr<PbodyA>, 3> aryProc_;
  double stdWidth_ = 1921;
  double stdPos_ = 0;
  int curPage_ = 1;
  int nextPage_ = 0;
  double curPos_ = 0;
  int curIDX_ = 0;
  int nextIDX_ = 1;
  double prevPos_ = 0;
  bool go_ = true;
  bool flow_ = true;
  char update_ = 'N';
  bool drag_ = false;
  bool animate_ = false;
  std::shared_ptr<platform::tween::Tween> tweener_;
  platform::ListenerHandle press_, release_, stageRelease_;
  platform::EventDispatcher* stageHeard_ = nullptr;
  std::weak_ptr<platform::EventDispatcher> stageWeak_;
};

}  // namespace moa
