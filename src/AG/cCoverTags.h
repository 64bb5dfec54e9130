// Covers with a tag button under each (the library's shelves, the key videos): a cover and its tag are
// heard under the cover's name and carry equal item records; the tag's display object bears a name of
// its own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AG/cButtonF.h"
#include "AG/cButtonO.h"

namespace moa {

class cCoverTags {
 public:
  // One item: the name both buttons are heard under, the tag's display name, the cover image, where the
  // cover and the tag stand, and the item record (made once for each button).
  struct Item {
    std::string name;
    std::string tagName;
    cBitmap cover;
    double x = 0, y = 0;
    double tagX = 0, tagY = 0;
    std::function<cItemData()> record;
  };
  // The tag's normal, pressed and disabled images, the same for every item.
  struct TagLook {
    cBitmap normal, pressed, disabled;
  };

  explicit cCoverTags(platform::Container& ui) : ui_(ui) {}

  // Builds the buttons, replacing those made before: item n's cover has key n + 1, its tag key
  // count + n + 1; both sound `click` when tapped.
  void init(const std::vector<Item>& items, const TagLook& tag, const cSound& click);
  // Every cover, then every tag.
  void view();
  void listen(const cHandler& proc);
  void block();
  // Safe before init.
  void clear();

  std::size_t size() const { return covers_.size(); }
  cButtonF& cover(std::size_t n) const { return *covers_[n]; }
  cButtonO& tag(std::size_t n) const { return *tags_[n]; }

 private:
  platform::Container& ui_;
  std::vector<std::unique_ptr<cButtonF>> covers_;
  std::vector<std::unique_ptr<cButtonO>> tags_;
};

}  // namespace moa
