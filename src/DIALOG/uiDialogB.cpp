#include "DIALOG/uiDialogB.h"

#include "AG/cGlobal.h"

namespace moa {

uiDialogB::uiDialogB() {
  setName("uiDialogB");
}

uiDialogB::~uiDialogB() {
  if (body_) body_->clear();
}

std::shared_ptr<uiDialogB> uiDialogB::open(platform::Container& owner) {
  auto dialog = std::make_shared<uiDialogB>();
  dialog->body_ = std::make_unique<DbodyB>(*dialog, *dialog, nullptr);
  dialog->body_->init();
  // The owner already draws in design units, so the popup fills it at scale 1 from its origin, which
  // also centres it.
  dialog->setPosition(0, 0);
  owner.addChild(dialog);
  dialog->body_->view();
  dialog->body_->listen();
  return dialog;
}

void uiDialogB::close() {
  if (body_) body_->close();
}

void uiDialogB::remove() {
  if (auto* p = parent()) p->removeChild(this);
  if (body_) body_->clear();
}

}  // namespace moa
