// Wiring shared by the tappable widgets: key, name, attributes, handler and the wired flag.
#pragma once

#include <string>

#include "AG/cWidget.h"
#include "platform/event/EventDispatcher.h"

namespace moa {

class cButton : public cWidget {
 public:
  explicit cButton(platform::Container& ui);
  ~cButton() override;

  unsigned key() const { return key_; }
  const std::string& name() const { return name_; }
  const cAttr& attr() const { return attr_; }
  // Whether the pointer reactions are wired.
  bool active() const { return active_; }

  // Ignored while wired. Otherwise a given handler replaces the kept one (without one the kept one
  // stays) and the reactions are wired.
  void listen(cHandler proc = {});
  // Unwires a wired widget; the look stays as it is.
  void block();
  // Unwires for good and lets go of the handler (and, in the buttons, of sound and item data).
  virtual void clear();

 protected:
  // Which reactions are wired: press, release, roll-out and click, or the click alone.
  enum class Wiring { Pointer, ClickOnly };
  explicit cButton(platform::Container& ui, Wiring wiring);

  // Keeps key, name and attributes and makes the group, which is the pointer target (its children
  // take no pointer of their own, so that images can swap under a press).
  void setup(unsigned key, std::string name, const cAttr& attr);
  // A widget that may not be wired or unwired now (a disabled cButtonF) returns false.
  virtual bool wirable() const { return true; }

  virtual void onPress(platform::Event&) {}
  virtual void onRelease(platform::Event&) {}
  virtual void onOut(platform::Event&) {}
  virtual void onClick(platform::Event& e) { call(e, nullptr); }
  // Calls the kept handler, if any, with this widget's key and name.
  void call(platform::Event& e, const cItemData& data);

  cAttr attr_;

 private:
  void wire();
  void unwire();

  Wiring wiring_;
  unsigned key_ = 0;
  std::string name_;
  cHandler proc_;
  bool active_ = false;
  bool cleared_ = false;
  std::shared_ptr<platform::Container> wired_;  // the group the reactions are on
  platform::ListenerHandle press_, release_, out_, click_;
};

}  // namespace moa
