#include "AG/cButton.h"

#include "platform/input/PointerEvent.h"

namespace moa {

cButton::cButton(platform::Container& ui) : cButton(ui, Wiring::Pointer) {}

cButton::cButton(platform::Container& ui, Wiring wiring) : cWidget(ui), wiring_(wiring) {
  press_ = platform::makeListener([this](platform::Event& e) { onPress(e); });
  release_ = platform::makeListener([this](platform::Event& e) { onRelease(e); });
  out_ = platform::makeListener([this](platform::Event& e) { onOut(e); });
  click_ = platform::makeListener([this](platform::Event& e) { onClick(e); });
}

cButton::~cButton() {
  unwire();
}

void cButton::setup(unsigned key, std::string name, const cAttr& attr) {
  unwire();
  key_ = key;
  name_ = std::move(name);
  attr_ = attr;
  build(attr.x, attr.y);
  grp_->setName(name_);
  grp_->setMouseChildren(false);
  if (active_) wire();  // a widget built again stays wired
}

void cButton::listen(cHandler proc) {
  if (active_ || cleared_ || !wirable()) return;
  if (proc) proc_ = std::move(proc);
  active_ = true;
  wire();
}

void cButton::block() {
  if (!active_ || !wirable()) return;
  unwire();
  active_ = false;
}

void cButton::clear() {
  unwire();
  active_ = false;
  cleared_ = true;
  proc_ = nullptr;
}

void cButton::call(platform::Event& e, const cItemData& data) {
  if (!proc_) return;
  // The handler may clear or even destroy this widget: it runs on copies.
  cHandler proc = proc_;
  cItemData item = data;
  std::string name = name_;
  proc(e, key_, name, item);
}

void cButton::wire() {
  if (!grp_) return;
  wired_ = grp_;
  if (wiring_ == Wiring::Pointer) {
    wired_->addEventListener(platform::events::kPointerDown, press_);
    wired_->addEventListener(platform::events::kPointerUp, release_);
    wired_->addEventListener(platform::events::kRollOut, out_);
  }
  wired_->addEventListener(platform::events::kClick, click_);
}

void cButton::unwire() {
  if (!wired_) return;
  wired_->removeEventListener(platform::events::kPointerDown, press_);
  wired_->removeEventListener(platform::events::kPointerUp, release_);
  wired_->removeEventListener(platform::events::kRollOut, out_);
  wired_->removeEventListener(platform::events::kClick, click_);
  wired_.reset();
}

}  // namespace moa
