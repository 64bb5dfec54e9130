/*
 * Runs a book from loading to leaving. load() walks the steps XML, IMG and, when the book has
 * sound, SND, then calls back; prepare(), view() and listen() follow in that order. Button clicks,
 * drags and finished narration segments lead to tween(), whose end step stay() updates the page
 * numbers, refills a layer, starts the narration and lets input in again. curPos_ counts page
 * slots from 0, while curPage_ counts from 1. clear() drops active_, which the load callbacks test
 * before acting.
 */
#include "PAGE/PgroupA.h"

#include <cmath>

#include "AG/cGlobal.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerEvent.h"
#include "platform/log/Log.h"
#include "platform/nav/Navigator.h"
#include "platform/sound/Mixer.h"
#include "platform/tween/Tween.h"
#include "player/ReturnTable.h"

namespace moa {

PgroupA::PgroupA(platform::View& main, platform::Container& ui, platform::NavDataPtr data)
    : main_(main), ui_(ui), data_(std::move(data)) {
  press_ = platform::makeListener([this](platform::Event& e) { moving(e); });
  release_ = platform::makeListener([this](platform::Event&) { moved(false); });
  // A release anywhere else, or a lost pointer, ends the drag too (after the strip's own, if any).
  stageRelease_ = platform::makeListener([this](platform::Event&) {
    if (drag_) moved(true);
  });
}

PgroupA::~PgroupA() {
  if (active_) clear();
  unwireStrip();
}

std::string PgroupA::folder() const {
  platform::NavDataPtr arg = data_ ? data_->record("arg") : nullptr;
  return arg ? arg->text("url") : std::string();
}

std::string PgroupA::bookName() const {
  platform::NavDataPtr arg = data_ ? data_->record("arg") : nullptr;
  return arg ? arg->text("name") : std::string();
}

void PgroupA::init() {
  platform::Mixer::stopAll();
  scope_ = std::make_unique<platform::Scope>();
  const double w = cGlobal::getRuleW();
  const double h = cGlobal::getRuleH();
  // A slot is one unit wider than the page, so a thin gap parts neighbours: with a width of 1920
  // the layers start at 0, 1921 and 3842.
  stdWidth_ = w + 1;

  lyrBody_ = std::make_shared<platform::Container>();
  lyrBody_->setName("lyrBody");
  auto back = std::make_shared<platform::Shape>();
  back->beginFill(0x000000, 1);
  back->drawRect(0, 0, stdWidth_ * stdCount, h);
  back->endFill();
  lyrBody_->addChild(back);
  static const char* const layers[] = {"lyrA", "lyrB", "lyrC"};
  static const char* const groups[] = {"pgA", "pgB", "pgC"};
  for (int i = 0; i < stdCount; ++i) {
    auto layer = std::make_shared<platform::Container>();
    layer->setName(layers[i]);
    layer->setX(stdWidth_ * i);
    auto fill = std::make_shared<platform::Shape>();
    fill->beginFill(0x000000, 1);
    fill->drawRect(0, 0, stdWidth_ - 1, h);
    fill->endFill();
    layer->addChild(fill);
    pg_[i] = std::make_shared<platform::Container>();
    pg_[i]->setName(groups[i]);
    layer->addChild(pg_[i]);
    lyrBody_->addChild(layer);
    aryUI_[i] = layer;
  }
  stdPos_ = lyrBody_->x();

  pnlMask_ = std::make_shared<platform::Container>();
  pnlMask_->setName("pnlMask");
  rectMask_ = std::make_shared<platform::Shape>();
  rectMask_->setName("rectMask");
  rectMask_->beginFill(0x000000, 1);
  rectMask_->drawRect(0, 0, w, h);
  rectMask_->endFill();
  ptrMask_ = std::make_shared<BusyIndicator>(48, 0xFFFFFF);
  ptrMask_->setPosition(w / 2, h / 2);
  pnlMask_->addChild(rectMask_);
  pnlMask_->addChild(ptrMask_);
  ui_.addChild(pnlMask_);
  ptrMask_->start();
  active_ = true;
}

void PgroupA::load(std::function<void()> callback) {
  forward_ = std::move(callback);
  step("XML");
}

void PgroupA::step(const std::string& ing) {
  if (!active_) return;
  ing_ = ing;
  auto failed = [this](const BookError& e) { fail(e.what()); };
  if (ing == "XML") {
    if (!isBookName(bookName())) {
      fail("the book name \"" + bookName() + "\" is not a book name");
      return;
    }
    aryPage_ = std::make_shared<BookPages>();
    xml_ = std::make_shared<RbookXML>(folder(), bookName(), aryPage_);
    xml_->load(
        [this](std::shared_ptr<BookInfo> info) {
          if (!active_) return;
          meta_ = std::move(info);
          pgMax_ = static_cast<int>(aryPage_->size());
          step("IMG");
        },
        failed);
  } else if (ing == "IMG") {
    img_ = std::make_shared<RbookIMG>(folder(), bookName(), aryPage_);
    img_->load(
        [this] {
          if (!active_) return;
          // Without sound the chain ends here, and sndPlay_ and barA_ stay null; this is why later
          // code tests for them.
          if (meta_ && !meta_->snd.empty()) {
            step("SND");
          } else if (forward_) {
            forward_();
          }
        },
        failed);
  } else if (ing == "SND") {
    sndPlay_ = std::make_unique<cSoundA>();
    snd_ = std::make_shared<RbookSND>(folder(), bookName(), meta_);
    snd_->load(
        [this] {
          if (!active_) return;
          sndPlay_->init(meta_->track);
          barA_ = std::make_unique<PbarA>(main_, ui_, data_);
          barA_->init();
          if (forward_) forward_();
        },
        failed);
  }
}

void PgroupA::fail(const std::string& why) {
  if (!active_) return;
  platform::log::error("reader", "cannot open the book ", folder(), bookName(), " (", ing_, "): ", why);
  close();
}

void PgroupA::prepare() {
  if (!active_) return;
  barB_ = std::make_unique<PbarC>(main_, ui_, data_);
  barB_->init(true, -145);
  for (int i = 0; i < stdCount; ++i) {
    aryProc_[i] = std::make_unique<PbodyA>(main_, *pg_[i], this);
    aryProc_[i]->init(2);
  }
  // Layers 0 and 1 match the starting curIDX_ 0 and nextIDX_ 1; layer 2 stays empty until a turn
  // makes it the next one.
  aryProc_[0]->view((*aryPage_)[0]);
  aryProc_[1]->view((*aryPage_)[1]);
}

void PgroupA::view() {
  if (!active_) return;
  removeMask();
  // tween() returns at once while this is false, so it has to be set before the opening tween.
  shown_ = true;
  ui_.addChild(lyrBody_);
  if (barA_) barA_->view();
  barB_->view();
  // Goes from 0 to 0: the strip stays put, but the end step runs stay(), which starts page 1's
  // narration without counting a turn.
  tween(0, 'I');
  barB_->move();
}

void PgroupA::listen() {
  if (!active_) return;
  wirePress();
  wireBars();
}

void PgroupA::removeMask() {
  if (ptrMask_) ptrMask_->stop();
  if (pnlMask_ && pnlMask_->parent()) pnlMask_->parent()->removeChild(pnlMask_.get());
}

void PgroupA::handler(platform::Event& event, unsigned, const std::string& name, const cItemData&) {
  if (!active_) return;
  const std::string& type = event.type();
  if (type == platform::events::kClick) {
    if (name == "TA_A") {
      pass(false);
    } else if (name == "TA_B") {
      pass(true);
    } else if (name == "TA_C") {
      if (sndPlay_) {
        barA_->toggle();
        sndPlay_->resume();
      }
    } else if (name == "TA_D") {
      if (sndPlay_) {
        barA_->toggle();
        sndPlay_->pause();
      }
    } else if (name == "TC_A") {
      close();
    }
  } else if (type == platform::events::kPointerUp && drag_) {
    // A release over a bar's widget ends the drag with the page snapping back.
    moved(true);
  }
}

void PgroupA::close() {
  if (!active_) return;
  if (modal_ && wndB_ && wndB_->isOpen()) wndB_->close();
  clear();
  auto route = returnRoute(Returner::Reader, data_.get());
  if (!route) {
    platform::log::warn("reader", "no screen to return to for the caller \"",
                        data_ ? data_->text("from") : std::string(), "\"");
    return;
  }
  if (platform::Navigator* nav = main_.navigator()) nav->push(route->view, route->data, cGlobal::cross);
}

void PgroupA::reset() {
  if (!active_) return;
  if (modal_ && wndB_ && wndB_->isOpen()) wndB_->close();
  clear();
  if (platform::Navigator* nav = main_.navigator()) nav->push("uiPageA", data_, cGlobal::cross);
}

void PgroupA::pop(bool flag) {
  // Cleared first, so that reset() and close() don't close the dialog that is giving this answer.
  modal_ = false;
  if (flag) {
    reset();
  } else {
    back();
  }
}

void PgroupA::clear() {
  active_ = false;
  if (clock_) {
    clock_->stop();
    if (clockFire_) clock_->removeEventListener(platform::events::kTimer, clockFire_);
  }
  clockFire_.reset();
  if (tweener_) tweener_->kill();
  tweener_.reset();
  animate_ = false;
  // Loads still running deliver nothing to a reader that was left.
  for (platform::Closable* load :
       {static_cast<platform::Closable*>(xml_.get()), static_cast<platform::Closable*>(img_.get()),
        static_cast<platform::Closable*>(snd_.get())}) {
    if (load) load->close();
  }
  if (sndPlay_) sndPlay_->clear();
  for (auto& p : aryProc_) {
    if (p) p->clear();
  }
  if (barA_) barA_->clear();
  if (barB_) barB_->clear();
  stopDragging();
  unwireStrip();
  removeMask();
  if (scope_) scope_->close();
}

// --- Page turning ---

void PgroupA::tween(double position, char mode, bool forward) {
  if (!shown_) return;  // nothing turns before the book shows
  // Takes the target position at once, before the strip gets there; with slots of 1921 and the
  // strip's origin at 0, position 2 means x -3842. A call with the current position and mode 'N'
  // just slides a dragged strip back.
  curPos_ = position;
  go_ = forward;
  update_ = mode;
  animate_ = true;
  // A new tween of the strip takes over from a running one.
  tweener_ = platform::tween::to(lyrBody_, _DELAY, {{"x", stdPos_ - stdWidth_ * position}},
                                 {.onComplete = [this] { stay(); }}, scope_.get());
}

// Picks what stay() does with the layer beyond the new page, judged from the page being left: 'U'
// fills it, 'C' empties it. With 5 pages, going on from 3 gives 4 < 5, so page 5 is filled in;
// from 4 it gives 5 < 5, false, as nothing follows page 5.
char PgroupA::modeFor(bool forward) const {
  if (forward) return curPage_ + 1 < pgMax_ ? 'U' : 'C';
  return curPage_ - 1 > 1 ? 'U' : 'C';
}

// Runs when a strip tween ends. Mode 'N' skips to the closing steps, 'I' also orders the layers
// and sees to the narration, and 'U' or 'C' first count the turn.
void PgroupA::stay() {
  animate_ = false;
  if (update_ != 'N') {
    if (update_ != 'I') {
      curPage_ += go_ ? 1 : -1;
      nextPage_ = go_ ? curPage_ + 1 : curPage_ - 1;
      // Position 4 is layer 4 % 3 = 1. C++ keeps the sign of a negative remainder, so -1 needs the
      // correction to become 2.
      int idx = static_cast<int>(std::llround(curPos_)) % stdCount;
      if (idx < 0) idx += stdCount;
      curIDX_ = idx;
      nextIDX_ = go_ ? (curIDX_ + 1) % stdCount : (curIDX_ + 2) % stdCount;
    }
    order();
    if (update_ == 'U' && nextPage_ >= 1 && nextPage_ <= pgMax_) {
      aryProc_[nextIDX_]->view((*aryPage_)[nextPage_ - 1]);
    } else if (update_ == 'C') {
      aryProc_[nextIDX_]->clean();
    }
    const BookPage& page = (*aryPage_)[curPage_ - 1];
    if (page.snd && sndPlay_) {
      // After a turn by hand the channel is stopped, so play() starts at this page's own
      // beginning; after an automatic turn it runs on without a break.
      if (!flow_) sndPlay_->stop();
      cSoundA::Callback next;
      // On the last page next stays empty and the player keeps its earlier callback, which move()
      // then turns down because curPage_ has reached pgMax_.
      if (curPage_ < pgMax_) next = [this](double arg) { move(arg); };
      sndPlay_->play(page.b, page.c, next, curPos_);
    } else if (sndPlay_) {
      sndPlay_->stop();
    }
  }
  flow_ = true;
  update_ = 'N';
  endCheck();
}

// Keeps the three layers within one slot of the visible page by moving a farther one three slots
// over. At position 2 the strip is at -3842, so the layer at x 0 lies beyond -1921 and goes to
// 5763, one slot right of the view.
void PgroupA::order() {
  if (barA_) barA_->reset();
  const double span = stdWidth_ * stdCount;
  for (auto& layer : aryUI_) {
    const double at = lyrBody_->x() + layer->x();
    if (at < -stdWidth_) {
      layer->setX(layer->x() + span);
    } else if (at > stdWidth_) {
      layer->setX(layer->x() - span);
    }
  }
}

void PgroupA::endCheck() {
  // read_ lets this pause happen once per reader; later settles on the last page go straight to
  // wiring. modal_ stays true until pop().
  if (!read_ && curPage_ == pgMax_ && !modal_) {
    read_ = true;
    unwireStrip();
    blockBars();
    clock_ = scope_->timer(_INTERVAL);
    clockFire_ = platform::makeListener([this](platform::Event&) { endFire(); });
    clock_->addEventListener(platform::events::kTimer, clockFire_);
    clock_->start();
    modal_ = true;
  } else {
    wirePress();
    wireBars();
  }
}

void PgroupA::endFire() {
  clock_->stop();
  wirePress();
  wireBars();
  wndB_ = uiDialogB::open(main_);
  wndB_->callback = [this](bool flag) { pop(flag); };
}

void PgroupA::moving(platform::Event&) {
  if (!active_ || animate_ || drag_) return;
  lyrBody_->removeEventListener(platform::events::kPointerDown, press_);
  drag_ = true;
  const double x = lyrBody_->x();
  // The drag may go one slot to either side and not up or down, so a release can't pass more than
  // one page.
  lyrBody_->startDrag(false, platform::Rect{x - stdWidth_, lyrBody_->y(), stdWidth_ * 2, 0});
  prevPos_ = x;
  lyrBody_->addEventListener(platform::events::kPointerUp, release_);
  if (platform::Stage* stage = main_.stage()) {
    stageHeard_ = stage;
    stageWeak_ = stage->weak_from_this();
    stage->addEventListener(platform::events::kPointerUp, stageRelease_);
  }
}

void PgroupA::stopDragging() {
  if (!drag_) return;
  drag_ = false;
  if (lyrBody_) {
    lyrBody_->stopDrag();
    lyrBody_->removeEventListener(platform::events::kPointerUp, release_);
  }
  if (stageHeard_ && !stageWeak_.expired())
    stageHeard_->removeEventListener(platform::events::kPointerUp, stageRelease_);
  stageHeard_ = nullptr;
}

// With reset true the strip returns to its page whatever the distance; otherwise the distance
// decides. Slots of 1921 give a limit of 384.2: 400 to the left goes on a page, 300 slides back.
// In both cases a distance under 50 also counts as a tap and calls barB_->move().
void PgroupA::moved(bool reset) {
  if (!drag_) return;
  stopDragging();
  const double x = lyrBody_->x();
  if (std::abs(x - prevPos_) < _MOVE && barB_) barB_->move();
  if (animate_) return;
  if (reset) {
    tween(curPos_);
    return;
  }
  flow_ = false;
  const double turn = stdWidth_ / _NEXT;
  if (x - prevPos_ > turn && curPage_ > 1) {
    tween(curPos_ - 1, modeFor(false), false);
  } else if (prevPos_ - x > turn && curPage_ < pgMax_) {
    tween(curPos_ + 1, modeFor(true), true);
  } else {
    tween(curPos_);
  }
}

void PgroupA::pass(bool forward) {
  if (!active_ || animate_) return;
  if (forward ? curPage_ >= pgMax_ : curPage_ <= 1) return;
  stopDragging();
  // Strip and bars stay deaf until the tween's end step reaches endCheck(), so a second turn can't
  // start midway.
  unwireStrip();
  blockBars();
  flow_ = false;
  tween(curPos_ + (forward ? 1 : -1), modeFor(forward), forward);
}

// arg is the strip position the segment was started with. If the reader has turned since, it no
// longer equals curPos_ and the late report is dropped; the exact comparison works because turns
// change the position by whole steps.
void PgroupA::move(double arg) {
  if (!active_ || curPage_ >= pgMax_ || arg != curPos_) return;
  stopDragging();
  unwireStrip();
  blockBars();
  flow_ = true;
  tween(curPos_ + 1, modeFor(true), true);
}

void PgroupA::wirePress() {
  if (lyrBody_) lyrBody_->addEventListener(platform::events::kPointerDown, press_);
}

void PgroupA::unwireStrip() {
  if (!lyrBody_) return;
  lyrBody_->removeEventListener(platform::events::kPointerDown, press_);
  lyrBody_->removeEventListener(platform::events::kPointerUp, release_);
}

void PgroupA::wireBars() {
  auto h = [this](platform::Event& e, unsigned key, const std::string& name, const cItemData& data) {
    handler(e, key, name, data);
  };
  if (barA_) barA_->listen(h);
  if (barB_) barB_->listen(h);
}

void PgroupA::blockBars() {
  if (barA_) barA_->block();
  if (barB_) barB_->block();
}

}  // namespace moa
