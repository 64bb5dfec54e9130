// What the shelves of both tab pages share: the code and page flag of the shelf, its top button, its
// covers with their tag buttons, the wiring, and the way back to the library's tab page.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AG/cButtonO.h"
#include "AG/cCoverTags.h"
#include "views/Body.h"
#include "views/ScreenView.h"

namespace moa {

class LbodyShelf : public Body {
 public:
  ~LbodyShelf() override;

  // The top button and every cover and tag.
  void listen() override;
  // The covers and tags; the top button stays wired.
  void block() override;
  void clear() override;
  // The library on the tab page of this shelf.
  void back() override;

  const std::string& code() const { return _CODE; }
  unsigned page() const { return _PAGE; }

 protected:
  // `letter`: "A" .. "H"; the caller code is "L" + letter, the page code 30 + index; `tab`: the
  // library's tab page that shows this shelf's button.
  LbodyShelf(ScreenView& main, platform::Container& ui, char letter, unsigned index, int tab);

  // Where an item's cover and its tag button stand.
  struct Place {
    double x, y, tagX, tagY;
  };
  // Builds an item a place: item n (0-based) shows the shelf's cover n + 1, is heard as "mnuA", "mnuB"..
  // and its tag bears "tagA", "tagB".. ; record(n) makes its record (once for the cover, once for the tag).
  void initItems(const std::vector<Place>& places, const std::function<cItemData(int)>& record);
  // The player item n (0-based) opens.
  virtual const char* player(std::size_t n) const = 0;

  const std::string _CODE;
  const unsigned _PAGE;
  const unsigned _INDEX;
  ScreenView& main_;
  platform::Container& ui_;
  std::unique_ptr<cButtonO> topA_;
  cCoverTags items_;
  bool usable_ = false;

 private:
  void handler(platform::Event& event, unsigned key, const std::string& name, const cItemData& item);

  const int tab_;
};

}  // namespace moa
