// What every widget of the kit shares: its container, its display group, the handler and the attributes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "RSC/cBitmap.h"
#include "platform/core/Value.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"
#include "platform/event/Event.h"
#include "platform/nav/NavData.h"

namespace platform {
class Sound;
}

namespace moa {

// Item data of a widget: any record (a player's {url}, a book's {url, name}), or null.
using cItemData = platform::NavDataPtr;
// A common sound as the common sound table hands it out; null for none.
using cSound = std::shared_ptr<platform::Sound>;

// The one handler signature of the kit: the click event, the widget's key, name and item data.
using cHandler =
    std::function<void(platform::Event& event, unsigned key, const std::string& name, const cItemData& data)>;

// The attribute record given to init: the group's top-left corner in the design space, and the fields
// that some widgets read (`disable` for buttons, `delay` and `count` for the highlight).
struct cAttr {
  double x = 0;
  double y = 0;
  bool disable = false;
  double delay = 0;       // ms between two changes of visibility (cImageF)
  int count = 0;          // showings of the highlight; 0 for no end (cImageF)
  platform::Fields more{};  // other keys stored by specify

  // Stores a text value under the key: the named fields read it as a number (`disable`: "true" or "1").
  void specify(const std::string& key, const std::string& value);

  // The record of a widget placed at (x, y), nothing else set.
  static cAttr at(double x, double y) {
    cAttr a;
    a.x = x;
    a.y = y;
    return a;
  }
};

// A widget's container and display group. The group is added to the container by view(); the widget
// does not own the container.
class cWidget {
 public:
  explicit cWidget(platform::Container& ui);
  virtual ~cWidget();
  cWidget(const cWidget&) = delete;
  cWidget& operator=(const cWidget&) = delete;

  // The display group (null before init).
  const std::shared_ptr<platform::Container>& get() const { return grp_; }
  // Adds the group to the container, on top; with false it is added hidden, otherwise a visibility set
  // before by show or hide stays.
  void view(bool visible = true);
  void show();
  void hide();
  void toggle();
  void locate(double x, double y);

 protected:
  // Makes the group at (x, y), replacing one made before.
  void build(double x, double y);
  // A smoothed image of the handle (an image without pixels when the handle names nothing).
  static std::shared_ptr<platform::Bitmap> image(const cBitmap& bitmap);
  platform::Container* container() const;

  std::shared_ptr<platform::Container> grp_;

 private:
  platform::Container* ui_;
  std::weak_ptr<platform::EventDispatcher> uiWeak_;
  bool uiShared_ = false;
};

}  // namespace moa
