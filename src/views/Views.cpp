/*
 * Ties view names to makers that the navigator can call to build a screen. All but uiPageA wrap a
 * body in a ScreenView, whose kind decides whether it has a layer and which events reach the body.
 * Registration builds no view: the maker creates one when called, and the body follows when that
 * view initialises. The names must match the strings passed to push, such as those in the return
 * table.
 */
#include "views/Views.h"

#include <initializer_list>
#include <utility>

#include "CONTENT/CbodyA.h"
#include "HOME/Hbody.h"
#include "KEY/KbodyA.h"
#include "LIBRARY/Lbody.h"
#include "LIBRARY/LbodyPage.h"
#include "LIBRARY/LbodyPanel.h"
#include "OPTION/Obody.h"
#include "PAGE/uiPageA.h"
#include "POPUP/ExitPopup.h"
#include "TODAY/Mgroup.h"
#include "player/SplayE.h"
#include "player/SplayI.h"
#include "player/SplayS.h"
#include "player/SplayV.h"
#include "player/SplayW.h"
#include "views/ScreenView.h"

namespace moa {
namespace {

using ScreenBody = std::unique_ptr<Body> (*)(ScreenView&);

// For Kind::Screen only: other kinds have a null layer, which this would dereference. The
// navigation data is read when the body is made, not at registration.
template <class B>
std::unique_ptr<Body> screenBody(ScreenView& v) {
  return std::make_unique<B>(v, *v.layer(), v.data());
}

// For bodies whose constructor takes no record; data pushed along with such a view does not reach
// them. The layer rule of screenBody holds here too.
template <class B>
std::unique_ptr<Body> plainBody(ScreenView& v) {
  return std::make_unique<B>(v, *v.layer());
}

}  // namespace

void registerViews(platform::ViewRegistry& registry) {
  using Kind = ScreenView::Kind;
  // The view's own data is passed over. Each view gets a newly made record, which matters because
  // the controller's setUp extends the url inside it.
  registry.add("uiPlayI", [] {
    return std::make_shared<ScreenView>(Kind::Player, [](ScreenView& v) { return std::make_unique<SplayI>(v, SplayI::fixedRecord()); });
  });
  // The VideoPlayer kind makes deactivation stop the body, where the Player kind would only pause
  // it.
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
  // Screens whose body is built with the view, its layer and the navigation data.
  for (auto [name, make] : std::initializer_list<std::pair<const char*, ScreenBody>>{
           {"uiLibrary", screenBody<Lbody>},
           {"uiKeyA", screenBody<KbodyA>},
           {"uiExitPopA", screenBody<ExitPopupA>},
           {"uiExitPopB", screenBody<ExitPopupB>},
           // The shelves and the options screens get no navigation data.
           {"uiLibraryA", plainBody<LbodyA>},
           {"uiLibraryB", plainBody<LbodyB>},
           {"uiLibraryC", plainBody<LbodyC>},
           {"uiLibraryD", plainBody<LbodyD>},
           {"uiLibraryE", plainBody<LbodyE>},
           {"uiLibraryF", plainBody<LbodyF>},
           {"uiLibraryG", plainBody<LbodyG>},
           {"uiLibraryH", plainBody<LbodyH>},
           {"uiOptionA", plainBody<ObodyA>},
           {"uiOptionB", plainBody<ObodyB>},
       }) {
    // The init-capture gives each maker its own copy of the function pointer, as the list being
    // looped over is gone by the time the maker runs.
    registry.add(name, [make = make] { return std::make_shared<ScreenView>(Kind::Screen, make); });
  }
  // A Today view has no layer, so the body gets only the view and its data, and its prepare is
  // called after init.
  registry.add("uiMasterA", [] {
    return std::make_shared<ScreenView>(Kind::Today, [](ScreenView& v) { return std::make_unique<MgroupA>(v, v.data()); });
  });
  registry.add("uiMasterB", [] {
    return std::make_shared<ScreenView>(Kind::Today, [](ScreenView& v) { return std::make_unique<MgroupB>(v, v.data()); });
  });
  registry.add("uiContentA", [] {
    return std::make_shared<ScreenView>(Kind::Screen, [](ScreenView& v) { return std::make_unique<CbodyA>(v, *v.layer(), v.data()); });
  });
  // Made directly from its own class, so no kind or body factory is chosen here.
  registry.add("uiPageA", [] { return std::make_shared<uiPageA>(); });
}

}  // namespace moa
