// The English and arithmetic menu modules: items on a drag strip, a narrated tour, a transition per item.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/lib/ContentRoot.h"
#include "content/lib/DragStrip.h"
#include "platform/clip/Library.h"

namespace moa::menus {

// What differs between EN_C_00 and E2_M1_00: the strip, the tour's frame scripts and the frames on which
// each item's transition ends.
struct StripMenuData {
  struct TourStep {
    int frame;
    std::vector<int> effects;  // effect indices for the strip's Effect
    int glide = -1;            // stop index for the strip's SetPos
    bool end = false;          // the tour ends here: the root stops
  };

  const char* code;         // module code and library name
  const char* stripSymbol;  // the symbol of mcSwipe
  const char* glowSymbol;   // the highlight clip of an item's "effect" frame, or null
  int glowEndFrame;         // the highlight's frame that returns its item to "default"
  content::DragStrip::Members (*strip)();
  std::vector<TourStep> tour;
  std::vector<int> transitionEnds;  // by item, from item 1

  int items() const { return static_cast<int>(transitionEnds.size()); }

  static const StripMenuData& english();
  static const StripMenuData& arithmetic();
};

// Root of EN_C_00 and E2_M1_00. Instances: mcSwipe (items mcPos1..N), mcHome, mcLoading, mcBg. Labels:
// "view" (tour), "narration" (idle), "contents1".. (transitions), "ready".
class StripMenu : public content::ContentRoot {
 public:
  // Gives the strip symbol its class and the highlight clip its script; the factory calls it before the
  // root is made.
  static void attachClasses(platform::Library& library, const StripMenuData& data);

  StripMenu(const platform::ClipInit& init, const platform::ModuleContext& context,
            const StripMenuData& data);
  ~StripMenu() override;

  void contentsStart() override;

  const StripMenuData& data() const { return data_; }
  const std::shared_ptr<content::DragStrip>& strip() const { return strip_; }
  bool hearsTaps() const { return tapHandle_ != nullptr; }

  // The item number in an item's instance name: the last two characters of a name longer than six
  // ("mcPos12"), else the last one.
  static int itemNumber(const std::string& name);

 private:
  void onTap(platform::Event& e);
  void tourStep(const StripMenuData::TourStep& step);
  void transitionEnd(int item);
  void hearTaps(bool on);

  const StripMenuData& data_;
  std::shared_ptr<content::DragStrip> strip_;
  std::shared_ptr<platform::Clip> loading_;
  platform::ListenerHandle tapHandle_;
};

}  // namespace moa::menus
