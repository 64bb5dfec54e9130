/*
 * Builds the popup's mask, frame and two buttons and turns a press into an answer. init() must run
 * before view() and listen(), which use the objects it makes; uiDialogB::open() keeps that order.
 * A press travels through handler() to back(), which blocks the buttons, removes the popup and
 * then calls the callback of the view.
 */
#include "DIALOG/DbodyB.h"

#include "AG/cGlobal.h"
#include "DIALOG/uiDialogB.h"
#include "RSC/RdialogIMG.h"

namespace moa {

DbodyB::DbodyB(uiDialogB& main, platform::Container& ui, platform::NavDataPtr data)
    : main_(main), ui_(ui), data_(std::move(data)) {}

DbodyB::~DbodyB() = default;

void DbodyB::init() {
  mask_ = std::make_shared<platform::Shape>();
  mask_->setName("mask");
  mask_->beginFill(0x000000, 0.7);
  mask_->drawRect(0, 0, cGlobal::getRuleW(), cGlobal::getRuleH());
  mask_->endFill();
  frm_ = std::make_unique<cImageA>(ui_);
  frm_->init(RdialogIMG::getStatic(_TYPE, 1), 184, 149);
  frm_->get()->setName("frm");
  btnA_ = std::make_unique<cButtonO>(ui_);
  cAttr a;
  a.x = 844;
  a.y = 755;
  btnA_->init(1, "btnA", RdialogIMG::getButton(_TYPE, 1), RdialogIMG::getButton(_TYPE, 3),
              RdialogIMG::getButton(_TYPE, 3), nullptr, a);
  btnB_ = std::make_unique<cButtonL>(ui_);
  cAttr b;
  b.x = 1600;
  b.y = 120;
  btnB_->init(2, "btnB", RdialogIMG::getButton(_TYPE, 4), b);
}

void DbodyB::view() {
  ui_.addChild(mask_);
  frm_->view();
  btnA_->view();
  btnB_->view();
}

void DbodyB::listen(bool keep) {
  if (keep) {
    btnA_->listen();
    btnB_->listen();
    return;
  }
  auto h = [this](platform::Event& e, unsigned key, const std::string& name, const cItemData& data) {
    handler(e, key, name, data);
  };
  btnA_->listen(h);
  btnB_->listen(h);
}

void DbodyB::block() {
  // The buttons are null until init(), and clear() can lead here before that. back() and close()
  // also arrive twice, since main_.remove() calls clear() again.
  if (btnA_) btnA_->block();
  if (btnB_) btnB_->block();
}

void DbodyB::back(bool flag) {
  block();
  main_.remove();
  // The answer may leave the reader, which lets go of the dialog: run on a copy.
  auto answer = main_.callback;
  // Nothing of this object is used after the call, as the answer may have destroyed it. Without a
  // callback the popup just closes.
  if (answer) answer(flag);
}

void DbodyB::close() {
  block();
  main_.remove();
}

void DbodyB::clear() {
  block();
}

void DbodyB::handler(platform::Event&, unsigned, const std::string& name, const cItemData&) {
  if (name == "btnA") {
    back(true);
  } else if (name == "btnB") {
    back(false);
  }
}

}  // namespace moa
