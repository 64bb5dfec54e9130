/*
 * Drives a menu root through its timeline, with frame scripts and taps moving it between states.
 * contentsStart() turns taps on and plays the tour or goes straight to the idle frame; a tap on an
 * item turns them off and plays that item's transition, whose last frame asks the hub to load the
 * item. attachClasses() has to run before the root is built, because the constructor looks for a
 * strip that already has its DragStrip class.
 */
#include "content/menus/StripMenu.h"

#include "content/lib/DorvanEvent.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerEvent.h"
#include "platform/log/Log.h"

namespace moa::menus {

using platform::Event;

namespace {

const char* kTag = "menu";

// Objects whose own name routes a tap: their drawn parts are not targets of their own.
void tapAsWhole(const std::shared_ptr<platform::DisplayObject>& obj) {
  if (auto* box = dynamic_cast<platform::Container*>(obj.get())) box->setMouseChildren(false);
}

}  // namespace

const StripMenuData& StripMenuData::english() {
  // The static object lives for the rest of the run, which matters because a StripMenu keeps a
  // reference to its data. The twelve transition ends also set the number of items: item 1 ends on
  // frame 1175, item 12 on 1826.
  static const StripMenuData d{"EN_C_00",
                               "mc_swape_en",
                               "mc_glow",
                               42,
                               &content::DragStrip::englishMenu,
                               {{54, {0}},
                                {164, {2}},
                                {240, {3}},
                                {377, {}, 1},
                                {482, {5}},
                                {578, {7}},
                                {631, {9}},
                                {753, {}, 2},
                                {891, {10}},
                                {984, {11}},
                                {1081, {}, 0},
                                {1091, {}, -1, true}},
                               {1175, 1243, 1310, 1378, 1442, 1491, 1551, 1606, 1661, 1716, 1771, 1826}};
  return d;
}

const StripMenuData& StripMenuData::arithmetic() {
  // There are fourteen items here and no highlight clip, so attachClasses() adds no glow script. A
  // tour step may start several effects at once, as frame 535 does with 0, 1 and 2.
  static const StripMenuData d{
      "E2_M1_00",
      "mc_swape_appG_2",
      nullptr,
      0,
      &content::DragStrip::mathMenu,
      {{535, {0, 1, 2}},
       {672, {3, 4}},
       {762, {}, 1},
       {935, {6}},
       {1073, {7}},
       {1291, {8}},
       {1427, {9}},
       {1580, {}, 2},
       {1631, {10}},
       {1878, {11}},
       {2077, {12, 13}},
       {2241, {}, 0},
       {2251, {}, -1, true}},
      {2335, 2403, 2470, 2538, 2602, 2651, 2711, 2766, 2821, 2876, 2931, 2986, 3042, 3097}};
  return d;
}

void StripMenu::attachClasses(platform::Library& library, const StripMenuData& data) {
  // A strip symbol that already has a class means the library was prepared earlier; returning here
  // also keeps the glow script from being added twice.
  if (library.hasClass(data.stripSymbol)) return;
  // Copying the function pointer lets the factory lambda work without a reference to `data`.
  auto members = data.strip;
  library.attachClass(data.stripSymbol,
                      [members](const platform::ClipInit& init) -> std::shared_ptr<platform::Clip> {
                        return std::make_shared<content::DragStrip>(init, members());
                      });
  if (data.glowSymbol && library.has(data.glowSymbol)) {
    // The highlight hands its item back to the normal look.
    library.addSymbolScript(data.glowSymbol, data.glowEndFrame, [](platform::Clip& glow) {
      if (auto* item = dynamic_cast<platform::Clip*>(glow.parent())) item->gotoAndStop("default");
    });
  }
}

int StripMenu::itemNumber(const std::string& name) {
  // "mcPos7" has six characters and gives 7; "mcPos12" has seven and gives 12.
  std::string digits = name.size() > 6 ? name.substr(name.size() - 2) : name.substr(name.size() - 1);
  return std::atoi(digits.c_str());
}

StripMenu::StripMenu(const platform::ClipInit& init, const platform::ModuleContext& context,
                     const StripMenuData& data)
    : ContentRoot(init, context), data_(data) {
  stop();
  strip_ = child<content::DragStrip>("mcSwipe");
  loading_ = child<platform::Clip>("mcLoading");
  if (!strip_) platform::log::warn(kTag, data_.code, ": the root has no strip mcSwipe");
  if (strip_) {
    for (int i = 1; i <= data_.items(); ++i) {
      if (auto item = strip_->item(i)) {
        tapAsWhole(item);
      } else {
        platform::log::warn(kTag, data_.code, ": the strip has no mcPos", i);
      }
    }
  }
  tapAsWhole(getChildByName("mcHome"));
  // The script captures the step by reference, so the data passed to the constructor must outlive
  // the root and its tour list must not change.
  for (const auto& step : data_.tour) addFrameScript(step.frame, [this, &step] { tourStep(step); });
  for (int i = 1; i <= data_.items(); ++i) {
    addFrameScript(data_.transitionEnds[static_cast<std::size_t>(i - 1)], [this, i] { transitionEnd(i); });
  }
}

StripMenu::~StripMenu() = default;

void StripMenu::hearTaps(bool on) {
  // The handle doubles as the on/off state, so repeated calls neither add a second listener nor
  // remove one that is absent. One listener on the root serves every item, and onTap() tells them
  // apart by the target's name.
  if (on && !tapHandle_) {
    tapHandle_ = platform::makeListener([this](Event& e) { onTap(e); });
    addEventListener(platform::events::kClick, tapHandle_);
  } else if (!on && tapHandle_) {
    removeEventListener(platform::events::kClick, tapHandle_);
    tapHandle_.reset();
  }
}

void StripMenu::contentsStart() {
  if (loading_) {
    loading_->setVisible(false);
    loading_->gotoAndStop(1);
  }
  if (strip_) {
    strip_->setScaleY(1);
    strip_->setMain(hostMain());
    strip_->Init();
  }
  hearTaps(true);
  auto* host = hub();
  // Only the first start under a hub plays the tour; a later start, or a root without a hub, goes
  // to the idle frame.
  if (host && host->firstStart()) {
    gotoAndPlay("view");
  } else {
    gotoAndStop("narration");
  }
}

void StripMenu::tourStep(const StripMenuData::TourStep& step) {
  // The end is tested before the strip, so the tour stops even when the strip is missing.
  if (step.end) {
    stop();
    return;
  }
  if (!strip_) return;
  for (int index : step.effects) strip_->Effect(index);
  // Stop 0 is a real position, so -1 marks a step without a glide.
  if (step.glide >= 0) strip_->SetPos(step.glide);
}

void StripMenu::onTap(Event& e) {
  auto* target = dynamic_cast<platform::DisplayObject*>(e.target());
  if (!target) return;
  const std::string& name = target->name();
  // Exactly one character may follow "mcDimm": "mcDimm1" matches, "mcDimm12" does not. The menu
  // stays where it is and keeps hearing taps.
  if (name.size() == 7 && name.rfind("mcDimm", 0) == 0) {
    if (platform::Stage* s = mainStage()) {
      content::DorvanEvent message(content::DorvanEvent::MESSAGE_DIMM_TODAY);
      s->dispatchEvent(message);
    }
    return;
  }
  if (name == "mcHome") {
    stop();
    if (strip_) strip_->Dispose();
    sendClose();
    gotoAndStop("ready");
    return;
  }
  if (name.size() > 5 && name.rfind("mcPos", 0) == 0) {
    int item = itemNumber(name);
    // A tap the strip does not accept as a click returns before taps are turned off, so the user
    // can simply tap again.
    if (item < 1 || item > data_.items() || !strip_ || !strip_->IsButtonClick()) return;
    // Taps go off before the transition starts, so a second tap cannot send the playhead to
    // another item. Only contentsStart() turns them on again.
    hearTaps(false);
    strip_->Selected(item);
    gotoAndPlay("contents" + std::to_string(item));
  }
}

void StripMenu::transitionEnd(int item) {
  // Stopping first keeps the playhead from running on past this item's last frame.
  stop();
  if (auto* host = hub()) {
    host->loadContents(std::to_string(item));
  } else {
    platform::log::debug(kTag, data_.code, ": item ", item, " chosen outside a hub");
  }
  gotoAndStop("ready");
}

}  // namespace moa::menus
