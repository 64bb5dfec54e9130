// The view skeleton shared by every screen: fits itself to the device and relays the navigator to its body.
#pragma once

#include <functional>
#include <memory>

#include "platform/nav/NavData.h"
#include "platform/nav/View.h"
#include "views/Body.h"

namespace moa {

class ScreenView : public platform::View {
 public:
  // Screens draw into their layer `lyrBody`; players and today screens draw on the view itself and get
  // the body's `prepare` after its `init`.
  enum class Kind { Screen, Today, Player, VideoPlayer };
  using BodyFactory = std::function<std::unique_ptr<Body>(ScreenView&)>;

  ScreenView(Kind kind, BodyFactory factory);
  ~ScreenView() override;

  Kind kind() const { return kind_; }
  // The drawing layer at the view's origin (screens only; null otherwise).
  platform::Container* layer() const { return layer_.get(); }
  std::shared_ptr<platform::Container> layerShared() const { return layer_; }
  Body* body() const { return body_.get(); }
  // Pushes a screen through this view's navigator; nothing while the view is on none.
  void push(const std::string& view, platform::NavDataPtr data, double ms);

  std::string typeName() const override { return "ScreenView"; }

 protected:
  void onInit() override;
  void onCreationComplete() override;
  void onActivate() override;
  void onDeactivate() override;
  void onRemove() override;
  void onBackKey() override;

 private:
  bool isPlayer() const { return kind_ == Kind::Player || kind_ == Kind::VideoPlayer; }

  Kind kind_;
  BodyFactory factory_;
  std::shared_ptr<platform::Container> layer_;
  std::unique_ptr<Body> body_;
};

}  // namespace moa
