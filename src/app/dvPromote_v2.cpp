#include "app/AppEnvironment.h"
#include "views/Views.h"

namespace moa {

void startApplication(const AppEnvironment& env) { registerViews(env.navigator.registry()); }

}  // namespace moa
