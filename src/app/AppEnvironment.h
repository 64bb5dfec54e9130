// What the host hands the application at start: the stage, the screen stack, the shell and the data folder.
#pragma once

#include <string>

#include "platform/app/AppShell.h"
#include "platform/display/Stage.h"
#include "platform/nav/Navigator.h"

namespace moa {

struct AppEnvironment {
  platform::Stage& stage;
  platform::Navigator& navigator;
  platform::AppShell& shell;
  std::string dataDir;  // where the learner profile is stored
};

// Builds the application on the stage and pushes its first screen.
void startApplication(const AppEnvironment& env);

}  // namespace moa
