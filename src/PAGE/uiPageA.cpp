#include "PAGE/uiPageA.h"

#include "AG/cGlobal.h"
#include "platform/display/Shape.h"

namespace moa {

uiPageA::uiPageA() = default;

uiPageA::~uiPageA() = default;

void uiPageA::onInit() {
  setScaleX(cGlobal::getScaleX());
  setScaleY(cGlobal::getScaleY());
  auto background = std::make_shared<platform::Shape>();
  background->setName("background");
  background->beginFill(0x000000, 1);
  background->drawRect(0, 0, cGlobal::getRuleW(), cGlobal::getRuleH());
  background->endFill();
  addChild(background);
  group_ = std::make_unique<PgroupA>(*this, *this, data());
  group_->init();
  group_->load([this] { prepare(); });
}

void uiPageA::prepare() {
  group_->prepare();
  group_->view();
  group_->listen();
}

// The navigator hands the back key only to the active view and has already consumed it.
void uiPageA::onBackKey() {
  if (group_) group_->back();
}

}  // namespace moa
