#include "views/Views.h"

#include "CONTENT/CbodyA.h"
#include "HOME/Hbody.h"
#include "PAGE/uiPageA.h"
#include "TODAY/Mgroup.h"
#include "player/SplayE.h"
#include "player/SplayI.h"
#include "player/SplayS.h"
#include "player/SplayV.h"
#include "player/SplayW.h"
#include "views/ScreenView.h"

namespace moa {

void registerViews(platform::ViewRegistry& registry) {
  using Kind = ScreenView::Kind;
  registry.add("uiPlayI", [] {
    return std::make_shared<ScreenView>(Kind::Player, [](ScreenView& v) { return std::make_unique<SplayI>(v, SplayI::fixedRecord()); });
  });
  registry.add("uiPlayV", [] {
    return std::make_shared<ScreenView>(Kind::VideoPlayer, [](ScreenView& v) { return std::make_unique<SplayV>(v, v.data()); });
  });
  registry.add("uiPlayW", [] {
    return std::make_shared<ScreenView>(Kind::Player, [](ScreenView& v) { return std::make_unique<SplayW>(v, v.data()); });
  });
  registry.add("uiPlayE", [] {
    return std::make_shared<ScreenView>(Kind::Player, [](ScreenView& v) { return std::make_unique<SplayE>(v, v.data()); });
  });
  registry.add("uiHomeA", [] {
    return std::make_shared<ScreenView>(Kind::Screen, [](ScreenView& v) { return std::make_unique<HbodyA>(v, *v.layer(), v.data()); });
  });
  registry.add("uiHomeB", [] {
    return std::make_shared<ScreenView>(Kind::Screen, [](ScreenView& v) { return std::make_unique<HbodyB>(v, *v.layer(), v.data()); });
  });
  registry.add("uiPlayS", [] {
    return std::make_shared<ScreenView>(Kind::Player, [](ScreenView& v) { return std::make_unique<SplayS>(v, v.data()); });
  });
  registry.add("uiMasterA", [] {
    return std::make_shared<ScreenView>(Kind::Today, [](ScreenView& v) { return std::make_unique<MgroupA>(v, v.data()); });
  });
  registry.add("uiMasterB", [] {
    return std::make_shared<ScreenView>(Kind::Today, [](ScreenView& v) { return std::make_unique<MgroupB>(v, v.data()); });
  });
  registry.add("uiContentA", [] {
    return std::make_shared<ScreenView>(Kind::Screen, [](ScreenView& v) { return std::make_unique<CbodyA>(v, *v.layer(), v.data()); });
  });
  registry.add("uiPageA", [] { return std::make_shared<uiPageA>(); });
}

}  // namespace moa
