/*
 * Lays four page slots side by side in one container and turns them into an endless ring: a drag
 * moves the container, the release settles it, and slots that end up too far away are carried
 * round to the other side. Control runs from pointer-down in moving() to pointer-up in moved(),
 * then through tween() to stay(), which reorders the slots and listens again. If the data carries
 * an "entry" flag, input waits for deploy() at the end of the fade. curPos_ counts turns without
 * wrapping; curIDX_ is that count as a slot number.
 */
#include "TODAY/Mgroup.h"

#include <cmath>

#include "AG/cDebug.h"
#include "AG/cGlobal.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerEvent.h"
#include "platform/log/Log.h"
#include "platform/nav/Navigator.h"
#include "platform/sound/Mixer.h"
#include "platform/tween/Ease.h"

namespace moa {
namespace {
constexpr const char* kClass = "Mgroup";
}

Mgroup::Mgroup(ScreenView& main, platform::NavDataPtr data, Edition edition)
    : main_(main), ui_(main), data_(std::move(data)), edition_(edition), stdWidth_(cGlobal::getRuleW() + 1) {
  cDebug::traceRSC(kClass, "Mgroup");
}

Mgroup::~Mgroup() {
  stopPointer();
}

void Mgroup::init() {
  cDebug::traceRSC(kClass, "init");
  platform::Mixer::stopAll();
  const double h = cGlobal::getRuleH();
  static constexpr const char* kNames[] = {"pgA", "pgB", "pgC", "pgD"};
  lyrBody_ = std::make_shared<platform::Container>();
  lyrBody_->setName("lyrBody");
  // The opaque black fill shows as a one-unit seam between neighbouring slots while dragging.
  fill_ = std::make_shared<platform::Shape>();
  fill_->beginFill(0x000000, 1);
  fill_->drawRect(0, 0, stdCount_ * stdWidth_, h);
  fill_->endFill();
  lyrBody_->addChild(fill_);
  for (std::size_t k = 0; k < aryUI_.size(); ++k) {
    aryUI_[k] = std::make_shared<platform::Container>();
    aryUI_[k]->setName(kNames[k]);
    // Slots start at 0, 1, 2 and 3 widths; the first order() moves the last two to the left of
    // slot 0.
    aryUI_[k]->setX(static_cast<double>(k) * stdWidth_);
    lyrBody_->addChild(aryUI_[k]);
  }
  // Transparent from the start, so the pages do not flash up before view() fades them in.
  if (entering()) lyrBody_->setAlpha(0);
  stdPos_ = lyrBody_->x();
}

std::unique_ptr<Mbody> Mgroup::make(unsigned page, platform::Container& slot, platform::NavDataPtr record) {
  switch (page) {
    case cGlobal::_MA:
      return std::make_unique<MbodyA>(main_, slot, *this, std::move(record));
    case cGlobal::_MB:
      return std::make_unique<MbodyB>(main_, slot, *this, std::move(record));
    case cGlobal::_MC:
      return std::make_unique<MbodyC>(main_, slot, *this, std::move(record));
    case cGlobal::_MD:
      return std::make_unique<MbodyD>(main_, slot, *this, std::move(record));
    default:
      return nullptr;
  }
}

void Mgroup::prepare() {
  cDebug::traceRSC(kClass, "prepare");
  unsigned shown = data_ ? static_cast<unsigned>(data_->number("page")) : 0;
  if (shown != edition_.first && shown != edition_.second) {
    // A page of the other edition (or none) opens on the edition's first day page.
    platform::log::warn("today", main_.viewName(), ": page ", data_ ? data_->get("page").text() : "none",
                        " is not one of its day pages; it opens on page ", edition_.first);
    shown = edition_.first;
  }
  const unsigned other = shown == edition_.first ? edition_.second : edition_.first;
  for (std::size_t k = 0; k < aryProc_.size(); ++k) {
    // Slot 0 alone shares the ring's own record; the others start with an empty one, even slot 2,
    // which repeats its page. With page 1 shown and 3 as the other, the slots hold 1, 3, 1, 3, so
    // the alternation also holds from slot 3 back to slot 0.
    auto record = k == 0 && data_ ? data_ : std::make_shared<platform::NavData>();
    aryProc_[k] = make(k % 2 == 0 ? shown : other, *aryUI_[k], std::move(record));
  }
  for (auto& p : aryProc_) p->init();
  for (auto& p : aryProc_) p->view();
}

void Mgroup::view() {
  cDebug::traceRSC(kClass, "view");
  ui_.addChild(lyrBody_);
  if (entering()) {
    entry_ = platform::tween::to(lyrBody_, kFadeSeconds, {{"alpha", 1}},
                                 {.ease = platform::tween::ease::linear, .onComplete = [this] { deploy(); }},
                                 &scope_);
  }
  // Nothing travels yet, as curPos_ is 0; the call is made for its completion, stay(), which
  // spreads the slots and starts input. During a fade stay() comes first, its listen() and
  // revive() return early, and deploy() repeats both.
  tween();
}

void Mgroup::listen(bool again) {
  cDebug::traceRSC(kClass, "listen");
  if (entering() || leaving_) return;
  if (!down_) down_ = platform::makeListener([this](platform::Event& e) { moving(e); });
  lyrBody_->addEventListener(platform::events::kPointerDown, down_);
  if (!active_) {
    for (auto& p : aryProc_) p->listen(again);
    active_ = true;
  }
}

void Mgroup::block() {
  cDebug::traceRSC(kClass, "block");
  if (!active_) return;
  for (auto& p : aryProc_) p->block();
  active_ = false;
}

void Mgroup::clear() {
  cDebug::traceRSC(kClass, "clear");
  // The fade and the movement end with the screen; neither completes afterwards.
  scope_.close();
  // With the scope closed, stay() will not come to reset this.
  animate_ = false;
  for (auto& p : aryProc_) {
    if (p) p->clear();
  }
  active_ = false;
  stopPointer();
}

void Mgroup::back() {
  push(edition_.home, nullptr, cGlobal::cross);
}

void Mgroup::push(const std::string& view, platform::NavDataPtr data, double ms) {
  if (leaving_) return;
  // A screen that is not built leaves the ring as it was.
  auto* nav = main_.navigator();
  // leaving_ is set after the navigator accepts, because a refused push must leave the ring
  // answering to drags.
  if (!nav || !nav->push(view, std::move(data), ms)) return;
  leaving_ = true;
  scope_.close();
  stopPointer();
}

// Also runs from the destructor, so each part is checked: the container exists from init() on, the
// listener from the first effective listen(), and the dispatcher is held weakly and may already be
// gone.
void Mgroup::stopPointer() {
  if (lyrBody_ && down_) lyrBody_->removeEventListener(platform::events::kPointerDown, down_);
  if (auto on = upOn_.lock(); on && up_) on->removeEventListener(platform::events::kPointerUp, up_);
  upOn_.reset();
  if (lyrBody_) lyrBody_->stopDrag();
}

void Mgroup::deploy() {
  if (leaving_) return;
  entry_.reset();
  // Cleared before the two calls below, which both return at once while entering() holds.
  if (data_) data_->set("entry", false);
  listen(false);
  revive();
}

void Mgroup::moving(platform::Event&) {
  if (animate_ || leaving_) return;
  // Off for the length of the drag; stay() puts it back through listen().
  lyrBody_->removeEventListener(platform::events::kPointerDown, down_);
  const double x = lyrBody_->x();
  // Travel reaches one width to the left and two to the right; the zero height keeps it
  // horizontal.
  lyrBody_->startDrag(false, platform::Rect{x - stdWidth_, lyrBody_->y(), (stdCount_ - 1) * stdWidth_, 0});
  prevPos_ = x;
  // Heard on the stage: a release anywhere, or a lost pointer, ends the drag.
  if (!up_) up_ = platform::makeListener([this](platform::Event& e) { moved(e); });
  std::shared_ptr<platform::EventDispatcher> on;
  if (auto* stage = lyrBody_->stage()) on = stage->shared_from_this();
  if (!on) on = lyrBody_;
  on->addEventListener(platform::events::kPointerUp, up_);
  upOn_ = on;
}

void Mgroup::moved(platform::Event&) {
  if (auto on = upOn_.lock()) on->removeEventListener(platform::events::kPointerUp, up_);
  upOn_.reset();
  lyrBody_->stopDrag();
  const double d = lyrBody_->x() - prevPos_;
  // Before the release becomes a click: a drag is no tap.
  if (std::abs(d) > _MOVE) block();
  // With a width of 1001 the threshold is 200.2: a drag of 250 to the right goes back one page,
  // 120 blocks the taps but springs back, and 30 does neither. A longer drag still turns a single
  // page.
  const double turn = stdWidth_ / _NEXT;
  if (d > turn) {
    platform::Mixer::stopAll();
    curPos_ -= 1;
  } else if (d < -turn) {
    platform::Mixer::stopAll();
    curPos_ += 1;
  }
  tween();
}

void Mgroup::tween() {
  cDebug::traceRSC(kClass, "tween");
  const int n = static_cast<int>(stdCount_);
  // The remainder in C++ keeps the sign, hence the second step: for curPos_ -1 it gives -1, then
  // 3, the last slot.
  curIDX_ = ((static_cast<int>(curPos_) % n) + n) % n;
  animate_ = true;
  tweener_ = platform::tween::to(lyrBody_, _DELAY, {{"x", stdPos_ - stdWidth_ * curPos_}},
                                 {.onComplete = [this] { stay(); }}, &scope_);
}

void Mgroup::stay() {
  cDebug::traceRSC(kClass, "stay");
  animate_ = false;
  if (leaving_) return;
  order();
  listen(true);
  // After a drag that sprang back the index is unchanged, and the page is not activated again.
  if (curIDX_ != prevIDX_) revive();
  prevIDX_ = curIDX_;
}

// Keeps a neighbour on either side of the shown page by moving slots a whole ring length. After a
// turn to curPos_ 1 the container lies at -1 width and slot 2, at -2, appears at -3; four widths
// more bring it to 1, just right of the page.
void Mgroup::order() {
  cDebug::traceRSC(kClass, "order");
  const double span = stdCount_ * stdWidth_;
  for (auto& slot : aryUI_) {
    const double s = lyrBody_->x() + slot->x();
    if (s < -stdWidth_) {
      slot->setX(slot->x() + span);
    } else if (s > stdWidth_) {
      slot->setX(slot->x() - span);
    }
  }
}

void Mgroup::revive() {
  if (entering() || leaving_) return;
  if (auto& p = aryProc_[static_cast<std::size_t>(curIDX_)]) p->active();
}

}  // namespace moa
