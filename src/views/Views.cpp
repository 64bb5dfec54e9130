#include "views/Views.h"

#include "views/ScreenView.h"

namespace moa {

void registerViews(platform::ViewRegistry& /*registry*/) {}

}  // namespace moa
