// The intro player's controller: the first screen; stores the intro result and opens the edition's home.
#pragma once

#include "player/Splay.h"

namespace moa {

class SplayI : public Splay {
 public:
  // The record uiPlayI gives in place of navigation data: {arg: {url: the intro module's path}}.
  static platform::NavDataPtr fixedRecord();

  using Splay::Splay;

  // The exit question: asked through the alert service, which shows nothing.
  void back() override;

  // Whether a learner profile was found at init.
  bool profileFound() const { return profileFound_; }

 protected:
  // The profile lookup: a stored row gives age, area and edition, and "survey=1"; else "survey=0".
  void setUp() override;
  std::shared_ptr<wPlayer> makeGroup() override;
  // With a result "AA#CC#": checked, stored once, then the home of the edition.
  void close(platform::Event& event) override;

 private:
  bool profileFound_ = false;
};

}  // namespace moa
