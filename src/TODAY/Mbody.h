// A day page of today's learning: background, home button, tiles, blinking highlight, edge images, guide.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AG/cButtonF.h"
#include "AG/cButtonO.h"
#include "AG/cImageA.h"
#include "AG/cImageF.h"
#include "AG/cSoundB.h"
#include "platform/nav/NavData.h"
#include "views/ScreenView.h"

namespace moa {

class Mgroup;

class Mbody {
 public:
  // What a tile opens.
  enum class Target { Reader, Video, Picture };
  struct Tile {
    const char* name;
    double x, y;
    Target target;
    const char* item;  // the book's name, or the video module's query string
  };
  // One day page: its codes, its tiles in key order and which of them the highlight marks.
  struct Spec {
    const char* code;
    unsigned page;
    const char* home;
    std::vector<Tile> tiles;
    std::size_t marked;  // index into tiles
  };

  // Draws into `ui` (its slot of the ring) and pushes through `group`; `record` is not read.
  Mbody(ScreenView& main, platform::Container& ui, Mgroup& group, platform::NavDataPtr record,
        const Spec& spec);
  virtual ~Mbody();
  Mbody(const Mbody&) = delete;
  Mbody& operator=(const Mbody&) = delete;

  void init();
  void view();
  // false: gives the handler and wires; true: wires again with the handler already given.
  void listen(bool again = false);
  // Unwires the home button and the tiles and stops the highlight.
  void block();
  // The page has settled in view: guide and highlight on its first showing since the last home arrival.
  void active();
  void clear();

  const std::string& code() const { return _CODE; }
  unsigned page() const { return _PAGE; }
  unsigned tileCount() const { return _CONTENT; }
  const cButtonO* home() const { return topA_.get(); }
  const std::vector<std::unique_ptr<cButtonF>>& tiles() const { return mnu_; }
  const cImageF* highlight() const { return pt_.get(); }
  const cSoundB* guide() const { return sndA_.get(); }
  // The item data that a tile's push carries as `arg`.
  static platform::NavDataPtr itemData(const Tile& tile);
  // The view a tile opens.
  static const char* targetView(Target target);

 private:
  void handler(platform::Event& event, unsigned key, const std::string& name, const cItemData& item);

  const std::string _CODE;
  const unsigned _PAGE;
  const unsigned _CONTENT;
  const Spec& spec_;
  platform::Container& ui_;
  Mgroup& group_;
  platform::NavDataPtr record_;
  std::unique_ptr<cImageA> bg_;
  std::unique_ptr<cButtonO> topA_;
  std::vector<std::unique_ptr<cButtonF>> mnu_;
  std::unique_ptr<cImageF> pt_;
  std::unique_ptr<cImageA> tagA_, tagB_;
  std::unique_ptr<cSoundB> sndA_;
  struct PtData {
    double size = 8;     // the highlight's offset up and left of its tile
    double delay = 500;  // ms between two changes of its visibility
    int count = 0;       // without end
  } ptData_;
};

// Day page 1 ("MA"), primary edition: eight tiles, the fourth marked.
class MbodyA : public Mbody {
 public:
  static const Spec kSpec;
  MbodyA(ScreenView& main, platform::Container& ui, Mgroup& group, platform::NavDataPtr record)
      : Mbody(main, ui, group, std::move(record), kSpec) {}
};

// Day page 2 ("MB"), infant edition.
class MbodyB : public Mbody {
 public:
  static const Spec kSpec;
  MbodyB(ScreenView& main, platform::Container& ui, Mgroup& group, platform::NavDataPtr record)
      : Mbody(main, ui, group, std::move(record), kSpec) {}
};

// Day page 3 ("MC"), primary edition.
class MbodyC : public Mbody {
 public:
  static const Spec kSpec;
  MbodyC(ScreenView& main, platform::Container& ui, Mgroup& group, platform::NavDataPtr record)
      : Mbody(main, ui, group, std::move(record), kSpec) {}
};

// Day page 4 ("MD"), infant edition.
class MbodyD : public Mbody {
 public:
  static const Spec kSpec;
  MbodyD(ScreenView& main, platform::Container& ui, Mgroup& group, platform::NavDataPtr record)
      : Mbody(main, ui, group, std::move(record), kSpec) {}
};

}  // namespace moa
