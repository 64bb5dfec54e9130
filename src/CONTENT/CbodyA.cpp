/*
 * Shows a full-screen picture with a close button and leaves by a return route. init must come
 * before view and listen, which use the widgets it makes. A tap on the button reaches back by way
 * of handler, and back looks up the route from the constructor's data and pushes its view.
 */
#include "CONTENT/CbodyA.h"

#include "AG/cGlobal.h"
#include "RSC/RbgIMG.h"
#include "RSC/RtopIMG.h"
#include "platform/log/Log.h"
#include "platform/nav/Navigator.h"
#include "platform/sound/Mixer.h"
#include "player/ReturnTable.h"

namespace moa {
namespace {
// The close button in the upper right corner.
constexpr double kCloseX = 1760, kCloseY = 20;
}  // namespace

CbodyA::CbodyA(ScreenView& main, platform::Container& ui, platform::NavDataPtr data)
    : main_(main), ui_(ui), data_(std::move(data)) {}

CbodyA::~CbodyA() = default;

void CbodyA::init() {
  // Sounds still playing from an earlier screen would otherwise go on under the picture.
  platform::Mixer::stopAll();
  bg_ = std::make_unique<cImageA>(ui_);
  bg_->init(RbgIMG::getBG(13), 0, 0);
  bg_->setName("bg");
  topA_ = std::make_unique<cButtonO>(ui_);
  topA_->init(1, "topA", RtopIMG::getButton(3, "N"), RtopIMG::getButton(3, "C"), RtopIMG::getButton(3, "D"),
              nullptr, cAttr{.x = kCloseX, .y = kCloseY});
}

void CbodyA::view() {
  // The picture goes in first because view adds on top; the other way round it would cover the
  // button and take its taps.
  bg_->view();
  topA_->view();
}

void CbodyA::listen() {
  topA_->listen([this](platform::Event& e, unsigned key, const std::string& name, const cItemData& item) {
    handler(e, key, name, item);
  });
}

void CbodyA::block() {
  if (topA_) topA_->block();
}

void CbodyA::clear() {
  if (topA_) topA_->clear();
}

void CbodyA::back() {
  clear();
  if (leaving_) return;
  auto route = returnRoute(Returner::PicturePage, data_.get());
  if (!route) {
    platform::log::warn("picture", "no screen to return to for ",
                        data_ ? data_->describe() : std::string("no data"));
    return;
  }
  auto* nav = main_.navigator();
  // Set only by a push that succeeds, so a later back can try again after a refusal but never
  // pushes twice.
  leaving_ = nav && nav->push(route->view, route->data, cGlobal::cross);
}

void CbodyA::handler(platform::Event&, unsigned, const std::string& name, const cItemData&) {
  if (name == "topA") back();
}

}  // namespace moa
